#include "metafile/player/metafile_renderer.h"
#include "metafile/image/metafile_image.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/errors.h"
#include "metafile/gdi/default_font_source.h"
#include "metafile/wmf/embedded_emf_extractor.h"
#include "metafile_builder.h"

namespace torvi::metafile {
namespace {

using testing::BuildEmf;
using testing::BuildPlaceableWmf;
using testing::EmfHeaderFields;
using testing::PlaceableFields;

// What a stand-in player does when it plays.
enum class Outcome { Draws, FlagsError, Throws };

// These words are the first part of each log entry, so the expected logs in the tables below must
// spell them exactly the same. The switch has no default, which lets a compiler warn when a kind
// is added without a name.
const char* Name(PlayerKind kind) {
  switch (kind) {
    case PlayerKind::Wmf: return "wmf";
    case PlayerKind::Emf: return "emf";
    case PlayerKind::EmfPlusOnly: return "emf+";
    case PlayerKind::EmfPlusDual: return "dual";
    case PlayerKind::RasterFallback: return "raster";
  }
  return "?";
}

// A player that logs how it was run and gives a group tagged with its kind.
class StubPlayer final : public MetafilePlayer {
 public:
  StubPlayer(RenderOptions& options, const MetafileImage& image, PlayerKind kind, Outcome outcome,
             std::vector<std::string>& log)
      : MetafilePlayer(options, image), kind_(kind), outcome_(outcome), log_(log) {}

 protected:
  std::unique_ptr<imaging::GroupElement> Play() override {
    // Logged before the outcome is acted on, so a run that throws still leaves its entry. An Emf
    // player with both flags set writes "emf stop rop"; with neither, just "emf".
    log_.push_back(std::string(Name(kind_)) + (StopOnError ? " stop" : "") + (EmulateRasterOps ? " rop" : ""));
    if (outcome_ == Outcome::Throws) throw InvalidOperationException("bad record");
    // The group is still returned after flagging, so a renderer can either keep the flawed drawing
    // or discard it and try another player.
    if (outcome_ == Outcome::FlagsError) Options.HadError = true;
    auto group = std::make_unique<imaging::GroupElement>();
    // Tag takes the 100 off again. A group that no stub made, with a groupMode of 0 say, would
    // give -100 and so match neither a kind nor kNone.
    group->groupMode = 100 + static_cast<int>(kind_);
    return group;
  }

 private:
  PlayerKind kind_;
  Outcome outcome_;
  // A reference to the renderer's log: the players of one render append to the same vector, which
  // keeps their runs in order and outlives each of them.
  std::vector<std::string>& log_;
};

// A renderer of the given class whose players are stand-ins.
template <class Base>
class Stubbed final : public Base {
 public:
  Stubbed(const MetafileImage& image, RenderOptions& options, std::map<PlayerKind, Outcome> outcomes)
      : Base(image, options), outcomes_(std::move(outcomes)) {}
  std::vector<std::string> log;

 protected:
  std::unique_ptr<MetafilePlayer> CreatePlayer(PlayerKind kind) override {
    const auto it = outcomes_.find(kind);
    // A kind left out of the map draws without error. this-> is required because Base is a
    // template parameter, and plain names are not looked up in a dependent base class.
    return std::make_unique<StubPlayer>(this->Options, this->Image, kind,
                                        it == outcomes_.end() ? Outcome::Draws : it->second, log);
  }

