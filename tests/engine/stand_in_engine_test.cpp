// The stand-in engine as the system meets it: the built library in the default
// model folder, loaded with RTLD_NOW, called with the configuration text the system
// builds on the bundled samples.
#include <leptonica/allheaders.h>
#include <malloc.h>

#include <barrier>
#include <fstream>
#include <future>
#include <thread>

#include "engine_fixture.h"

namespace torvi::engine::testing {
namespace {

using nlohmann::json;

// Runs the built engine library through its recognition and rotation entry points and checks the
// JSON answers against the texts kept beside the sample images. One library handle serves the
// whole suite, so a model that a thread has loaded can carry over from one test to the next. Each
// test sends configuration text or a models root, an image path and that image's scrambled name;
// where rotation comes first, the direction it answers goes into the configuration for
// recognition. Images and model copies made by a test live in a scratch folder that is removed
// when the test ends.
class StandInEngine : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { engine_ = std::make_unique<EngineLibrary>(DefaultModelDir() / "native"); }
  static void TearDownTestSuite() { engine_.reset(); }

  void SetUp() override {
    // A fatal failure in SetUp skips the test body, so no test calls through a null entry point.
    // TearDown still runs, and remove_all does nothing when the folder was never made.
    ASSERT_TRUE(engine_->Loaded()) << dlerror();
    ASSERT_NE(engine_->Recognize(), nullptr);
    ASSERT_NE(engine_->Rotation(), nullptr);
    // create_directories returns true only when it made something, so this also proves that the
    // test starts without leftovers in its folder.
    ASSERT_TRUE(fs::create_directories(scratch_));
  }
  void TearDown() override { fs::remove_all(scratch_); }

  // The raw answer, or none for a null one.
  static std::optional<std::string> Recognize(const std::string& config, const fs::path& image,
                                              const std::string& name) {
    // The pointer stays the engine's and holds only until this thread's next call, so the text is
    // copied out here. Null becomes nullopt, which keeps a failed call apart from an answer
    // without regions.
    const char* answer = engine_->Recognize()(config.c_str(), image.c_str(), name.c_str());
    return answer ? std::optional<std::string>(answer) : std::nullopt;
  }
  // A null answer is recorded as a failure but does not stop the test: the caller gets a null
  // json, and its first at() throws, which GoogleTest reports as well.
  static json RecognizeSample(const fs::path& image, const std::string& direction = "0") {
    auto answer = Recognize(SystemConfig(ModelsRoot(), "en", direction), image, ScrambledName(image));
    EXPECT_TRUE(answer) << image;
    return answer ? json::parse(*answer) : json();
  }
  static std::optional<std::string> DetectRotation(const fs::path& modelsRoot, const fs::path& image) {
    const char* answer = engine_->Rotation()(modelsRoot.c_str(), image.c_str(), ScrambledName(image).c_str());
    return answer ? std::optional<std::string>(answer) : std::nullopt;
  }

  // Every pixel is 255, white in 8-bit grey, so neither entry finds any ink.
  fs::path WriteBlankPage() const {
    const fs::path path = scratch_ / "blank.png";
    Pix* page = pixCreate(600, 300, 8);
    pixSetAllArbitrary(page, 255);
    pixWrite(path.c_str(), page, IFF_PNG);
    pixDestroy(&page);
    return path;
  }

  // A model folder of its own, so a test can change its files.
  fs::path CopyOfModelsRoot() const {
    const fs::path root = scratch_ / "data";
    fs::copy(ModelsRoot(), root, fs::copy_options::recursive);
    return root;
  }

  static inline std::unique_ptr<EngineLibrary> engine_;
  // GoogleTest builds a new fixture for each test, so the name is worked out per test. The process
  // id keeps two runs of the binary at the same time apart.
  fs::path scratch_ = fs::temp_directory_path() / ("torvi_engine_test_" + std::to_string(::getpid()) + "_" +
                                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
};

// Empty lines are dropped so that the count can be compared with the number of regions: "a\n\nb\n"
// gives two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) lines.push_back(line);
  }
  return lines;
}

