/*
 * Exercises the cache that turns embedded metafile bytes into element groups, using fake services
 * in place of real metafile players. `Picture` encodes bounds, a behaviour code and a nonce into a
 * byte array; `TestServices` reads the bounds back and makes a `TestRenderer`, which decodes the
 * same bytes and builds the group that the cache then wraps. The fixture registers the services
 * before each test and clears them afterwards, and the shared `renders` counter shows whether a
 * request was parsed or answered from the cache. `Resolver` feeds nested images back into the
 * cache, which is how the recursion and the placeholder handling are reached.
 */
#include "rendering/picture/picture_cache.h"

#include <gtest/gtest.h>

#include <unordered_map>

#include "fake_font.h"
#include "foundation/byte_reader.h"
#include "foundation/digest/digest.h"
#include "foundation/errors.h"
#include "imaging/image/image_formats.h"
#include "imaging/image/stream_util.h"
#include "rendering/elements/text_run_element.h"
#include "rendering/elements/walk_guard.h"

namespace torvi::imaging {
namespace {

// Test pictures: the smallest byte run the format detection takes for an EMF (record
// type 1, " EMF" at offset 40), with the bounds at offset 8 (x, y, width, height), a
// behaviour code at 24 and a nonce at 48 that only changes the digest.
enum Behaviour : std::uint32_t { kPlain = 0, kNothing = 1, kHugeCoordinates = 2, kHugeFont = 3, kEmbedsItself = 4 };

// Writes little-endian whatever the host's byte order. There is no bounds check, so `at + 4` must
// not exceed the size of the vector.
void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The offsets used here are a contract with `TestRenderer::Render` and `TestServices::ReadHeader`,
// which read the same fields back; move a field and all three must change. Negative coordinates
// are stored as their unsigned bit pattern and cast back on reading.
ByteArrayRef Picture(std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h, Behaviour behaviour = kPlain,
                     std::uint32_t nonce = 0) {
  std::vector<std::uint8_t> bytes(64, 0);
  Put32(bytes, 0, 1);
  Put32(bytes, 8, static_cast<std::uint32_t>(x));
  Put32(bytes, 12, static_cast<std::uint32_t>(y));
  Put32(bytes, 16, static_cast<std::uint32_t>(w));
  Put32(bytes, 20, static_cast<std::uint32_t>(h));
  Put32(bytes, 24, behaviour);
  // Stored little-endian, this value becomes the bytes 0x20, 'E', 'M', 'F', which is the " EMF"
  // mark at offset 40.
  Put32(bytes, 40, 0x464D4520u);
  Put32(bytes, 48, nonce);
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
}

// Plays the test pictures: a path element framing the bounds, whose pen width carries
// the nonce so two pictures can be told apart.
class TestRenderer final : public MetafileRenderer {
 public:
  // The counter is held by reference and belongs to `TestServices`, so a renderer must not outlive
  // the services that created it.
  TestRenderer(std::vector<std::uint8_t> bytes, MetafileHeader header, int& renders)
      : bytes_(std::move(bytes)), header_(header), renders_(renders) {}

  std::unique_ptr<GroupElement> Render(const RenderSettings&) override {
    // Counted before the behaviour is looked at, so a render that yields nothing is counted as
    // well.
    ++renders_;
    ByteReader reader(bytes_);
    // Skipping 24, reading 4 and skipping 20 more puts the reader at 24 + 4 + 20 = 48, where the
    // nonce lies.
    reader.Skip(24);
    const std::uint32_t behaviour = reader.U32LE();
    reader.Skip(20);
    const std::uint32_t nonce = reader.U32LE();
    if (behaviour == kNothing) return nullptr;
    auto group = std::make_unique<GroupElement>();
    // The path is added first whatever the behaviour, so tests find it at child 0 and the extra
    // element, if there is one, at child 1.
    auto path = std::make_unique<PathElement>(
        VectorPath::FromRectangle(static_cast<float>(header_.x), static_cast<float>(header_.y),
                                  static_cast<float>(header_.width), static_cast<float>(header_.height)));
    path->pen = std::make_shared<Pen>();
    // Nonces that agree modulo 1000 give the same width: 7 and 1007 both give 7. A test that tells
    // pictures apart by pen width has to choose nonces with different remainders.
    path->pen->width = static_cast<float>(nonce % 1000);
    group->AddChild(std::move(path));
    if (behaviour == kHugeCoordinates) {
      group->AddChild(std::make_unique<ImageElement>(nullptr, RectangleF{0, 0, 40000, 40000}));
    } else if (behaviour == kHugeFont) {
      group->AddChild(std::make_unique<TextRunElement>(testing::FakeFont::Make({.size = 2592}), ArgbColor::Black(),
                                                       ArgbColor::Black(), PointF{1, 2}, u"x", 0));
    } else if (behaviour == kEmbedsItself) {
      // The embedded picture is a new array with equal content, so this recursion can be
      // recognised by content but not by comparing array pointers.
      group->AddChild(std::make_unique<ImageElement>(std::make_shared<const std::vector<std::uint8_t>>(bytes_),
                                                     RectangleF{0, 0, 10, 10}));
    }
    return group;
  }