 private:
  std::map<PlayerKind, Outcome> outcomes_;
};

// Turns a result into a number that a table row can hold: the kind's own value for a stub's group,
// or -1, the value of kNone, when Render gave no group. The overload for a kind gives the matching
// expected value.
int Tag(const std::unique_ptr<imaging::GroupElement>& group) { return group ? group->groupMode - 100 : -1; }
constexpr int kNone = -1;
int Tag(PlayerKind kind) { return static_cast<int>(kind); }

struct Files {
  std::vector<std::uint8_t> emf = BuildEmf(EmfHeaderFields{});
  std::vector<std::uint8_t> wmf = BuildPlaceableWmf(PlaceableFields{});
};

TEST(MetafileRendererTest, CreatePicksTheRendererOfTheKind) {
  Files files;
  MemoryStream emf(files.emf, false);
  MemoryStream placeable(files.wmf, false);
  MemoryStream standard(testing::StandardWmfHeader().Data(), false);
  RenderOptions options(nullptr);
  const MetafileImage emfImage(emf);
  const MetafileImage placeableImage(placeable);
  const MetafileImage standardImage(standard);
  // The renderer is a temporary that lives until the end of the statement, so the pointer from the
  // cast is compared while it is still valid.
  EXPECT_NE(dynamic_cast<EmfRenderer*>(MetafileRenderer::Create(emfImage, options).get()), nullptr);
  EXPECT_NE(dynamic_cast<WmfRenderer*>(MetafileRenderer::Create(placeableImage, options).get()), nullptr);
  EXPECT_NE(dynamic_cast<WmfRenderer*>(MetafileRenderer::Create(standardImage, options).get()), nullptr);
  auto renderer = MetafileRenderer::Create(emfImage, options);
  // Equal addresses show that the renderer refers to the caller's own image and options. Both must
  // therefore outlive it, and an error flagged during playback can be read from the caller's
  // options afterwards.
  EXPECT_EQ(&renderer->Image, &emfImage);
  EXPECT_EQ(&renderer->Options, &options);
}

TEST(MetafileRendererTest, RenderModesChooseVectorOrRasterPlayback) {
  struct Row {
    const char* name;
    std::int32_t renderMode;
    Outcome emf;
    std::vector<std::string> log;
    int result;
  };
  // Mode 0 tries the vector player and then the raster one, mode 1 the vector player alone, and
  // other values the raster player alone. "stop" is expected only where a further attempt could
  // follow: the first run in mode 0 may give up at an error, while a last attempt carries on to
  // save what it can.
  const std::vector<Row> rows = {
      {"vector that works", 0, Outcome::Draws, {"emf stop rop"}, Tag(PlayerKind::Emf)},
      {"vector that flags an error falls back",
       0,
       Outcome::FlagsError,
       {"emf stop rop", "raster rop"},
       Tag(PlayerKind::RasterFallback)},
      {"vector that throws falls back",
       0,
       Outcome::Throws,
       {"emf stop rop", "raster rop"},
       Tag(PlayerKind::RasterFallback)},
      {"vector only keeps a flagged drawing", 1, Outcome::FlagsError, {"emf rop"}, Tag(PlayerKind::Emf)},
      {"vector only gives nothing when playback throws", 1, Outcome::Throws, {"emf rop"}, kNone},
      {"raster only", 2, Outcome::Draws, {"raster rop"}, Tag(PlayerKind::RasterFallback)},
      {"any other mode is raster only", -7, Outcome::Draws, {"raster rop"}, Tag(PlayerKind::RasterFallback)},
  };
  Files files;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryStream stream(files.emf, false);
    const MetafileImage image(stream);
    RenderOptions options(nullptr);
    // Only the Emf outcome varies; RasterFallback is not in the map, so the fallback draws in each
    // row.
    Stubbed<EmfRenderer> renderer(image, options, {{PlayerKind::Emf, row.emf}});
    RenderSettings settings;
    settings.RenderMode = row.renderMode;
    // Set for all rows, so " rop" in both the vector and the raster entries shows that the setting
    // reaches each player that runs.
    settings.EmulateRasterOps = true;
    // A player's exception must not leave Render: in the row where vector only playback throws,
    // the result is a null group, which Tag turns into kNone.
    EXPECT_EQ(Tag(renderer.Render(settings)), row.result);
    EXPECT_EQ(renderer.log, row.log);
  }
}

TEST(MetafileRendererTest, DualFilesFallBackToPlainEmfAsTheSettingsSay) {
  struct Row {
    const char* name;
    std::int32_t emfPlusMode;
    std::int32_t renderMode;
    Outcome dual;
    Outcome emf;
    std::vector<std::string> log;
    int result;
    bool hadError;
  };
  // EmfPlusMode 0 tries EMF+ and then plain EMF, 1 keeps to EMF+, and 2 goes straight to plain
  // EMF. RenderMode then decides whether the raster picture may follow, which is why the EMF+ only
  // run has "stop" in render mode 0 but not in mode 1.
  const std::vector<Row> rows = {
      {"EMF+ that works", 0, 1, Outcome::Draws, Outcome::Draws, {"dual stop"}, Tag(PlayerKind::EmfPlusDual), false},
      // The retry's flag is the only one left.
      {"EMF+ fails, plain EMF retried",
       0,
       1,
       Outcome::FlagsError,
       Outcome::Draws,
       {"dual stop", "emf"},
       Tag(PlayerKind::Emf),
       false},
      {"EMF+ throws, plain EMF retried",
       0,
       1,
       Outcome::Throws,
       Outcome::Draws,
       {"dual stop", "emf"},
       Tag(PlayerKind::Emf),
       false},
      {"EMF+ only keeps its flagged drawing",
       1,
       1,
       Outcome::FlagsError,
       Outcome::Draws,
       {"dual"},
       Tag(PlayerKind::EmfPlusDual),
       true},
      {"EMF+ only, stopping in mode 0",
       1,
       0,
       Outcome::Draws,
       Outcome::Draws,
       {"dual stop"},
       Tag(PlayerKind::EmfPlusDual),
       false},
      {"plain EMF only", 2, 1, Outcome::Draws, Outcome::Draws, {"emf"}, Tag(PlayerKind::Emf), false},
      {"both fail in mode 0: the raster picture",
       0,
       0,
       Outcome::FlagsError,
       Outcome::FlagsError,
       {"dual stop", "emf stop", "raster"},
       Tag(PlayerKind::RasterFallback),
       true},
  };
  Files files;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    MemoryStream stream(files.emf, false);
    const MetafileImage image(stream);
    // New options for each row, since HadError set by one row would otherwise carry over into the
    // check of the next.
    RenderOptions options(nullptr);
    Stubbed<EmfPlusDualRenderer> renderer(image, options,
                                          {{PlayerKind::EmfPlusDual, row.dual}, {PlayerKind::Emf, row.emf}});
    RenderSettings settings;
    settings.EmfPlusMode = row.emfPlusMode;
    settings.RenderMode = row.renderMode;
    EXPECT_EQ(Tag(renderer.Render(settings)), row.result);
    EXPECT_EQ(renderer.log, row.log);
    // A successful plain EMF retry ends with the flag false although the EMF+ run had set it. In
    // the last row the flag is true although the raster stub sets none: falling back to the raster
    // picture does not hide that the vector playback failed.
    EXPECT_EQ(options.HadError, row.hadError);
  }
}

