// Writes the seed records of the EMF+ object fuzz target (fuzz/corpus/emfplus_objects).
// Build and run from the repository root:
//   g++ -std=c++20 -I tests/metafile -I tests/support -I src -DTORVI_SOURCE_DIR='"."' -DSEED_DIR='"fuzz/corpus/emfplus_objects"' \
//       scripts/metafile/emfplus_object_seeds.cpp -o /tmp/emfplus_seeds && /tmp/emfplus_seeds
#include <fstream>
#include "emfplus_builder.h"
using namespace torvi::metafile::testing;
using torvi::PointF;
static void Write(const char* name, const Bytes& b) {
  std::ofstream out(std::string(SEED_DIR) + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.Data().data()), static_cast<std::streamsize>(b.Size()));
}
int main() {
  Bytes all;
  // Appends the record to `all` and hands it back, so one expression puts the same bytes into the
  // record's own file and into all.bin. Records in all.bin therefore stand in the order of the add
  // calls: the one numbered 11 comes before 8.
  auto add = [&](const Bytes& r) {
    all.Raw(r.Data());
    return r;
  };
  Write("brushes.bin", add(ObjectRecord(1, 1, SolidBrushObject(0xFF112233).Data())));
  Bytes lin = LinearGradientObject(0x08, 0, {0, 0, 10, 10}, 0xFF000000, 0xFFFFFFFF);
  lin.I32(2).F32(0).F32(1).F32(0).F32(1);
  Write("linear.bin", add(ObjectRecord(2, 1, lin.Data())));
  Write("path_gradient.bin",
        add(ObjectRecord(
            3, 1, PathGradientPointsObject(0, 0xFFFFFFFF, {5, 5}, {0xFF0000FF}, {{0, 0}, {10, 0}, {10, 10}}).Data())));
  const Bytes line = PathObject({{0, 0}, {0, 2}}, {0, 1});
  Bytes caps = ArrowCustomCap();
  // Both caps share one buffer, the arrow cap first. The pen below gets a copy with the integer 1
  // appended, so `caps` itself stays as built here.
  caps.Raw(DefaultCustomCap(0.5f, 2, &line, &line).Data());
  Write(
      "pen.bin",
      add(ObjectRecord(
          4, 2, PenObject(0x0800 | 0x1000 | 0x20, 4, 0.1f, Bytes(caps).I32(1), SolidBrushObject(0xFF000000)).Data())));
  Write("relative_path.bin",
        add(ObjectRecord(5, 3, PathObject({{-300, 20}, {5, -7}, {1000, 16000}}, {0, 1, 0x81}, 0x0800).Data())));
  Bytes root;
  // Call order is byte order: the root's value goes first and its two rectangles follow it.
  root.U32(4);
  RegionRectNode(root, 0, 0, 10, 10);
  RegionRectNode(root, 5, 0, 10, 10);
  Write("region.bin", add(ObjectRecord(6, 4, RegionObject(root, 3).Data())));
  Bytes px;
  // One 32-bit value per pixel of the 2 by 2 image: a row takes 2 * 4 = 8 bytes, the third
  // argument below, and the whole image 16.
  px.U32(0xFFFF0000).U32(0xFF00FF00).U32(0xFF0000FF).U32(0x80FFFFFF);
  Write("bitmap.bin", add(ObjectRecord(7, 5, BitmapPixelsImage(2, 2, 8, 0x0026200A, px.Data()).Data())));
  Write("metafile_image.bin", add(ObjectRecord(11, 5, MetafileImage(3, BuildEmf({})).Data())));
  Write("font.bin", add(ObjectRecord(8, 6, FontObject(12, 3, 1, u"Sans").Data())));
  Write("format.bin", add(ObjectRecord(9, 7, StringFormatObject({}).Data())));
  const Bytes path = PathObject({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {0, 1, 1, 0x81});
  const std::vector<std::uint8_t> d = path.Data();
  // The slices [0, 20) and [20, size) meet without gap or overlap. Both records repeat the number
  // 10 and carry the size of the whole object, not of their slice; only the first passes true. The
  // path must stay at least 20 bytes long for the cut to be valid.
  Bytes cont = ObjectRecord(10, 3, {d.begin(), d.begin() + 20}, true, static_cast<std::int64_t>(d.size()));
  cont.Raw(ObjectRecord(10, 3, {d.begin() + 20, d.end()}, false, static_cast<std::int64_t>(d.size())).Data());
  Write("continued.bin", add(cont));
  // Has to come after the last add, since it writes what `all` holds at this moment.
  Write("all.bin", all);
}