 private:
  std::vector<std::uint8_t> bytes_;
  MetafileHeader header_;
  int& renders_;
};

class TestServices final : public MetafileServices {
 public:
  // Reads the four bounds fields that start at offset 8. The casts to signed bring back negative
  // origins such as the x of -300 used further down.
  MetafileHeader ReadHeader(Stream& stream) override {
    const std::vector<std::uint8_t> bytes = StreamUtil::ReadAllBytes(&stream);
    ByteReader reader(bytes);
    reader.Skip(8);
    MetafileHeader header;
    header.kind = 3;
    header.x = static_cast<std::int32_t>(reader.U32LE());
    header.y = static_cast<std::int32_t>(reader.U32LE());
    header.width = static_cast<std::int32_t>(reader.U32LE());
    header.height = static_cast<std::int32_t>(reader.U32LE());
    return header;
  }
  std::unique_ptr<MetafileRenderer> CreateRenderer(std::shared_ptr<Stream> stream, const MetafileHeader& header,
                                                   const MetafileRenderContext& context) override {
    // Keeps the mode of the latest render context, so a test can check which mode reached the
    // services; it stays -1 until a renderer has been created.
    lastMode = context.mode;
    return std::make_unique<TestRenderer>(StreamUtil::ReadAllBytes(stream.get()), header, renders);
  }
  int renders = 0;
  std::int32_t lastMode = -1;
};

// GoogleTest builds a new fixture object for each test, so `renders` starts at 0 every time and
// the counts expected below are absolute.
class PictureCacheTest : public ::testing::Test {
 protected:
  void SetUp() override { MetafileServices::Register(services_); }
  // The registration outlives the fixture, so it is cleared here; otherwise later tests would
  // still find these services.
  void TearDown() override { MetafileServices::Register(nullptr); }

  // Asks for the group through a temporary element that is gone when the call returns, so the
  // result has to stand on its own.
  std::unique_ptr<GroupElement> Get(PictureCache& cache, const ByteArrayRef& bytes, RectangleF destination) {
    ImageElement element(bytes, destination);
    return cache.GetGroup(element, MetafileRenderContext{});
  }