// A WMF renderer that finds the given bytes in its escapes.
class EmbeddingWmfRenderer final : public WmfRenderer {
 public:
  EmbeddingWmfRenderer(const MetafileImage& image, RenderOptions& options, std::vector<std::uint8_t> embedded)
      : WmfRenderer(image, options), embedded_(std::move(embedded)) {}
  std::vector<std::string> log;

 protected:
  // Hands back the given bytes whatever the WMF holds, and logs the call so that a test can tell
  // whether the renderer looked for an embedded EMF at all.
  std::optional<std::vector<std::uint8_t>> ExtractEmbeddedEmf() override {
    log.push_back("extract");
    return embedded_;
  }
  std::unique_ptr<MetafilePlayer> CreatePlayer(PlayerKind kind) override {
    return std::make_unique<StubPlayer>(Options, Image, kind, Outcome::Draws, log);
  }

 private:
  std::vector<std::uint8_t> embedded_;
};

// Unusable embedded bytes must cost nothing: the search runs first, then the WMF player, with no
// exception and no error flag left behind.
TEST(MetafileRendererTest, AWmfWhoseEmbeddedEmfIsUnusablePlaysItsOwnRecords) {
  Files files;
  MemoryStream stream(files.wmf, false);
  const MetafileImage image(stream);
  const std::vector<std::vector<std::uint8_t>> unusable = {
      {1, 2, 3},  // no metafile at all
      files.wmf,  // a WMF inside a WMF is not followed
  };
  for (const auto& bytes : unusable) {
    RenderOptions options(nullptr);
    EmbeddingWmfRenderer renderer(image, options, bytes);
    RenderSettings settings;
    settings.TryEmbeddedEmf = true;
    settings.RenderMode = 1;
    EXPECT_EQ(Tag(renderer.Render(settings)), Tag(PlayerKind::Wmf));
    EXPECT_EQ(renderer.log, (std::vector<std::string>{"extract", "wmf"}));
    EXPECT_FALSE(options.HadError);
  }
  // Not asked for, the escapes are not read.
  RenderOptions options(nullptr);
  // The bytes here are a usable EMF, so the missing "extract" entry can only come from
  // TryEmbeddedEmf not being set.
  EmbeddingWmfRenderer renderer(image, options, files.emf);
  EXPECT_EQ(Tag(renderer.Render(RenderSettings{})), Tag(PlayerKind::Wmf));
  EXPECT_EQ(renderer.log, (std::vector<std::string>{"wmf stop"}));
}

