#pragma once
// Included by each fuzz target that can reach fonts (one target per program, so the
// entry point is defined here once): the font finder indexes every installed font, and
// fontconfig reads its configuration, on first use. That start-up takes seconds under
// the sanitizers; libFuzzer runs it here, before the first input, so no input is timed
// with it against the per-input time-out.
#include "fonts/lookup/font_provider.h"
#include "foundation/errors.h"
#include "platform/skia/sk_typeface.h"

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  using torvi::fonts::FontProvider;
  try {
    (void)FontProvider::Shared().FindOrFallback(FontProvider::DefaultFamily(), 0);
    (void)torvi::sk::Typeface::MakeFromName("", torvi::sk::FontStyle{});
  } catch (const torvi::Exception&) {
    // A machine without fonts: the inputs meet that themselves.
  }
  return 0;
}