TEST_F(StandInEngine, AnswersOneRegionPerLineWithItsWordsAndTheirCharacters) {
  const json answer = RecognizeSample(SamplesDir() / "paragraph.png");
  const auto expected = Lines(ReadText(SamplesDir() / "paragraph.txt"));
  EXPECT_EQ(answer.at(contract::kAnswerStatusKey), "ok");
  const json& regions = answer.at(contract::kAnswerRegionsKey);
  // Fatal, because the loop below indexes expected by the number of regions.
  ASSERT_EQ(regions.size(), expected.size());
  EXPECT_EQ(answer.at(contract::kAnswerCountKey), regions.size());
  EXPECT_GE(answer.at(contract::kAnswerElapsedKey).get<double>(), 0.0);

  // Starting at -1 lets a first line with top 0 pass. The strict comparison then demands that
  // lines come from top to bottom, with no two sharing a top.
  int previousTop = -1;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i));
    const json& region = regions[i];
    const std::string text = DecodeBase64(region.at(contract::kRegionTextKey));
    EXPECT_GE(WordAccuracy(expected[i], text), 0.95) << text;
    const Corners line = ParseCorners(region.at(contract::kRegionPointsKey));
    EXPECT_GT(line.top, previousTop);
    previousTop = line.top;
    EXPECT_GT(line.right, line.left);
    EXPECT_LE(line.right, 1100);
    EXPECT_LE(line.bottom, 236);
    const double score = region.at(contract::kRegionScoreKey);
    EXPECT_GT(score, 0.5);
    EXPECT_LE(score, 1.0);

    // The words make up the line, and each word's characters make up the word.
    std::string joined;
    // The first word gets no space before it, so "a" and "b" join to "a b". The result must equal
    // the region's text exactly, while the sample text is only matched by accuracy, because here
    // both sides come from the same answer.
    for (const json& word : region.at(contract::kRegionGroupKey).at(contract::kGroupWordsKey)) {
      const std::string wordText = DecodeBase64(word.at(contract::kRegionTextKey));
      joined += (joined.empty() ? "" : " ") + wordText;
      const Corners wordBox = ParseCorners(word.at(contract::kRegionPointsKey));
      EXPECT_GE(wordBox.left, line.left);
      EXPECT_LE(wordBox.right, line.right);
      std::string spelled;
      for (const json& character : word.at(contract::kWordCharactersKey)) {
        spelled += DecodeBase64(character.at(contract::kRegionTextKey));
        // The box is not compared with the word's; at() throws, and so fails the test, when a
        // character carries no points.
        ParseCorners(character.at(contract::kRegionPointsKey));
      }
      EXPECT_EQ(spelled, wordText);
    }
    EXPECT_EQ(joined, text);
  }
}

TEST_F(StandInEngine, ReadsTheSamplePage) {
  const json answer = RecognizeSample(SamplesDir() / "page.png");
  EXPECT_GE(WordAccuracy(ReadText(SamplesDir() / "page.txt"), RegionTexts(answer)), 0.95);
}

fs::path LayoutPage(const std::string& file) { return fs::path(TORVI_SOURCE_DIR) / "tests/engine/data/layout" / file; }