TEST(MetafileRendererTest, AWmfCarryingAnEmfRendersFromTheEmf) {
  // LibreOffice writes the drawing twice: as WMF records and as an EMF in the escapes.
  MemoryStream stream(ReadAllBytes(testing::CorpusDir() / "libreoffice-drawing.wmf"), false);
  const MetafileImage image(stream);
  // Extraction gets options of its own, so nothing it records there can reach the options of the
  // render below.
  RenderOptions extracting(nullptr);
  const auto bytes = EmbeddedEmfExtractor::Extract(image, extracting);
  ASSERT_TRUE(bytes);
  MemoryStream emfStream(*bytes, false);
  const MetafileImage inner(emfStream);
  ASSERT_NE(inner.Kind(), MetafileKind::WmfPlaceable);

  RenderSettings settings;
  settings.RenderMode = 1;
  settings.TryEmbeddedEmf = true;
  RenderOptions options(nullptr);
  auto fromEmf = MetafileRenderer::Create(image, options)->Render(settings);
  ASSERT_TRUE(fromEmf);
  // The EMF's drawing, scaled from the EMF's bounds onto the WMF's.
  ASSERT_TRUE(fromEmf->transform);
  const Rectangle& a = inner.Bounds();
  const Rectangle& b = image.Bounds();
  // The right and bottom edges of the EMF's bounds must land on those of the WMF's, within half a
  // unit. A wrong offset or a wrong scale would both move this corner.
  const PointF corner =
      fromEmf->transform->TransformPoint({static_cast<float>(a.x + a.width), static_cast<float>(a.y + a.height)});
  EXPECT_NEAR(corner.x, static_cast<float>(b.x + b.width), 0.5);
  EXPECT_NEAR(corner.y, static_cast<float>(b.y + b.height), 0.5);

  settings.TryEmbeddedEmf = false;
  RenderOptions wmfOptions(nullptr);
  auto fromWmf = MetafileRenderer::Create(image, wmfOptions)->Render(settings);
  ASSERT_TRUE(fromWmf);
  // Played from its own records the picture needs no fitting, so the transform found above belongs
  // to the embedded EMF path.
  EXPECT_TRUE(fromWmf->transform == nullptr || fromWmf->transform->IsIdentity());
}

