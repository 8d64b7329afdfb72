#pragma once
// The 8 x 8 tiles that hatch brushes are painted with, rendered once per style and pair
// of colours and kept as PNG bytes for the life of the process. Safe to use from any
// thread.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "imaging/drawing/brush.h"

namespace torvi::imaging {

class HatchPatternCache {
 public:
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;
  static constexpr std::int32_t kStyleCount = HatchBrush::kStyleCount;
  // The table keeps at most this many tiles; past it, tiles are rendered for each use and
  // not kept, so pictures with endless colour pairs cannot grow the process without limit.
  static constexpr std::size_t kMaxEntries = 4096;
  // Byte r of a pattern is row r counted from the bottom of the tile; bit (0x80 >> x)
  // is column x from the left; a set bit is foreground.
  using Pattern = std::array<std::uint8_t, 8>;

  // The tile of the brush's style and colours; equal keys share one byte array while the
  // table has room.
  // Throws ArgumentException for a style outside 0..52.
  static Bytes Get(const HatchBrush& brush);
  static std::string Key(const HatchBrush& brush);
  static std::vector<std::uint8_t> Render(const HatchBrush& brush);
  // Throws ArgumentException for a style outside 0..52.
  static const Pattern& PatternOf(std::int32_t style);
  // How many tiles have been rendered since the process started.
  static std::int64_t RenderCount();
};

}  // namespace torvi::imaging
