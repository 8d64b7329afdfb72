/*
 * Copies a selection of TrueType glyphs into new glyf, loca and hmtx data, and separately reads
 * glyphs as outlines. Each entry point first loads the source loca table, which locates glyph
 * bytes in the font. Subsetting walks a list of old ids that grows as composite glyphs name
 * further components, so one pass also gathers nested ones. Outline reading instead resolves
 * components recursively, collecting points in font units in one shared list and shifting them by
 * the glyph's origin at the end.
 */
#include "fonts/glyf/glyf_table.h"

#include <cmath>
#include <string>

#include "foundation/errors.h"

namespace torvi::fonts {

namespace {

// FreeType's FT_MulFix: a x b / 65536, rounded half away from zero.
std::int64_t MulFix(std::int64_t a, std::int64_t b) {
  const std::int64_t product = a * b;
  // The shifted sign is -1 for a negative product and 0 otherwise, which sends halves away from
  // zero. Half of 1 becomes 1, and half of -1 becomes (-32768 + 32768 - 1) >> 16 = -1.
  return (product + 0x8000 + (product >> 63)) >> 16;
}

// An F2Dot14 value as a 16.16 fixed-point one.
std::int64_t F2Dot14ToFixed(std::int16_t value) { return std::int64_t{value} * 4; }

// The old id of each new id, -1 where a new id is not used. New ids are glyph ids of
// the written font, so they lie in 0..kMaxGlyphId; they are dense in every subset.
std::vector<std::int32_t> InvertMap(const std::map<std::int32_t, std::int32_t>& oldToNew) {
  std::vector<std::int32_t> newToOld;
  for (const auto& [oldId, newId] : oldToNew) {
    if (newId < 0 || newId > GlyfTable::kMaxGlyphId)
      throw InvalidOperationException("A new glyph id lies outside 0 to 65535.");
    const auto at = static_cast<std::size_t>(newId);
    if (at >= newToOld.size()) newToOld.resize(at + 1, -1);
    if (newToOld[at] >= 0) throw ArgumentException("Two glyphs share one new glyph id.", "oldToNew");
    newToOld[at] = oldId;
  }
  return newToOld;
}

// The bytes of a component record after flags and glyphIndex.
std::uint64_t ComponentTailLength(std::uint16_t flags) {
  std::uint64_t length = (flags & glyf_flags::kArgsAreWords) ? 4 : 2;
  if (flags & glyf_flags::kHaveScale)
    length += 2;
  else if (flags & glyf_flags::kHaveXAndYScale)
    length += 4;
  else if (flags & glyf_flags::kHaveTwoByTwo)
    length += 8;
  return length;
}

}  // namespace

// Must run before GlyphBytes, which reads the offsets stored here.
void GlyfTable::ReadLoca(const SfntTableRecord& loca) {
  reader_.Seek(loca.offset);
  sourceLoca_ = LocaTable::Read(reader_, loca.length, shortLoca_);
}

// Returns a view into the font data. A glyph without an outline has equal offsets and gives an
// empty span.
std::span<const std::uint8_t> GlyfTable::GlyphBytes(std::int32_t glyphId, const SfntTableRecord& glyf) const {
  const auto& offsets = sourceLoca_.offsets;
  // A glyph needs its own offset and the next one, so a table of n offsets serves ids 0 to n - 2.
  if (glyphId < 0 || static_cast<std::uint64_t>(glyphId) + 1 >= offsets.size())
    throw ArgumentException("The glyph id lies outside the loca table.", "glyphId");
  const std::uint32_t start = offsets[static_cast<std::size_t>(glyphId)];
  const std::uint32_t end = offsets[static_cast<std::size_t>(glyphId) + 1];
  if (end < start || end > glyf.length)
    throw InvalidOperationException("The loca table places glyph " + std::to_string(glyphId) +
                                    " outside the glyf table.");
  const auto data = reader_.Data();
  // The sum is made in 64 bits because two 32-bit values could wrap and appear to fit.
  if (std::uint64_t{glyf.offset} + glyf.length > data.size())
    throw EndOfStreamException("The glyf table runs past the end of the font.");
  return data.subspan(std::uint64_t{glyf.offset} + start, end - start);
}

// Extends oldToNew with the components it pulls in, so afterwards the caller can see each glyph
// written. The outputs are reset first, which lets one object make several subsets.
std::int32_t GlyfTable::Subset(const SfntTableRecord& loca, const SfntTableRecord& glyf, const HmtxTable& hmtx,
                               std::map<std::int32_t, std::int32_t>& oldToNew) {
  ReadLoca(loca);
  std::vector<std::int32_t> newToOld = InvertMap(oldToNew);
  newLoca_ = LocaTable{};
  locaOut_ = FontDataWriter{};
  glyfOut_ = FontDataWriter{};
  hmtxOut_ = FontDataWriter{};
  // Components pulled in get ids above every id so far, so they join the walk at its
  // end.
  for (std::size_t newId = 0; newId < newToOld.size(); ++newId) {
    const std::int32_t oldId = newToOld[newId];
    // An unused id writes neither a loca entry nor a metric, so positions in the output match new
    // ids only while the ids are dense.
    if (oldId < 0) continue;
    CopyGlyph(oldId, glyf, oldToNew, newToOld);
    // The metric packs the advance width in the low 16 bits and the left side bearing in the high
    // 16: 0xFFF601F4 means advance 500 and bearing -10.
    const std::int32_t metric = hmtx.GetMetric(oldId);
    hmtxOut_.WriteUInt16(static_cast<std::uint16_t>(metric & 0xFFFF));
    hmtxOut_.WriteInt16(static_cast<std::int16_t>(static_cast<std::uint32_t>(metric) >> 16));
  }
  // An all-empty subset still gets glyph data, which some readers insist on.
  if (!newToOld.empty() && glyfOut_.Length() == 0)
    for (int i = 0; i < 10; ++i) glyfOut_.WriteByte(0);
  // Closes the last glyph, as loca has one offset more than there are glyphs. After the ten filler
  // bytes this is 10, so the last glyph reads as a header with zero contours and a zero box.
  newLoca_.offsets.push_back(static_cast<std::uint32_t>(glyfOut_.Length()));
  // Decided only now because the total length must be known. A font with a long loca table keeps
  // the long format.
  newLoca_.shortFormat = shortLoca_ && newLoca_.FitsShortFormat();
  newLoca_.Write(locaOut_);
  return newLoca_.GlyphCount();
}

void GlyfTable::CopyGlyph(std::int32_t oldId, const SfntTableRecord& glyf,
                          std::map<std::int32_t, std::int32_t>& oldToNew, std::vector<std::int32_t>& newToOld) {
  if (glyfOut_.Length() > UINT32_MAX) throw InvalidOperationException("The subset's glyph data is too large.");
  // Recorded before the empty check, so a glyph without bytes still gets its entry and ends up
  // with equal offsets.
  newLoca_.offsets.push_back(static_cast<std::uint32_t>(glyfOut_.Length()));
  const auto bytes = GlyphBytes(oldId, glyf);
  if (bytes.empty()) return;
  FontDataReader glyph(bytes);
  const std::int16_t numberOfContours = glyph.ReadInt16();
  if (numberOfContours >= 0) {
    // A simple glyph refers to no other glyph, so its bytes can be taken as they are.
    glyfOut_.WriteBytes(bytes);
  } else {
    glyfOut_.WriteInt16(numberOfContours);
    glyfOut_.WriteBytes(glyph.ReadBytes(8));  // bounding box
    std::uint16_t flags = 0;
    // Rewrites the component records one by one, changing only the glyph index; flags, arguments
    // and transform pass through, so the lengths stay the same.
    do {
      flags = glyph.ReadUInt16();
      const std::int32_t component = glyph.ReadUInt16();
      std::int32_t newId = 0;
      if (auto found = oldToNew.find(component); found != oldToNew.end()) {
        newId = found->second;
      } else {
        // The next free id is the list's length. With glyphs 0 to 2 present, component 50 becomes
        // 3 and is appended, so the loop in Subset later copies it together with its own
        // components.
        newId = static_cast<std::int32_t>(newToOld.size());
        if (newId > kMaxGlyphId) throw InvalidOperationException("The subset needs more than 65536 glyphs.");
        oldToNew.emplace(component, newId);
        newToOld.push_back(component);
      }
      glyfOut_.WriteUInt16(flags);
      glyfOut_.WriteUInt16(static_cast<std::uint16_t>(newId));
      glyfOut_.WriteBytes(glyph.ReadBytes(ComponentTailLength(flags)));
    } while (flags & glyf_flags::kMoreComponents);
    // Instructions follow the last component record, and the flags tested are those of that
    // record.
    if (flags & glyf_flags::kHaveInstructions) {
      const std::uint16_t instructionLength = glyph.ReadUInt16();
      glyfOut_.WriteUInt16(instructionLength);
      glyfOut_.WriteBytes(glyph.ReadBytes(instructionLength));
    }
  }
  // Even offsets keep the short loca format possible.
  if (glyfOut_.Length() % 2 != 0) glyfOut_.WriteByte(0);
}

// Unlike Subset, this leaves the map unchanged: components are merged into the outline of the
// glyph that uses them. The keys count the used ids in ascending order, which equals the new ids
// when these are dense.
std::map<std::int32_t, GlyphShape> GlyfTable::ReadShapesByNewId(const SfntTableRecord& loca,
                                                                const SfntTableRecord& glyf,
                                                                const std::map<std::int32_t, std::int32_t>& oldToNew,
                                                                std::uint16_t unitsPerEm, const HmtxTable* hmtx) {
  ReadLoca(loca);
  std::map<std::int32_t, GlyphShape> shapes;
  std::int32_t position = 0;
  for (std::int32_t oldId : InvertMap(oldToNew)) {
    if (oldId < 0) continue;
    GlyphShape shape{GlyphOutline::ForUnitsPerEm(unitsPerEm)};
    ReadGlyphOutline(oldId, glyf, shape, hmtx);
    shapes.emplace(position++, std::move(shape));
  }
  return shapes;
}

std::map<std::int32_t, GlyphShape> GlyfTable::ReadShapesOfGlyphs(const SfntTableRecord& loca,
                                                                 const SfntTableRecord& glyf,
                                                                 std::span<const std::int32_t> glyphIds,
                                                                 std::uint16_t unitsPerEm, const HmtxTable* hmtx) {
  ReadLoca(loca);
  std::map<std::int32_t, GlyphShape> shapes;
  for (std::int32_t glyphId : glyphIds) {
    // A repeated id is skipped before its outline is loaded again.
    if (shapes.count(glyphId) != 0) continue;
    GlyphShape shape{GlyphOutline::ForUnitsPerEm(unitsPerEm)};
    ReadGlyphOutline(glyphId, glyf, shape, hmtx);
    shapes.emplace(glyphId, std::move(shape));
  }
  return shapes;
}

void GlyfTable::ReadGlyphOutline(std::int32_t glyphId, const SfntTableRecord& glyf, GlyphShape& shape,
                                 const HmtxTable* hmtx) {
  std::vector<FontPoint> points;
  // A fresh state for each requested glyph makes the load and depth limits apply to that glyph
  // alone.
  LoadState state;
  const std::int64_t origin = LoadGlyph(glyphId, glyf, hmtx, points, state);
  // Absolute positions are rounded, never steps, so rounding does not drift along a
  // contour.
  for (const FontPoint& point : points)
    shape.outline.AddPoint(static_cast<double>(point.x - origin), static_cast<double>(point.y), point.onCurve,
                           point.endsContour, true);
}

// Appends the glyph's points, still unshifted, and returns the x coordinate of its origin. Without
// hmtx that origin is 0, so the coordinates stay as stored.
std::int64_t GlyfTable::LoadGlyph(std::int32_t glyphId, const SfntTableRecord& glyf, const HmtxTable* hmtx,
                                  std::vector<FontPoint>& points, LoadState& state) {
  // Counts the glyph itself and each component at any level. Depth alone would not bound the work,
  // because nested glyphs that each use several components multiply.
  if (++state.loads > kMaxComponentLoads)
    throw InvalidOperationException("The composite glyph has too many components.");
  const auto bytes = GlyphBytes(glyphId, glyf);
  std::int64_t leftSideBearing = 0;
  if (hmtx) {
    try {
      leftSideBearing = static_cast<std::int16_t>(static_cast<std::uint32_t>(hmtx->GetMetric(glyphId)) >> 16);
    } catch (const IndexOutOfRangeException&) {
      // A glyph past the metrics has none; FreeType takes zero too.
    }
  }
  // FreeType puts the glyph's origin at xMin - lsb; an empty glyph's box is all zero.
  if (bytes.empty()) return hmtx ? -leftSideBearing : 0;
  FontDataReader glyph(bytes);
  const std::int16_t numberOfContours = glyph.ReadInt16();
  const std::int16_t xMin = glyph.ReadInt16();
  glyph.Skip(6);  // yMin, xMax, yMax
  if (numberOfContours == 0) return hmtx ? -leftSideBearing : 0;
  // With xMin 50 and a bearing of 30 the origin is 20; subtracting it puts the box's left edge at
  // 30.
  std::int64_t origin = hmtx ? xMin - leftSideBearing : 0;
  if (numberOfContours > 0) {
    LoadSimple(glyph, numberOfContours, points);
    return origin;
  }
  // Only glyphs still being loaded are in the chain, so using one component twice side by side is
  // allowed, while a cycle is caught.
  for (std::int32_t open : state.chain)
    if (open == glyphId) throw InvalidOperationException("The composite glyph contains itself.");
  if (static_cast<int>(state.chain.size()) >= kMaxComponentDepth)
    throw InvalidOperationException("The composite glyph nests too deeply.");
  state.chain.push_back(glyphId);
  origin = LoadComposite(glyph, origin, glyf, hmtx, points, state);
  // An exception skips this pop, which does no harm because the state is dropped with the failed
  // outline.
  state.chain.pop_back();
  return origin;
}

void GlyfTable::LoadSimple(FontDataReader& glyph, std::int16_t numberOfContours, std::vector<FontPoint>& points) {
  std::vector<std::uint16_t> endPoints = glyph.ReadUInt16Array(static_cast<std::uint64_t>(numberOfContours));
  // Strict ascent makes the last end point the highest, and the point count below is taken from
  // it.
  for (std::size_t i = 1; i < endPoints.size(); ++i)
    if (endPoints[i] <= endPoints[i - 1])
      throw InvalidOperationException("The glyph's contour end points do not ascend.");
  const std::size_t count = std::size_t{endPoints.back()} + 1;
  // The points list also holds what other components have added, so the limit covers the whole
  // composite.
  if (points.size() + count > static_cast<std::size_t>(kMaxOutlinePoints))
    throw InvalidOperationException("The glyph outline has too many points.");
  glyph.Skip(glyph.ReadUInt16());  // instructions

  std::vector<std::uint8_t> flags;
  flags.reserve(count);
  while (flags.size() < count) {
    const std::uint8_t flag = glyph.ReadByte();
    flags.push_back(flag);
    // Bit 0x08 says a repeat count follows: a flag with count 3 stands for four points. The check
    // before the insert keeps the list at exactly count entries.
    if (flag & 0x08) {
      const std::uint8_t repeat = glyph.ReadByte();
      if (flags.size() + repeat > count)
        throw ArgumentOutOfRangeException("A repeated glyph flag runs past the glyph's points.", "flags");
      flags.insert(flags.end(), repeat, flag);
    }
  }
  // Deltas: a short vector is a byte whose sign the second bit gives; otherwise the
  // second bit set means "same as before" and clear means a 16-bit delta.
  auto readDeltas = [&](std::uint8_t shortBit, std::uint8_t sameOrPositiveBit, auto assign) {
    std::int64_t value = 0;
    for (std::size_t k = 0; k < count; ++k) {
      const std::uint8_t flag = flags[k];
      if (flag & shortBit) {
        const std::int64_t magnitude = glyph.ReadByte();
        value += (flag & sameOrPositiveBit) ? magnitude : -magnitude;
      } else if (!(flag & sameOrPositiveBit)) {
        value += glyph.ReadInt16();
      }
      assign(k, value);
    }
  };
  const std::size_t first = points.size();
  // The new points go after those already collected, so the end point numbers, which count from
  // this glyph's first point, are shifted by first.
  points.resize(first + count);
  // The data holds the x deltas of the whole glyph before its y deltas, so these two calls must
  // keep their order.
  readDeltas(0x02, 0x10, [&](std::size_t k, std::int64_t v) { points[first + k].x = v; });
  readDeltas(0x04, 0x20, [&](std::size_t k, std::int64_t v) { points[first + k].y = v; });
  for (std::size_t k = 0; k < count; ++k) points[first + k].onCurve = (flags[k] & 0x01) != 0;
  for (std::uint16_t end : endPoints) points[first + end].endsContour = true;
}

// Loads each component, transforms its points and moves them into place before the next record.
// The recursion uses a reader of its own, so this reader's position in the records is undisturbed.
std::int64_t GlyfTable::LoadComposite(FontDataReader& glyph, std::int64_t origin, const SfntTableRecord& glyf,
                                      const HmtxTable* hmtx, std::vector<FontPoint>& points, LoadState& state) {
  const std::size_t start = points.size();
  std::uint16_t flags = 0;
  do {
    flags = glyph.ReadUInt16();
    const std::int32_t component = glyph.ReadUInt16();
    const bool xyValues = (flags & glyf_flags::kArgsAreXyValues) != 0;
    std::int64_t arg1 = 0, arg2 = 0;
    // Offsets are signed and point numbers are not: the byte 0xFF means -1 as an offset and 255 as
    // a point number.
    if (flags & glyf_flags::kArgsAreWords) {
      arg1 = xyValues ? std::int64_t{glyph.ReadInt16()} : std::int64_t{glyph.ReadUInt16()};
      arg2 = xyValues ? std::int64_t{glyph.ReadInt16()} : std::int64_t{glyph.ReadUInt16()};
    } else {
      arg1 = xyValues ? std::int64_t{static_cast<std::int8_t>(glyph.ReadByte())} : std::int64_t{glyph.ReadByte()};
      arg2 = xyValues ? std::int64_t{static_cast<std::int8_t>(glyph.ReadByte())} : std::int64_t{glyph.ReadByte()};
    }
    // The linear part in 16.16, as (xx xy; yx yy) acting on column vectors.
    std::int64_t xx = 0x10000, xy = 0, yx = 0, yy = 0x10000;
    bool haveScale = true;
    if (flags & glyf_flags::kHaveScale) {
      xx = yy = F2Dot14ToFixed(glyph.ReadInt16());
    } else if (flags & glyf_flags::kHaveXAndYScale) {
      xx = F2Dot14ToFixed(glyph.ReadInt16());
      yy = F2Dot14ToFixed(glyph.ReadInt16());
    } else if (flags & glyf_flags::kHaveTwoByTwo) {
      // The file stores the matrix column by column, so yx is read before xy.
      xx = F2Dot14ToFixed(glyph.ReadInt16());
      yx = F2Dot14ToFixed(glyph.ReadInt16());
      xy = F2Dot14ToFixed(glyph.ReadInt16());
      yy = F2Dot14ToFixed(glyph.ReadInt16());
    } else {
      haveScale = false;
    }

    const std::size_t base = points.size();
    const std::int64_t componentOrigin = LoadGlyph(component, glyf, hmtx, points, state);
    // A component with this flag supplies the origin of the whole glyph, and the last such
    // component wins. It is taken before the empty check, so a component without points can supply
    // it too.
    if (flags & glyf_flags::kUseMyMetrics) origin = componentOrigin;
    const std::size_t end = points.size();
    // In a do loop this jumps to the condition, so further components are still read.
    if (end == base) continue;

    // The component's points, nested components already placed, take the linear part
    // first and the offset after it.
    if (haveScale) {
      for (std::size_t k = base; k < end; ++k) {
        // Both old coordinates are saved because each new one needs them. At scale 0.5 an x of 101
        // becomes 51, as 50.5 rounds away from zero.
        const std::int64_t x = points[k].x, y = points[k].y;
        points[k].x = MulFix(x, xx) + MulFix(y, xy);
        points[k].y = MulFix(x, yx) + MulFix(y, yy);
      }
    }
    std::int64_t dx = 0, dy = 0;
    if (xyValues) {
      dx = arg1;
      dy = arg2;
      // Only fonts that ask for it get the offset scaled too.
      if (haveScale && (flags & glyf_flags::kScaledComponentOffset)) {
        // Each axis is scaled by the length of its matrix row: with xx 0.5 and xy 0, an offset of
        // 100 becomes 50.
        dx = MulFix(dx, std::llround(std::hypot(static_cast<double>(xx), static_cast<double>(xy))));
        dy = MulFix(dy, std::llround(std::hypot(static_cast<double>(yy), static_cast<double>(yx))));
      }
    } else {
      // Anchor points: point arg1 of what this glyph has so far meets point arg2 of
      // the component.
      if (start + static_cast<std::uint64_t>(arg1) >= base || static_cast<std::uint64_t>(arg2) >= end - base)
        throw InvalidOperationException("A composite glyph anchors to a point it does not have.");
      // Here arg1 counts from this glyph's first point and arg2 from the component's first, after
      // the linear part. An anchor at (300, 0) and a match at (40, 10) move the component by 260
      // and -10.
      const FontPoint& anchor = points[start + static_cast<std::size_t>(arg1)];
      const FontPoint& matched = points[base + static_cast<std::size_t>(arg2)];
      dx = anchor.x - matched.x;
      dy = anchor.y - matched.y;
    }
    if (dx != 0 || dy != 0) {
      for (std::size_t k = base; k < end; ++k) {
        points[k].x += dx;
        points[k].y += dy;
      }
    }
  } while (flags & glyf_flags::kMoreComponents);
  return origin;
}

}  // namespace torvi::fonts