TEST(MetafileRendererTest, ApplyTransformMapsTheBoundsOntoTheSize) {
  // Device bounds (10, 20, 201, 101) at 1 device pixel per 0.25 mm.
  const auto bytes = BuildEmf(testing::FieldsOfDeviceBounds(10, 20, 201, 101));
  MemoryStream stream(bytes, false);
  const MetafileImage image(stream);
  ASSERT_EQ(image.Bounds().x, 10);
  ASSERT_EQ(image.Bounds().width, 201);
  RenderOptions options(nullptr);
  auto renderer = MetafileRenderer::Create(image, options);

  imaging::GroupElement fresh;
  // The width doubles (402 / 201) and the height stays (101 / 101), so (10, 20) goes to (0, 0) and
  // (211, 121) to (402, 101).
  renderer->ApplyTransform(fresh, SizeF{402, 101});
  ASSERT_TRUE(fresh.transform);
  const auto expected = imaging::Matrix2D::FromRectToRect(RectangleF{10, 20, 201, 101}, RectangleF{0, 0, 402, 101});
  EXPECT_TRUE(fresh.transform->Equals(expected.get())) << fresh.transform->ToString().size();
  const PointF origin = fresh.transform->TransformPoint({10, 20});
  const PointF corner = fresh.transform->TransformPoint({211, 121});
  EXPECT_NEAR(origin.x, 0, 1e-3);
  EXPECT_NEAR(origin.y, 0, 1e-3);
  EXPECT_NEAR(corner.x, 402, 1e-3);
  EXPECT_NEAR(corner.y, 101, 1e-3);

  // An existing transform is applied first.
  imaging::GroupElement shifted;
  shifted.transform = std::make_unique<imaging::Matrix2D>();
  // The shift takes (0, 0) to (10, 20), the corner of the bounds, which the fitting then takes to
  // (0, 0). In the opposite order the point would go to (-20, -20) and end at (-10, 0), failing
  // the check on x.
  shifted.transform->Translate(10, 20, imaging::Matrix2D::kAppend);
  renderer->ApplyTransform(shifted, SizeF{402, 101});
  const PointF moved = shifted.transform->TransformPoint({0, 0});
  EXPECT_NEAR(moved.x, 0, 1e-3);
  EXPECT_NEAR(moved.y, 0, 1e-3);

  // A size without area is refused instead of scaling by zero or infinity.
  for (const SizeF size : {SizeF{0, 10}, SizeF{10, -1}, SizeF{NAN, 5}}) {
    imaging::GroupElement group;
    // NaN is among the sizes because it compares false with everything: a test such as width <= 0
    // would let it through.
    EXPECT_THROW(renderer->ApplyTransform(group, size), InvalidOperationException);
  }
}

TEST(MetafileRendererTest, FitToBoundsMapsTheInnerPictureOntoTheOuter) {
  Files files;
  MemoryStream emf(files.emf, false);
  MemoryStream wmf(files.wmf, false);
  const MetafileImage inner(emf);
  const MetafileImage outer(wmf);
  imaging::GroupElement group;
  // Checks the mapping by itself, with no playback involved, which allows a tighter tolerance than
  // the corpus drawing above.
  FitToBounds(group, inner, outer);
  const Rectangle& a = inner.Bounds();
  const Rectangle& b = outer.Bounds();
  const PointF corner =
      group.transform->TransformPoint({static_cast<float>(a.x + a.width), static_cast<float>(a.y + a.height)});
  EXPECT_NEAR(corner.x, static_cast<float>(b.x + b.width), 1e-2);
  EXPECT_NEAR(corner.y, static_cast<float>(b.y + b.height), 1e-2);
}

TEST(MetafileRendererTest, DefaultFontSourceGivesOneFontForEveryRequest) {
  const auto& source = DefaultFontSource::Instance();
  ASSERT_TRUE(source);
  EXPECT_EQ(source.get(), DefaultFontSource::Instance().get());
  const ResolvedFontRef a = source->FindFont(u"Times New Roman", 1);
  const ResolvedFontRef b = source->FindFont(u"No Such Family", 0);
  // Guards the access to unitsPerEm below. The equality then shows that neither the family nor the
  // style changes the font that is found.
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_GT(a->unitsPerEm, 0);
}

}  // namespace
}  // namespace torvi::metafile