  std::shared_ptr<TestServices> services_ = std::make_shared<TestServices>();
  RenderSettings settings_;
};

// Goes from the wrapper to the picture group to its first path. The wrapper must not be null, and
// the width returned is the picture's nonce modulo 1000.
float PenWidthOf(GroupElement& wrapper) {
  auto& picture = AsGroup(*wrapper.GetChildren()[0]);
  return AsPath(*picture.GetChildren()[0]).pen->width;
}

TEST_F(PictureCacheTest, EqualPicturesInTwoArraysAreParsedOnceAndHashedOncePerArray) {
  PictureCache cache(settings_);
  const auto a = Picture(0, 0, 500, 500, kPlain, 7);
  // Copies the bytes into a second array, so `a` and `b` are equal in content but differ in
  // address.
  const auto b = std::make_shared<const std::vector<std::uint8_t>>(*a);
  auto first = Get(cache, a, {0, 0, 100, 100});
  auto second = Get(cache, b, {0, 0, 100, 100});
  auto third = Get(cache, a, {0, 0, 100, 100});
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(services_->renders, 1);
  EXPECT_EQ(cache.ParseCount(), 1);
  // Three requests over two arrays give two digests: `a` and `b` are hashed once each, and the
  // third request reuses the digest of `a`.
  EXPECT_EQ(cache.Store().DigestCount(), 2);
  // Each use is a fresh copy.
  EXPECT_NE(first->GetChildren()[0].get(), second->GetChildren()[0].get());
  // The copied picture must point to the wrapper it was handed out in, not to a parent from an
  // earlier use.
  EXPECT_EQ(first->GetChildren()[0]->parent, first.get());
}

TEST_F(PictureCacheTest, TwoPicturesWhoseFoldedKeysCollideStayApart) {
  // Search nonces until two pictures fold to the same 32-bit key (a birthday search over
  // some 10^5 MD4 digests).
  std::unordered_map<std::int32_t, std::uint32_t> seen;
  ByteArrayRef one;
  ByteArrayRef two;
  // With 2^32 possible keys a first collision is expected after roughly 80,000 pictures, so two
  // million nonces leave a wide margin. The loop stops as soon as `one` is set.
  for (std::uint32_t nonce = 1; nonce < 2'000'000 && !one; ++nonce) {
    const auto bytes = Picture(0, 0, 1000, 1000, kPlain, nonce);
    const std::vector<std::uint8_t> md4 = DigestById::Compute(*bytes);
    PictureCacheStore::Digest digest{};
    std::copy(md4.begin(), md4.end(), digest.begin());
    const std::int32_t folded = PictureCacheStore::Fold(digest);
    auto [it, added] = seen.emplace(folded, nonce);
    // `emplace` keeps the first nonce seen for a key. A colliding pair with the same remainder
    // modulo 1000 is passed over, because its pen widths would be equal and the last check could
    // not tell the pictures apart.
    if (!added && (it->second % 1000) != (nonce % 1000)) {
      one = Picture(0, 0, 1000, 1000, kPlain, it->second);
      two = bytes;
    }
  }
  ASSERT_TRUE(one && two) << "no colliding pair found";
  PictureCache cache(settings_);
  // Confirms that the store sees the same key for both; without this the rest would pass without
  // testing a collision.
  EXPECT_EQ(cache.Store().ContentHash(one), cache.Store().ContentHash(two));
  auto first = Get(cache, one, {0, 0, 10, 10});
  auto second = Get(cache, two, {0, 0, 10, 10});
  EXPECT_EQ(services_->renders, 2);
  EXPECT_NE(PenWidthOf(*first), PenWidthOf(*second));
}

// The wrapper maps a 1000 by 1000 picture space onto the destination. For {10, 20, 200, 100} the
// far corner goes to 10 + 1000 * 0.2 = 210 and 20 + 1000 * 0.1 = 120.
TEST_F(PictureCacheTest, TheWrapperPlacesAndClipsThePictureSpace) {
  PictureCache cache(settings_);
  auto wrapper = Get(cache, Picture(100, 200, 50, 25), {10, 20, 200, 100});
  ASSERT_TRUE(wrapper);
  const PointF origin = wrapper->transform->TransformPoint({0, 0});
  const PointF corner = wrapper->transform->TransformPoint({1000, 1000});
  EXPECT_FLOAT_EQ(origin.x, 10);
  EXPECT_FLOAT_EQ(origin.y, 20);
  EXPECT_FLOAT_EQ(corner.x, 210);
  EXPECT_FLOAT_EQ(corner.y, 120);
  const auto& clip = *wrapper->clip->GetFigures()[0];
  // The clip is given in picture space, so it starts at 0 and not at the destination's x of 10.
  EXPECT_FLOAT_EQ(clip.GetEndPoint(true).x, 0);
  // The picture's bounds fill the picture space: its corner (150, 225) lands on (1000, 1000).
  auto& picture = AsGroup(*wrapper->GetChildren()[0]);
  // The bounds run from (100, 200) to (150, 225), so the scales are 1000 / 50 = 20 and 1000 / 25 =
  // 40, and both 50 * 20 and 25 * 40 give 1000.
  const PointF far = picture.transform->TransformPoint({150, 225});
  EXPECT_NEAR(far.x, 1000, 1e-3);
  EXPECT_NEAR(far.y, 1000, 1e-3);
}

TEST_F(PictureCacheTest, ASourceSelectsThePartOfThePictureToShow) {
  class Quarter final : public ImageSourceSelector {
   public:
    bool ShowsWholePicture() const override { return false; }
    // Picks the top right quarter: a rectangle (0, 0, 1000, 1000) becomes (500, 0, 500, 500).
    RectangleF MapRectangle(RectangleF r) const override {
      return RectangleF{r.x + r.width / 2, r.y, r.width / 2, r.height / 2};
    }
  };
  PictureCache cache(settings_);
  ImageElement element(Picture(0, 0, 10, 10), RectangleF{0, 0, 100, 100});
  element.source = std::make_shared<Quarter>();
  auto wrapper = cache.GetGroup(element, MetafileRenderContext{});
  // The chosen quarter has to fill the whole destination, so x 500 lands on 0 and (1000, 500) on
  // (100, 100), a scale of 100 / 500 = 0.2.
  const PointF start = wrapper->transform->TransformPoint({500, 0});
  const PointF end = wrapper->transform->TransformPoint({1000, 500});
  EXPECT_FLOAT_EQ(start.x, 0);
  EXPECT_FLOAT_EQ(end.x, 100);
  EXPECT_FLOAT_EQ(end.y, 100);
}

TEST_F(PictureCacheTest, AFailedParseIsRememberedAsNothing) {
  PictureCache cache(settings_);
  const auto bytes = Picture(0, 0, 10, 10, kNothing);
  EXPECT_EQ(Get(cache, bytes, {0, 0, 1, 1}), nullptr);
  EXPECT_EQ(Get(cache, bytes, {0, 0, 1, 1}), nullptr);
  // The second request must return null from the cache; a cache that stored just successful parses
  // would render twice.
  EXPECT_EQ(services_->renders, 1);
}

TEST_F(PictureCacheTest, HugePicturesAreScaledIntoRangeWithoutMovingOnThePage) {
  RenderSettings settings;
  PictureCache plain(settings);
  PictureCache scaled(settings, 10000, true);
  const auto bytes = Picture(-300, 400, 800, 600, kHugeCoordinates);
  auto before = Get(plain, bytes, {0, 0, 1000, 1000});
  auto after = Get(scaled, bytes, {0, 0, 1000, 1000});
  auto& pictureBefore = AsGroup(*before->GetChildren()[0]);
  auto& pictureAfter = AsGroup(*after->GetChildren()[0]);
  // The largest coordinate, 40000, is brought to 9999, just under the limit of 10000, so f is
  // 0.249975.
  const float f = 9999.0f / 40000.0f;
  auto& image = dynamic_cast<ImageElement&>(*pictureAfter.GetChildren()[1]);
  EXPECT_FLOAT_EQ(image.destination.width, 40000 * f);
  // Shrinking the stored content by f is offset by enlarging the picture's transform by 1 / f:
  // 1000 / 800 = 1.25 becomes about 5.0005.
  EXPECT_FLOAT_EQ(pictureAfter.transform->M11(), pictureBefore.transform->M11() / f);
  // A stored point shrunk by f lands where the unscaled point did.
  for (const PointF p : {PointF{40000, 40000}, PointF{-300, 400}, PointF{500, 1000}}) {
    const PointF was = pictureBefore.transform->TransformPoint(p);
    const PointF now = pictureAfter.transform->TransformPoint(PointF{p.x * f, p.y * f});
    EXPECT_NEAR(now.x, was.x, 0.05);
    EXPECT_NEAR(now.y, was.y, 0.05);
  }
  // The plain cache (switch off) keeps the coordinates.
  EXPECT_FLOAT_EQ(dynamic_cast<ImageElement&>(*pictureBefore.GetChildren()[1]).destination.width, 40000);
}

TEST_F(PictureCacheTest, HugeFontsHalveThePicture) {
  // The coordinate limit of 1e9 is out of reach here, so the font size alone causes the scaling.
  PictureCache cache(settings_, 1e9f, true);
  auto wrapper = Get(cache, Picture(0, 0, 100, 100, kHugeFont), {0, 0, 10, 10});
  auto& picture = AsGroup(*wrapper->GetChildren()[0]);
  auto& run = dynamic_cast<TextRunElement&>(*picture.GetChildren()[1]);
  // One halving takes the size from 2592 to 1296 and the run's y from 2 to 1. After it
  // `ComputeScale` answers 1, so a scaled picture would not be shrunk again.
  EXPECT_FLOAT_EQ(run.GetFont()->Size(), 1296);
  EXPECT_FLOAT_EQ(run.origin.y, 1);
  EXPECT_FLOAT_EQ(cache.ComputeScale(picture), 1);
}

// Resolves every image it meets into itself, as a drawing surface does.
class Resolver final : public ElementVisitor {
 public:
  explicit Resolver(PictureCache& cache) : cache_(cache) {}
  void BeginGroup(GroupElement&) override { ++groups; }
  void VisitPath(PathElement&) override { ++paths; }
  void VisitImage(ImageElement& image) override {
    // Passes itself as the visitor, so a metafile's content comes back through `BeginGroup`,
    // `VisitPath` and, for nested images, this method. A null element in the result means that the
    // picture has already been drawn this way.
    auto resolved = image.Resolve(cache_, *this);
    if (resolved.element != nullptr) ++images;
  }
  int groups = 0;
  int paths = 0;
  int images = 0;

