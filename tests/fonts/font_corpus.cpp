/*
 * Supplies the font tests with font paths, file bytes, rebuilt fonts and FreeType's reading of a
 * glyph in a form that can be compared. The path lists are built once, on first use, and the
 * corpus list starts from a copy of the package list. Bytes read from a path can be split into
 * face positions or opened as a FreeType face, from which outlines are then taken. All faces share
 * one FreeType library, which is created on first use and not released here.
 */
#include "font_corpus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "fonts/sfnt/sfnt_writer.h"

namespace fonttest {

namespace {

FT_Library Library() {
  // Initialization of a local static runs once even when threads race for it, and if it throws,
  // the next call tries again.
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) throw std::runtime_error("FreeType did not start");
    return created;
  }();
  return library;
}

}  // namespace

const std::vector<std::string>& PackageFonts() {
  static const std::vector<std::string> fonts = [] {
    std::vector<std::string> listed;
    std::ifstream in(std::string(TORVI_SOURCE_DIR) + "/tests/fonts/data/package_fonts.txt");
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) listed.push_back(line);
    // A list file that cannot be opened yields no lines, so it ends in this exception too.
    if (listed.empty()) throw std::runtime_error("tests/fonts/data/package_fonts.txt lists no fonts");
    std::sort(listed.begin(), listed.end());
    return listed;
  }();
  return fonts;
}

std::string PackageFont(const std::string& fileName) {
  // When two directories hold the same file name, the first path in sorted order wins.
  for (const auto& path : PackageFonts())
    if (std::filesystem::path(path).filename() == fileName) return path;
  return {};
}

std::string EdgeFont(const std::string& fileName) {
  return std::string(TORVI_SOURCE_DIR) + "/tests/fonts/data/" + fileName;
}

const std::vector<std::string>& CorpusFonts() {
  static const std::vector<std::string> fonts = [] {
    std::vector<std::string> all = PackageFonts();
    for (const char* name :
         {"symbol-f000.ttf", "symbol-low.ttf", "format0.ttf", "format6.ttf", "full-repertoire.ttf", "collection.ttc"})
      all.push_back(EdgeFont(name));
    return all;
  }();
  return fonts;
}

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::uint8_t> ReadFilePrefix(const std::string& path, std::size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(count);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
  // A file shorter than count gives only the bytes it has, and one that cannot be opened gives an
  // empty vector, where ReadFileBytes would throw.
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

std::string ParamName(const std::string& path) {
  std::string name;
  // gtest accepts only letters, digits and underscores in parameter names, so "format0.ttf"
  // becomes "format0_ttf". Names differing only in punctuation become equal, which gtest rejects
  // within one suite.
  for (char c : std::filesystem::path(path).filename().string())
    name.push_back(std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
  return name;
}

std::vector<std::uint8_t> WithTable(const torvi::fonts::SfntDirectory& directory, const std::u16string& replaced,
                                    const std::vector<std::uint8_t>& table) {
  torvi::fonts::SfntWriter writer;
  writer.SetVersion(directory.OffsetTable().sfntVersion);
  // Only tags already in the directory are written, so a `replaced` tag that the font lacks adds
  // no table.
  for (const auto& [tag, record] : directory.Records())
    writer.AddTable(tag, tag == replaced ? table : directory.ReadTableBytes(tag));
  return writer.ToBytes();
}

std::vector<std::uint64_t> FacePositions(std::span<const std::uint8_t> bytes) {
  torvi::fonts::FontDataReader reader(bytes);
  torvi::fonts::TrueTypeCollectionHeader header;
  if (!header.TryRead(reader)) return {0};
  return std::vector<std::uint64_t>(header.offsetTables.begin(), header.offsetTables.end());
}

FacePtr OpenFreeTypeFace(std::span<const std::uint8_t> bytes, int faceIndex) {
  FT_Face face = nullptr;
  FT_Error error = FT_New_Memory_Face(Library(), bytes.data(), static_cast<FT_Long>(bytes.size()), faceIndex, &face);
  // EXPECT lets the function go on after a refusal, so callers can receive a null face and must
  // check for it.
  EXPECT_EQ(error, 0) << "FreeType refused face " << faceIndex;
  return FacePtr(error == 0 ? face : nullptr);
}

bool Outline::operator==(const Outline& other) const {
  auto same = [](const FT_Vector& a, const FT_Vector& b) { return a.x == b.x && a.y == b.y; };
  // The four-iterator form of std::equal also compares lengths, so outlines with different point
  // counts are unequal and nothing is read past the end.
  return std::equal(points.begin(), points.end(), other.points.begin(), other.points.end(), same) &&
         tags == other.tags && contours == other.contours && advance == other.advance;
}

Outline OutlineOf(FT_Face face, FT_UInt glyph) {
  Outline outline;
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0) {
    // -1 sets a failed load apart from a glyph without points, such as a space, which keeps its
    // real advance. Two failed loads compare equal.
    outline.advance = -1;
    return outline;
  }
  const FT_Outline& o = face->glyph->outline;
  // The face has one glyph slot, which the next load overwrites, so points, tags and contours are
  // copied out.
  outline.points.assign(o.points, o.points + o.n_points);
  outline.tags.assign(o.tags, o.tags + o.n_points);
  outline.contours.assign(o.contours, o.contours + o.n_contours);
  outline.advance = face->glyph->metrics.horiAdvance;
  return outline;
}

}  // namespace fonttest