// Pages made by tests/engine/data/make_layout_pages.sh are long enough to be read in
// strips, and come back as their whole page lays them out: a page whose lines share a
// narrow white channel with every line whole, a table row by row, and two columns one
// after the other. Each is read again after the rotation step, whose glance must keep
// it upright and whose decode recognition then reads.
TEST_F(StandInEngine, PagesInStripsReadAsTheWholePageLaysThemOut) {
  for (const std::string name : {"channel", "table", "two-columns"}) {
    const auto expected = Lines(ReadText(LayoutPage(name + ".txt")));
    const fs::path image = LayoutPage(name + ".png");
    // The first pass reads with direction "0", the second with whatever the rotation entry
    // answered. That direction is not compared here: a wrong one shows up as missing or misread
    // lines.
    for (const bool rotationFirst : {false, true}) {
      SCOPED_TRACE(name + (rotationFirst ? " after the rotation step" : ""));
      std::string direction = "0";
      if (rotationFirst) {
        const auto rotation = DetectRotation(ModelsRoot(), image);
        ASSERT_TRUE(rotation);
        direction = json::parse(*rotation).at(contract::kRotationDirectionKey);
      }
      const json answer = RecognizeSample(image, direction);
      const json& regions = answer.at(contract::kAnswerRegionsKey);
      ASSERT_EQ(regions.size(), expected.size()) << RegionTexts(answer);
      for (std::size_t i = 0; i < regions.size(); ++i) {
        const std::string text = DecodeBase64(regions[i].at(contract::kRegionTextKey));
        EXPECT_GE(WordAccuracy(expected[i], text), 0.9) << "line " << i << ": " << text;
      }
    }
  }
}

TEST_F(StandInEngine, RotationEntryTellsHowThePageIsTurned) {
  // The direction is the page's clockwise turn in degrees, written as text: the page turned right
  // answers "90", not the turn that would bring it back.
  const struct {
    const char* image;
    const char* direction;
  } rows[] = {
      {"paragraph.png", "0"},
      {"page.png", "0"},
      {"paragraph-upside-down.png", "180"},
      {"paragraph-turned-right.png", "90"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.image);
    const auto answer = DetectRotation(ModelsRoot(), SamplesDir() / row.image);
    ASSERT_TRUE(answer);
    const json rotation = json::parse(*answer);
    EXPECT_EQ(rotation.at(contract::kRotationStatusKey), "ok");
    EXPECT_EQ(rotation.at(contract::kRotationDirectionKey), row.direction);
    // The confidence is a JSON string holding a number, so it is fetched as a string and then
    // converted; a plain JSON number would throw here.
    EXPECT_GT(std::stod(rotation.at(contract::kRotationConfidenceKey).get<std::string>()), 0.0);
  }
}

// The sample page is long enough to be judged in strips (rows upright or upside down,
// columns when on its side), whose scores add up to the page's direction; recognition
// then reads the page the rotation step decoded, turned upright.
TEST_F(StandInEngine, TurnedPagesAreJudgedInStripsAndReadUpright) {
  fs::create_directories(scratch_);
  const std::string text = ReadText(SamplesDir() / "page.txt");
  for (const int turns : {1, 2, 3}) {
    SCOPED_TRACE(turns);
    const fs::path turned = scratch_ / ("page-" + std::to_string(turns) + ".png");
    Pix* page = pixRead((SamplesDir() / "page.png").c_str());
    // pixRotateOrth turns clockwise by quarter turns, so 3 turns must be answered as "270". For 1
    // to 3 turns it returns a new image, which is why both images are destroyed.
    Pix* rotated = pixRotateOrth(page, turns);
    pixWrite(turned.c_str(), rotated, IFF_PNG);
    pixDestroy(&rotated);
    pixDestroy(&page);
    const auto answer = DetectRotation(ModelsRoot(), turned);
    ASSERT_TRUE(answer);
    const std::string direction = json::parse(*answer).at(contract::kRotationDirectionKey);
    EXPECT_EQ(direction, std::to_string(turns * 90));
    // The expected text is that of the upright page, so this passes only when recognition turns
    // the page back by the direction it was given.
    EXPECT_GE(WordAccuracy(text, RegionTexts(RecognizeSample(turned, direction))), 0.95);
  }
}

