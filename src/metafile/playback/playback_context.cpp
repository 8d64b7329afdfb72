/*
 * Runs the shared state of one playback: elements are counted against two limits and then handed
 * to the sinks in order, while saved device context states are kept on a stack. The tree builder
 * is the first sink from construction on; the raster sink joins only when asked for and is first
 * brought up to date from the tree. Sinks hold on to the clip and page transform of the device
 * context, which therefore has to be created before them and destroyed after them.
 */
#include "metafile/playback/playback_context.h"

#include "foundation/errors.h"
#include "imaging/image/render_budget.h"
#include "metafile/playback/raster_sink.h"

namespace torvi::metafile {

namespace {
RectangleF FrameOf(const PlaybackSource& image) {
  const Rectangle& b = image.Bounds();
  return {static_cast<float>(b.x), static_cast<float>(b.y), static_cast<float>(b.width), static_cast<float>(b.height)};
}
}  // namespace

PlaybackContext::PlaybackContext(const PlaybackSource& image, bool emfSemantics,
                                 std::shared_ptr<FontResolver> fontSource)
    : image_(&image), fontSource_(fontSource ? std::move(fontSource) : std::make_shared<InstalledFontResolver>()) {
  stateStack_.reserve(10);
  objectTable_ = std::make_unique<GdiObjectTable>(fontSource_, emfSemantics);
  if (emfSemantics) {
    objectTable_->AddStockObjects();
  } else {
    objectTable_->Reserve(image.ObjectTableSize());
  }
  deviceContext_ = std::make_unique<DeviceContext>(*objectTable_, image, emfSemantics, fontSource_);
  auto builder = std::make_unique<ElementTreeBuilder>(FrameOf(image), deviceContext_->ClipState,
                                                      deviceContext_->GetPageTransform());
  // The plain pointer is taken before ownership moves into sinks_. It stays valid when the vector
  // grows, because only the owning pointers move.
  treeBuilder_ = builder.get();
  sinks_.push_back(std::move(builder));
}

ElementTreeBuilder& PlaybackContext::TreeBuilder() {
  if (!treeBuilder_) throw ObjectDisposedException("The playback context is disposed.");
  return *treeBuilder_;
}

PlaybackContext::~PlaybackContext() { Dispose(); }

bool PlaybackContext::SaveState() {
  if (!deviceContext_ || SavedStateCount() >= kMaxSavedStates) return false;
  stateStack_.push_back(deviceContext_->Save());
  return true;
}

void PlaybackContext::RestoreAt(std::size_t index) {
  // Moved out first because the resize below drops this slot too. The stack is already cut when
  // Restore runs, so a throw from it does not bring the states back.
  std::unique_ptr<DeviceContextState> state = std::move(stateStack_[index]);
  for (std::size_t i = index + 1; i < stateStack_.size(); ++i) stateStack_[i]->Dispose();
  stateStack_.resize(index);
  try {
    deviceContext_->Restore(*state);
  } catch (...) {
    state->Dispose();
    throw;
  }
  state->Dispose();
}

void PlaybackContext::RestoreState() {
  if (stateStack_.empty() || !deviceContext_) return;
  RestoreAt(stateStack_.size() - 1);
}

bool PlaybackContext::RestoreState(std::int32_t savedDc) {
  // 64-bit arithmetic keeps the most negative savedDc from overflowing. With three saved states,
  // -1 gives index 2 and 1 gives index 0, while -4 (index -1) and 4 (index 3) are refused.
  const auto depth = static_cast<std::int64_t>(stateStack_.size());
  std::int64_t index;
  if (savedDc < 0) {
    index = depth + savedDc;  // -1 is the newest
  } else if (savedDc > 0) {
    index = static_cast<std::int64_t>(savedDc) - 1;
  } else {
    return false;
  }
  if (index < 0 || index >= depth || !deviceContext_) return false;
  RestoreAt(static_cast<std::size_t>(index));
  return true;
}

RasterSink& PlaybackContext::EnsureRasterSink() {
  if (rasterSink_) return *rasterSink_;
  if (!deviceContext_) throw ObjectDisposedException("The playback context is disposed.");
  auto sink = std::make_unique<RasterSink>(FrameOf(*image_), deviceContext_->ClipState,
                                           deviceContext_->GetPageTransform(), fontSource_);
  // Draws the earlier elements before the sink is registered; if this throws, rasterSink_ stays
  // null and sinks_ is unchanged, so a later call starts over.
  sink->RenderPending(TreeBuilder().Root());
  rasterSink_ = sink.get();
  sinks_.push_back(std::move(sink));
  return *rasterSink_;
}

void PlaybackContext::AddSink(std::unique_ptr<ElementSink> sink) {
  if (sink) sinks_.push_back(std::move(sink));
}

bool PlaybackContext::TakeElements(const imaging::DrawingElement& element) {
  // A group counts with everything in it: a text record brings one run per character.
  const std::int64_t room = kMaxElements - elementsAdded_;
  const std::int64_t count = imaging::CountElements(element, room);
  // The cap is tested first, so an element it refuses takes nothing from the render budget. With
  // 1048570 elements added there is room for 6: a group counting 7 is refused whole, yet a later
  // one of 6 can still fit.
  if (count > room ||
      !imaging::TakeFromRenderBudget(imaging::BudgetKind::kElements, static_cast<std::uint64_t>(count))) {
    elementsRefused_ = true;
    return false;
  }
  elementsAdded_ += count;
  return true;
}

void PlaybackContext::AddElement(std::unique_ptr<imaging::DrawingElement> element) {
  // A null element skips the counting and is passed on as null to each sink.
  if (element && !TakeElements(*element)) return;
  for (std::size_t i = 0; i < sinks_.size(); ++i) {
    const bool last = i + 1 == sinks_.size();
    // Only the last sink may take the original; moving it earlier would leave the later sinks with
    // null.
    sinks_[i]->AddElement(last || !element ? std::move(element) : element->Clone());
  }
}

void PlaybackContext::AddGroup(std::unique_ptr<imaging::GroupElement> group) {
  if (group && !TakeElements(*group)) return;
  for (std::size_t i = 0; i < sinks_.size(); ++i) {
    const bool last = i + 1 == sinks_.size();
    sinks_[i]->AddGroup(last || !group ? std::move(group) : group->CloneGroup(true));
  }
}

// The element count and the refused flag are kept, so elements discarded by a reset still use up
// the cap.
void PlaybackContext::ResetSinks() {
  for (auto& sink : sinks_) sink->Reset();
}

// Can run twice, as the destructor calls it again. Afterwards SaveState and RestoreState do
// nothing and TreeBuilder throws, but GetDeviceContext must not be called, since it dereferences a
// null pointer. The object table lives on until destruction.
void PlaybackContext::Dispose() {
  // Sinks go first: they may still unregister from the clip and the page transform.
  treeBuilder_ = nullptr;
  rasterSink_ = nullptr;
  sinks_.clear();
  if (deviceContext_) {
    deviceContext_->Dispose();
    deviceContext_.reset();
  }
  for (auto& state : stateStack_) state->Dispose();
  stateStack_.clear();
}

}  // namespace torvi::metafile
