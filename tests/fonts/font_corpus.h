#pragma once
// The fonts the font tests read: every face of the Debian test font packages (the
// files data/package_fonts.txt lists, made by data/list_package_fonts.py), plus the
// edge-case fonts in data/ (made by data/make_edge_fonts.py), and FreeType, the oracle
// they are compared against. Fonts a machine has beyond those packages are never read.

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fonts/sfnt/sfnt_directory.h"

namespace fonttest {

// Every .ttf, .otf and .ttc of the Debian font packages of scripts/packages.txt, sorted
// by path, as listed when the list was made (the files need not be present).
const std::vector<std::string>& PackageFonts();
// The listed package font with this file name; empty when none has it.
std::string PackageFont(const std::string& fileName);
std::string EdgeFont(const std::string& fileName);
// Package fonts followed by the edge-case fonts.
const std::vector<std::string>& CorpusFonts();

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// At most the first count bytes: what choosing fonts by their signature needs, where
// reading them whole would cost every test process the whole corpus.
std::vector<std::uint8_t> ReadFilePrefix(const std::string& path, std::size_t count);

// A gtest parameter name made of the file name's letters and digits.
std::string ParamName(const std::string& path);

// A standalone font of the directory's face with one table's bytes replaced, every
// other table as it stands.
std::vector<std::uint8_t> WithTable(const torvi::fonts::SfntDirectory& directory, const std::u16string& replaced,
                                    const std::vector<std::uint8_t>& table);

// The offset-table position of every face: one 0 for a plain font.
std::vector<std::uint64_t> FacePositions(std::span<const std::uint8_t> bytes);

struct FaceDeleter {
  void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using FacePtr = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// A FreeType face over bytes that outlive it; fails the test when FreeType refuses it.
FacePtr OpenFreeTypeFace(std::span<const std::uint8_t> bytes, int faceIndex);

// A glyph as FreeType loads it unscaled and unhinted; advance -1 when it cannot load.
struct Outline {
  std::vector<FT_Vector> points;
  std::vector<char> tags;
  std::vector<short> contours;
  FT_Pos advance = 0;
  bool operator==(const Outline& other) const;
};
Outline OutlineOf(FT_Face face, FT_UInt glyph);

}  // namespace fonttest