TEST_F(StandInEngine, RecognitionHonoursTheDirection) {
  const std::string expected = ReadText(SamplesDir() / "paragraph.txt");
  // Recognition follows the configured direction and does not correct it: the upside-down page
  // read with "0" must come out mostly wrong. A direction that cannot be understood counts as
  // upright, so the upright paragraph still reads right.
  const struct {
    const char* image;
    const char* direction;
    bool readsRight;
  } rows[] = {
      {"paragraph-upside-down.png", "180", true},
      {"paragraph-turned-right.png", "90", true},
      {"paragraph-upside-down.png", "0", false},
      {"paragraph.png", "not a direction", true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.image) + " " + row.direction);
    const json answer = RecognizeSample(SamplesDir() / row.image, row.direction);
    const double accuracy = WordAccuracy(expected, RegionTexts(answer));
    if (row.readsRight) {
      EXPECT_GE(accuracy, 0.95);
    } else {
      EXPECT_LT(accuracy, 0.5);
    }
  }
}

TEST_F(StandInEngine, CharacterListLimitsTheAnswer) {
  const fs::path root = CopyOfModelsRoot();
  const fs::path list = root / "en" / contract::kCharListFileName;
  const fs::path image = SamplesDir() / "paragraph.png";
  const std::string expected = ReadText(SamplesDir() / "paragraph.txt");
  // Each call reads the list as it stands on disk at that moment. A failed call yields "(null)",
  // whose letters are outside the short list below, so it cannot pass for a limited answer.
  auto read = [&] {
    const auto answer = Recognize(SystemConfig(root), image, ScrambledName(image));
    return answer ? RegionTexts(json::parse(*answer)) : std::string("(null)");
  };
  std::ofstream(list, std::ios::trunc).close();
  EXPECT_GE(WordAccuracy(expected, read()), 0.95) << "an empty list limits nothing";
  // The temporary stream closes at the end of the statement, so the list is on disk before the
  // next read. That read runs on the same thread with the same models root, so the new list must
  // take effect even where the thread has kept its model.
  std::ofstream(list, std::ios::trunc) << "a\nd\nr\n";
  const std::string limited = read();
  EXPECT_EQ(limited.find_first_not_of("adr \n"), std::string::npos) << limited;
}

// A page without text is a success, unlike the cases in FailuresAnswerNull: recognition answers an
// empty region list with count 0, and rotation falls back to "0".
TEST_F(StandInEngine, BlankPageHasNoRegionsAndNoTurn) {
  const fs::path blank = WriteBlankPage();
  const json answer = RecognizeSample(blank);
  EXPECT_TRUE(answer.at(contract::kAnswerRegionsKey).empty());
  EXPECT_EQ(answer.at(contract::kAnswerCountKey), 0);
  const auto rotation = DetectRotation(ModelsRoot(), blank);
  ASSERT_TRUE(rotation);
  EXPECT_EQ(json::parse(*rotation).at(contract::kRotationDirectionKey), "0");
}

