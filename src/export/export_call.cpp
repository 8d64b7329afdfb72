/*
 * Turns a caught exception into the text of an error slot, without letting a second failure
 * escape: ReportError has ErrorTextOf build the text and Utf8ToPtr copy it into a recorded buffer.
 */
#include "export/export_call.h"

#include <new>

namespace torvi::exports {
namespace {

std::string ErrorTextOf(const std::exception_ptr& error, ErrorText mode) {
  try {
    // Rethrowing recovers the type, so `error` must not be null. The std::bad_alloc handler must
    // stay ahead of its base std::exception.
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return (mode == ErrorText::Full ? e.FullText() : e.Message()) + ":" + e.StackText();
  } catch (const std::bad_alloc&) {
    return "Out of memory:";
  } catch (const std::exception& e) {
    return std::string(e.what()) + ":";
  } catch (...) {
    return "Unknown error:";
  }
}

}  // namespace

void ReportError(TorviErrorSlot slot, const std::exception_ptr& error, ErrorText mode) noexcept {
  if (slot == nullptr) return;
  try {
    *slot = Utf8ToPtr(ErrorTextOf(error, mode));
  } catch (...) {
    // Without memory for the text there is nothing left to report with.
  }
}

}  // namespace torvi::exports
