// The font-folder listing and the file source over a folder fixture with the things a
// real font folder may hold besides fonts.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "fonts/sources/system_font_folders.h"

namespace torvi::fonts {
namespace {

namespace fs = std::filesystem;

class FontFolderFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("torvi-font-folders-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    fs::create_directories(root_ / "sub" / "deeper");
    fs::create_directories(root_ / "other");
    for (auto p : {root_ / "A.ttf", root_ / "a.ttf", root_ / "sub" / "b.otf", root_ / "sub" / "deeper" / "c.ttc",
                   root_ / "other" / "d.ttf"})
      std::ofstream(p) << "font";
    fs::create_directory_symlink(root_, root_ / "sub" / "loop");            // back to the top
    fs::create_directory_symlink(root_ / "other", root_ / "sub" / "link");  // a folder reached twice
    fs::create_symlink(root_ / "missing.ttf", root_ / "broken.ttf");
    fs::create_symlink(root_ / "A.ttf", root_ / "z-link.ttf");
    ASSERT_EQ(::mkfifo((root_ / "pipe.ttf").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<std::string> Listed(const std::vector<std::string>& folders) {
    std::vector<std::string> names;
    for (const auto& source : SystemFontFolders::ListFolders(folders)) {
      const auto* file = dynamic_cast<const FontFileSource*>(source.get());
      names.push_back(file->Path().lexically_relative(root_).string());
    }
    return names;
  }

  fs::path root_;
};

TEST_F(FontFolderFixture, ListsEveryRegularFileOnceWithoutLoopingOrOpeningSpecialFiles) {
  // Two names differing in case are two files here; the FIFO and the broken link are
  // left out, and neither link loop nor the twice-reached folder repeats anything.
  const std::vector<std::string> expected = {"A.ttf",       "a.ttf",     "z-link.ttf",
                                             "other/d.ttf", "sub/b.otf", "sub/deeper/c.ttc"};
  EXPECT_EQ(Listed({root_.string()}), expected);
  // A folder listed twice, or listed beside its own sub-folder, gives each path once.
  EXPECT_EQ(Listed({root_.string(), "", (root_ / "nowhere").string(), root_.string()}), expected);
}

TEST_F(FontFolderFixture, FileSourceReportsLengthAndRefusesWhatIsNotAFile) {
  FontFileSource font(root_ / "A.ttf");
  EXPECT_TRUE(font.Exists());
  EXPECT_EQ(font.GetLength(), 4);
  EXPECT_EQ(font.ReadAll(), (std::vector<std::uint8_t>{'f', 'o', 'n', 't'}));
  EXPECT_THROW(font.ReadAll(3), InvalidOperationException);

  for (const char* name : {"missing.ttf", "broken.ttf", "pipe.ttf"}) {
    FontFileSource other(root_ / name);
    EXPECT_FALSE(other.Exists()) << name;
    EXPECT_EQ(other.GetLength(), 0) << name;
    EXPECT_ANY_THROW(other.OpenStream()) << name;
  }
  EXPECT_FALSE(FontFileSource("").Exists());
}

TEST(FontFoldersTest, LinuxFoldersStartWithTheUserFolderWhenHomeIsSet) {
  const char* saved = std::getenv("HOME");
  const std::string home = saved ? saved : "";
  ::setenv("HOME", "/home/someone", 1);
  auto folders = FontFolders::GetLinuxFolders();
  ASSERT_EQ(folders.size(), 8u);
  EXPECT_EQ(folders[0], "/home/someone/.local/share/fonts");
  EXPECT_EQ(folders[1], "/usr/share/fonts");
  ::setenv("HOME", "", 1);
  folders = FontFolders::GetLinuxFolders();
  ASSERT_EQ(folders.size(), 8u);
  EXPECT_EQ(folders[0], "");
  EXPECT_EQ(folders[1], "/usr/share/fonts");
  if (saved) {
    ::setenv("HOME", home.c_str(), 1);
  } else {
    ::unsetenv("HOME");
  }
  EXPECT_EQ(SystemFontFolders::GetFolders().size(), 8u);
}

TEST(FontPathSetTest, CaseMattersOnlyWhereTheFileSystemIgnoresIt) {
  FontPathSet exact(false);
  exact.Put("/f/Font.ttf");
  exact.Put("/f/font.ttf");
  exact.Put("/f/Font.ttf");
  EXPECT_EQ(exact.Paths().size(), 2u);
  FontPathSet folded(true);
  folded.Put("C:/Windows/Fonts/ARIAL.TTF");
  folded.Put("c:/windows/fonts/arial.ttf");
  ASSERT_EQ(folded.Paths().size(), 1u);
  EXPECT_EQ(folded.Paths()[0], "C:/Windows/Fonts/ARIAL.TTF");
}

}  // namespace
}  // namespace torvi::fonts