TEST_F(StandInEngine, FailuresAnswerNull) {
  const fs::path paragraph = SamplesDir() / "paragraph.png";
  // Plain text under a .png name, so the contents and not the extension must decide.
  const fs::path notImage = scratch_ / "words.png";
  fs::copy_file(SamplesDir() / "paragraph.txt", notImage);
  const fs::path truncated = scratch_ / "cut.png";
  {
    const std::string bytes = ReadText(paragraph);
    // The first half keeps the PNG signature and header but breaks off the image data, so checking
    // the header alone would not catch it.
    std::ofstream(truncated, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  // This root has the character list but no model, and the copy below has the model but no list,
  // so each row misses just one thing.
  const fs::path noModel = scratch_ / "nomodel";
  fs::create_directories(noModel / "en");
  fs::copy_file(ModelsRoot() / "en" / contract::kCharListFileName, noModel / "en" / contract::kCharListFileName);
  const fs::path noCharList = CopyOfModelsRoot();
  fs::remove(noCharList / "en" / contract::kCharListFileName);

  const std::string config = SystemConfig(ModelsRoot());
  const struct {
    const char* what;
    std::string config;
    fs::path image;
    std::string name;
  } rows[] = {
      {"missing image", config, scratch_ / "none.png", ScrambledName(scratch_ / "none.png")},
      {"not an image", config, notImage, ScrambledName(notImage)},
      {"truncated image", config, truncated, ScrambledName(truncated)},
      {"name of another file", config, paragraph, ScrambledName("page.png")},
      {"name not scrambled", config, paragraph, "paragraph.png"},
      {"model folder missing", SystemConfig(ModelsRoot(), "xx"), paragraph, ScrambledName(paragraph)},
      {"no language model", SystemConfig(noModel), paragraph, ScrambledName(paragraph)},
      {"character list missing", SystemConfig(noCharList), paragraph, ScrambledName(paragraph)},
      {"no model line", "language english\nimage_direction 0", paragraph, ScrambledName(paragraph)},
  };
  for (const auto& row : rows) {
    EXPECT_FALSE(Recognize(row.config, row.image, row.name)) << row.what;
  }

  const std::string name = ScrambledName(paragraph);
  // Null arguments go straight to the entry points, because the helpers take strings and paths and
  // cannot pass a null.
  EXPECT_EQ(engine_->Recognize()(nullptr, paragraph.c_str(), name.c_str()), nullptr);
  EXPECT_EQ(engine_->Recognize()(config.c_str(), nullptr, name.c_str()), nullptr);
  EXPECT_EQ(engine_->Recognize()(config.c_str(), paragraph.c_str(), nullptr), nullptr);
  EXPECT_EQ(engine_->Rotation()(nullptr, paragraph.c_str(), name.c_str()), nullptr);
  EXPECT_FALSE(DetectRotation(noModel, paragraph)) << "models root without the orientation model";
  EXPECT_FALSE(DetectRotation(ModelsRoot(), notImage));
}

TEST_F(StandInEngine, AnswerStaysValidUntilTheSameThreadCallsAgain) {
  const fs::path image = SamplesDir() / "paragraph.png";
  const std::string name = ScrambledName(image);
  // Calls the entry directly and keeps its raw pointer; the helper would hand back a copy, and the
  // test would prove nothing about the engine's buffer.
  const char* first = engine_->Rotation()(ModelsRoot().c_str(), image.c_str(), name.c_str());
  ASSERT_NE(first, nullptr);
  const std::string copy = first;
  std::thread([&] {
    // The other thread asks about a page turned by 180, so its answer differs from the first. A
    // buffer shared between threads would then show changed text, which the same image could hide.
    const fs::path other = SamplesDir() / "paragraph-upside-down.png";
    EXPECT_NE(engine_->Rotation()(ModelsRoot().c_str(), other.c_str(), ScrambledName(other).c_str()), nullptr);
  }).join();
  EXPECT_EQ(std::string(first), copy);
}

TEST_F(StandInEngine, KeepsEachThreadsModelBetweenCalls) {
  const fs::path root = CopyOfModelsRoot();
  const fs::path image = SamplesDir() / "paragraph.png";
  const std::string config = SystemConfig(root);
  const std::string name = ScrambledName(image);
  // The two promises fix the order: the caller reads, this thread empties the model file, then the
  // caller reads again. The caller waits in between instead of ending, since what it keeps must
  // belong to a live thread.
  std::promise<bool> firstRead;
  std::promise<void> modelSpoiled;
  bool secondRead = false;
  std::thread caller([&] {
    firstRead.set_value(Recognize(config, image, name).has_value());
    modelSpoiled.get_future().wait();
    secondRead = Recognize(config, image, name).has_value();
  });
  EXPECT_TRUE(firstRead.get_future().get());
  // From now on, loading the model fails: only a thread that kept it can still read.
  std::ofstream(root / "en" / "eng.traineddata", std::ios::trunc).close();
  modelSpoiled.set_value();
  caller.join();
  EXPECT_TRUE(secondRead) << "the thread loaded its model again";
  // Starts as true, so the check below holds only if the new thread ran and its read failed.
  bool freshRead = true;
  std::thread([&] { freshRead = Recognize(config, image, name).has_value(); }).join();
  EXPECT_FALSE(freshRead) << "a new thread used another thread's model";
}

TEST_F(StandInEngine, RepeatedCallsKeepTheHeapFlat) {
  const fs::path image = SamplesDir() / "paragraph.png";
  const std::string config = SystemConfig(ModelsRoot());
  const std::string name = ScrambledName(image);
  // ASSERT_TRUE returns from the lambda alone: a failed call is recorded, and the rounds go on.
  auto call = [&] {
    ASSERT_TRUE(Recognize(config, image, name));
    ASSERT_TRUE(DetectRotation(ModelsRoot(), image));
  };
  call();  // loads the models and sizes the answer buffer
  // uordblks counts bytes in allocations still in use, so memory that was freed but kept by malloc
  // for reuse does not look like growth.
  const std::size_t before = mallinfo2().uordblks;
  // The limit of 256 << 10 is 262144 bytes, so five rounds may leave about 52 KB each.
  for (int i = 0; i < 5; ++i) call();
  const std::size_t after = mallinfo2().uordblks;
  // The sanitizer build has its own allocator (mallinfo2 sees none of it); its leak
  // checker covers the same ground there.
  EXPECT_LT(after, before + (std::size_t{256} << 10)) << before << " -> " << after;
}

// Linux lists one entry per live thread in this folder, and directory_iterator leaves out "." and
// "..".
std::size_t ThreadCount() {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()));
}

