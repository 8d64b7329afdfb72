#pragma once
// The work one top-level render of a picture may spend, whatever road its steps take:
// the players' records, nested metafiles, texture brushes and images whose bytes are a
// metafile, and the drawing of the element tree afterwards. A small file can describe
// far more work than its size warrants (a run-length bitmap of a billion pixels, a
// region of a million pieces, a picture drawn inside itself a thousand times); each
// costly step takes its share from this budget first, and a step the budget refuses is
// left out with the unsupported flag, so the rest of the picture is still drawn.

#include <array>
#include <cstdint>
#include <memory>

namespace torvi::imaging {

enum class BudgetKind : std::int32_t {
  kDecodedPixels = 0,  // pixels of decoded or rendered bitmaps
  kPathPoints = 1,     // rasteriser work: points drawn, plus the device rows each edge crosses
  kElements = 2,       // drawing elements added to the trees
  kRegionPieces = 3,   // polygon points that region combinations produce
  kNestedRenders = 4,  // metafiles played, each nested use counted again
  kGradientTriangles = 5,
};

class RenderBudget {
 public:
  static constexpr std::size_t kKinds = 6;
  // Above what real pages need (every file of the metafile corpus draws without a
  // refusal), yet each bounds a render to about a second and a few hundred MiB: 2^26
  // pixels are 256 MiB of bitmaps.
  static constexpr std::array<std::uint64_t, kKinds> kLimits = {
      std::uint64_t{1} << 26,  // decoded pixels
      std::uint64_t{1} << 23,  // rasteriser work
      std::uint64_t{1} << 19,  // elements (a playback alone may add 2^20)
      std::uint64_t{1} << 20,  // region pieces
      std::uint64_t{1} << 12,  // nested renders
      std::uint64_t{1} << 12,  // gradient triangles
  };

  // Takes amount from the kind's share. When that would pass the limit, nothing is
  // taken, the refusal is remembered and the result is false: the caller leaves its
  // step out.
  bool Take(BudgetKind kind, std::uint64_t amount);

  std::uint64_t Spent(BudgetKind kind) const { return spent_[Index(kind)]; }
  static std::uint64_t Limit(BudgetKind kind) { return kLimits[Index(kind)]; }
  // Whether the budget refused a step of this kind.
  bool Refused(BudgetKind kind) const { return refused_[Index(kind)]; }
  // Steps refused so far, of every kind: a player that sees it grow during its
  // playback sets the unsupported flag.
  std::uint64_t Refusals() const { return refusals_; }

  // The budget of the render running on this thread, or null outside every render.
  static RenderBudget* Current();

  // Holds the thread's budget while it lives. The first scope on a thread makes a new
  // budget; every scope opened while one is alive shares it, so a nested render, a
  // texture brush or the drawing of the tree draws from the render that started them.
  // The budget ends with the last scope holding it.
  class Scope {
   public:
    Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    RenderBudget& Budget() const { return *budget_; }

   private:
    std::shared_ptr<RenderBudget> budget_;
  };

 private:
  static std::size_t Index(BudgetKind kind) { return static_cast<std::size_t>(kind); }

  std::array<std::uint64_t, kKinds> spent_{};
  std::array<bool, kKinds> refused_{};
  std::uint64_t refusals_ = 0;
};

// Takes from the current render's budget; outside every render nothing is counted and
// the step goes ahead.
bool TakeFromRenderBudget(BudgetKind kind, std::uint64_t amount);

}  // namespace torvi::imaging