 private:
  PictureCache& cache_;
};

TEST_F(PictureCacheTest, ResolveDrawsMetafilesIntoTheOwnerAndKeepsRasterImages) {
  PictureCache cache(settings_);
  Resolver resolver(cache);
  ImageElement emf(Picture(0, 0, 10, 10), RectangleF{0, 0, 10, 10});
  auto resolved = emf.Resolve(cache, resolver);
  EXPECT_EQ(resolved.element, nullptr);
  EXPECT_EQ(resolver.groups, 2);  // the wrapper and the picture
  EXPECT_EQ(resolver.paths, 1);
  EXPECT_EQ(services_->lastMode, settings_.mode);

  // The PNG signature followed by zeros is enough here: the image is recognised by its head and
  // handed back as the same object, without being decoded.
  std::vector<std::uint8_t> pngHead{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0};
  ImageElement png(std::make_shared<const std::vector<std::uint8_t>>(pngHead), RectangleF{});
  EXPECT_EQ(png.Resolve(cache, resolver).element, &png);

  std::vector<std::uint8_t> pictBytes(600, 0);
  // Bytes 10 to 13 read big-endian as 0x0011 and 0x02FF, following the 10 bytes that hold a PICT's
  // size and frame.
  pictBytes[11] = 0x11;  // version 2 opcode, then its 0x02FF argument
  pictBytes[12] = 0x02;
  pictBytes[13] = 0xFF;
  ImageElement pict(std::make_shared<const std::vector<std::uint8_t>>(pictBytes), {});
  // Checked first, so that a change in the format detection shows up here and not as a puzzling
  // placeholder failure.
  ASSERT_EQ(ImageFormats::DetectImageFormat(*pict.imageData), 4);
  auto placeholder = pict.Resolve(cache, resolver);
  ASSERT_NE(placeholder.owned, nullptr);
  EXPECT_EQ(*placeholder.element->imageData, ImageFormats::CopyBuiltInBytes());
}

TEST_F(PictureCacheTest, APictureThatEmbedsItselfFailsWithAClearError) {
  PictureCache cache(settings_);
  Resolver resolver(cache);
  ImageElement element(Picture(0, 0, 10, 10, kEmbedsItself), RectangleF{0, 0, 10, 10});
  EXPECT_THROW(element.Resolve(cache, resolver), InvalidOperationException);
  // The inner copy has the same content, so it is served from the cache and rendered no second
  // time; the error comes from the walk and not from the parser.
  EXPECT_EQ(services_->renders, 1);
  // The depth must be back at 0 after the exception, or the walks that follow would start with
  // part of their allowance used up.
  EXPECT_EQ(WalkGuard::Depth(), 0);
}

TEST_F(PictureCacheTest, WithoutMetafilePlayersPicturesAreNotSupported) {
  // Undoes what `SetUp` did. `TearDown` registers null once more, which changes nothing.
  MetafileServices::Register(nullptr);
  PictureCache cache(settings_);
  EXPECT_THROW(Get(cache, Picture(0, 0, 10, 10), {0, 0, 1, 1}), NotSupportedException);
}

}  // namespace
}  // namespace torvi::imaging