TEST_F(StandInEngine, ParallelCallersReadRightWithoutOversubscribingTheCores) {
  constexpr std::size_t kCallers = 4;
  // hardware_concurrency may return 0 when the number is unknown, hence the floor of 1.
  const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
  const fs::path images[] = {SamplesDir() / "page.png", SamplesDir() / "paragraph.png"};
  const std::string texts[] = {ReadText(SamplesDir() / "page.txt"), ReadText(SamplesDir() / "paragraph.txt")};
  const std::size_t threadsBefore = ThreadCount();
  // Only the callers meet at start, so their engine calls begin together. The other two barriers
  // also count this thread, hence 4 + 1: done holds until every call has returned, and leave keeps
  // the callers alive while their threads are counted.
  std::barrier start(kCallers), done(kCallers + 1), leave(kCallers + 1);
  double accuracy[kCallers] = {};
  std::vector<std::thread> callers;
  for (std::size_t i = 0; i < kCallers; ++i) {
    // i is captured by value because the loop goes on changing it. Callers 0 and 2 read the page,
    // 1 and 3 the paragraph.
    callers.emplace_back([&, i] {
      const fs::path& image = images[i % 2];
      start.arrive_and_wait();
      const auto answer = Recognize(SystemConfig(ModelsRoot()), image, ScrambledName(image));
      // A null answer scores 0.0 instead of ending the thread, because a caller that missed the
      // barriers would leave this test waiting forever. Each caller writes only its own slot,
      // which is read after the joins.
      accuracy[i] = answer ? WordAccuracy(texts[i % 2], RegionTexts(json::parse(*answer))) : 0.0;
      done.arrive_and_wait();
      leave.arrive_and_wait();
    });
  }
  done.arrive_and_wait();
  // OpenMP keeps each caller's workers until the caller ends, so the threads alive
  // now are every worker the parallel calls started.
  const std::size_t workers = ThreadCount() - threadsBefore - kCallers;
  leave.arrive_and_wait();
  for (auto& caller : callers) caller.join();
  for (std::size_t i = 0; i < kCallers; ++i) EXPECT_GE(accuracy[i], 0.95) << "caller " << i;
  // On 8 cores the 4 callers may have 4 workers between them; on 2 cores the limit is the 4
  // callers themselves, so no worker may start.
  EXPECT_LE(workers + kCallers, std::max(cores, kCallers)) << workers << " workers on " << cores << " cores";
}

}  // namespace
}  // namespace torvi::engine::testing
