/*
 * Turns a text run into a group of filled path elements, one for each character that is drawn.
 * BuildGroup has EnsureOutlines convert the outlines the cache lacks, then takes a scaled copy of
 * each from GetGlyphElement and moves it to its place. The cache keeps outlines in font units
 * under program and code point, without the size, so runs of different sizes share an entry.
 * EnsureOutlines must therefore run before GetGlyphElement, which only looks up.
 */
#include "rendering/surface/glyph_outline_renderer.h"

#include <set>
#include <utility>
#include <vector>

#include "fonts/subset/font_subset_glyph_map.h"
#include "foundation/text/char_properties.h"
#include "foundation/text/code_points.h"
#include "imaging/drawing/brush.h"
#include "imaging/geometry/matrix2d.h"
#include "rendering/elements/glyph_outline.h"
#include "rendering/surface/drawing_surface.h"

namespace torvi::rendering {

namespace {

constexpr float kOutlineUnitsPerEm = 20480;

std::vector<std::int32_t> CodePoints(const std::u16string& text) {
  std::vector<std::int32_t> codes;
  CodePointEnumerator walk(text);
  while (walk.MoveNext()) codes.push_back(walk.CurrentOrThrow());
  return codes;
}

std::u16string CodePointText(std::int32_t c) { return CodePoints::ToString(c); }

}  // namespace

fonts::FontProgramPtr GlyphOutlineRenderer::ProgramOf(const imaging::TextRunFont* font) {
  if (const auto* sized = dynamic_cast<const fonts::SizedFont*>(font)) return sized->FontPtr();
  if (const auto* face = dynamic_cast<const TextRunFace*>(font)) return face->Program();
  return nullptr;
}

std::string GlyphOutlineRenderer::Key(const fonts::FontProgram& program, std::int32_t codePoint) {
  return program.GetHashKey() + "|" + std::to_string(codePoint);
}

void GlyphOutlineRenderer::EnsureOutlines(imaging::TextRunElement& run) {
  const fonts::FontProgramPtr program = ProgramOf(run.GetFont());
  if (!program) return;
  std::unique_ptr<fonts::FontSubsetGlyphMap> map;
  if (program->hasCff) {
    map = std::make_unique<fonts::CffSubsetRequest>(program);
  } else {
    map = std::make_unique<fonts::TrueTypeSubsetRequest>(program);
  }
  map->AddDefaultGlyph();
  std::vector<std::pair<std::string, std::int32_t>> missing;
  std::set<std::int32_t> listed;
  for (std::int32_t c : CodePoints(run.GetVisualText())) {
    std::string key = Key(*program, c);
    // The cache is filled only after this loop, so listed is what keeps a repeated character out
    // of missing: "aab" asks for a and b once.
    if (cache_.count(key) || !listed.insert(c).second) continue;
    map->AddChar(c);
    missing.emplace_back(std::move(key), c);
  }
  // Returning here spares a run whose characters are all cached the reading of shapes.
  if (missing.empty()) return;
  const std::map<std::int32_t, fonts::GlyphShape> shapes = map->GetShapes();
  for (auto& [key, c] : missing) {
    // AddChar is called again for its return value, the key into shapes. A character without a
    // shape is cached as an empty outline, so later runs do not look for it again.
    const auto shape = shapes.find(map->AddChar(c));
    auto element = imaging::ShapeToPathElement(shape == shapes.end() ? fonts::GlyphShape{} : shape->second, true);
    // Glyph contours may overlap; they fill by the non-zero rule.
    element->path->fillMode = 1;
    cache_[key] = std::move(element);
  }
}

std::unique_ptr<imaging::PathElement> GlyphOutlineRenderer::GetGlyphElement(const fonts::FontProgram& program,
                                                                            float size, std::int32_t codePoint) const {
  const auto found = cache_.find(Key(program, codePoint));
  if (found == cache_.end()) return nullptr;
  // The caller scales, paints and moves the result, so it gets its own path; changing the cached
  // one would spoil later sizes.
  auto copy = found->second->CloneWithPath(found->second->path->Clone());
  ScaleGlyph(*copy, size);
  return copy;
}

void GlyphOutlineRenderer::ScaleGlyph(imaging::PathElement& element, float size) {
  // At size 10 a coordinate of 10240 becomes 10240 * 10 / 20480 = 5.
  const float scale = size / kOutlineUnitsPerEm;
  if (scale == 1) return;
  const imaging::Matrix2D m(scale, 0, 0, scale, 0, 0);
  element.path->Transform(&m);
}

void GlyphOutlineRenderer::Draw(imaging::TextRunElement& run, DrawingSurface& surface) {
  if (auto group = BuildGroup(run)) group->Render(surface);
}

std::unique_ptr<imaging::GroupElement> GlyphOutlineRenderer::BuildGroup(imaging::TextRunElement& run) {
  const fonts::FontProgramPtr program = ProgramOf(run.GetFont());
  if (!program) return nullptr;
  EnsureOutlines(run);
  const float size = run.GetFont()->Size();
  auto group = std::make_unique<imaging::GroupElement>();
  std::shared_ptr<imaging::Brush> brush;
  if (run.FillColor()) brush = std::make_shared<imaging::SolidBrush>(run.FillColor());
  // Each glyph after the last by its advance, or where the run places it.
  PointF at{0, 0};
  std::size_t index = 0;
  for (std::int32_t c : CodePoints(run.GetVisualText())) {
    // Positions are counted by code point, so a surrogate pair uses one. When the list runs out,
    // placing goes on from the last position: with two positions, the third character starts at
    // the second position plus the second character's advance.
    if (index < run.positions.size()) at = run.positions[index];
    ++index;
    // Symbol fonts place characters from 0xF000 up, so 0xF020 is tested as 0x20, a space. White
    // space draws nothing but still takes a position and an advance.
    if (!CharProperties::IsWhiteSpace(c) && !CharProperties::IsWhiteSpace(c - 0xF000)) {
      if (auto element = GetGlyphElement(*program, size, c)) {
        element->transform = std::make_unique<imaging::Matrix2D>(1.0f, 0.0f, 0.0f, 1.0f, at.x, at.y);
        element->brush = brush;
        element->pen.reset();
        group->AddChild(std::move(element));
      }
    }
    at.x += program->MeasureText(CodePointText(c), size, false, 0, false);
  }
  group->transform = std::make_unique<imaging::Matrix2D>(1.0f, 0.0f, 0.0f, 1.0f, run.origin.x, run.origin.y);
  return group;
}

}  // namespace torvi::rendering
