/*
 * Exercises the stream classes through their public calls: memory streams that grow or keep their
 * size, the guard that restores a position, files on disk and the shared null stream. Short byte
 * lists serve as both input and expected content. The memory tests keep one stream through a whole
 * test, so many expectations depend on the position that earlier calls left behind. The file tests
 * work in a folder that the fixture creates before a test and deletes after it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "foundation/io/stream.h"

namespace torvi {
namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

TEST(MemoryStreamTest, GrowableStreamWritesPastItsEnd) {
  MemoryStream stream;
  stream.Write(Bytes({1, 2, 3}));
  stream.SetPosition(5);
  // Moving past the end was legal; the byte written at 5 leaves offsets 3 and 4 as zeros and makes
  // the length 6.
  stream.WriteByte(9);
  EXPECT_EQ(stream.Length(), 6);
  EXPECT_EQ(stream.ToArray(), Bytes({1, 2, 3, 0, 0, 9}));
  stream.SetPosition(1);
  std::uint8_t buffer[10] = {};
  EXPECT_EQ(stream.Read(buffer), 5u);  // a short read reports what it read
  EXPECT_EQ(buffer[0], 2);
  EXPECT_EQ(stream.ReadByte(), -1);
}

TEST(StreamPositionGuardTest, PutsTheStreamBackHoweverTheScopeEnds) {
  MemoryStream stream(Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  stream.SetPosition(3);
  {
    const StreamPositionGuard back(stream);
    EXPECT_EQ(back.Position(), 3);
    stream.SetPosition(7);
  }
  EXPECT_EQ(stream.Position(), 3);
  // The exception leaves the scope with the position at 9; unwinding destroys the guard before the
  // handler runs, so the position is 3 again.
  try {
    const StreamPositionGuard back(stream);
    stream.SetPosition(9);
    throw IOException("read failed");
  } catch (const IOException&) {}
  EXPECT_EQ(stream.Position(), 3);
  // A stream closed meanwhile has nowhere to go back to; the guard adds no failure.
  EXPECT_NO_THROW({
    const StreamPositionGuard back(stream);
    stream.Close();
  });
}

TEST(MemoryStreamTest, FixedSizeStreamWritesWithinButNeverGrows) {
  MemoryStream stream(Bytes({1, 2, 3}));
  stream.Write(Bytes({7, 8}));
  EXPECT_EQ(stream.ToArray(), Bytes({7, 8, 3}));
  // The write before left the position at 2, so two more bytes would end at 4, one past the fixed
  // length of 3.
  EXPECT_THROW(stream.Write(Bytes({5, 5})), NotSupportedException);
  EXPECT_THROW(stream.SetLength(4), NotSupportedException);
  EXPECT_EQ(stream.Length(), 3);
}

TEST(MemoryStreamTest, SeekRules) {
  MemoryStream stream(Bytes({1, 2, 3, 4}));
  struct Row {
    std::int64_t offset;
    SeekOrigin origin;
    std::int64_t expected;
  };
  // The rows run in order on one stream: 1 from Current counts from the 2 that the first row left.
  // The last row lands at 4 + 10 = 14, as seeking past the end is allowed.
  for (Row row : {Row{2, SeekOrigin::Begin, 2}, Row{1, SeekOrigin::Current, 3}, Row{-1, SeekOrigin::End, 3},
                  Row{10, SeekOrigin::End, 14}}) {
    EXPECT_EQ(stream.Seek(row.offset, row.origin), row.expected);
  }
  EXPECT_THROW(stream.Seek(-1, SeekOrigin::Begin), IOException);
  // Length 4 plus INT64_MAX does not fit in 64 bits, so the sum must be refused rather than wrap.
  EXPECT_THROW(stream.Seek(INT64_MAX, SeekOrigin::End), IOException);
  EXPECT_EQ(stream.Read(std::span<std::uint8_t>()), 0u);
}

TEST(MemoryStreamTest, ClosedStreamRefusesEverything) {
  MemoryStream stream(Bytes({1}));
  stream.Close();
  stream.Close();
  EXPECT_FALSE(stream.CanRead());
  EXPECT_FALSE(stream.CanSeek());
  EXPECT_FALSE(stream.CanWrite());
  EXPECT_THROW(stream.Length(), ObjectDisposedException);
  EXPECT_THROW(stream.ReadByte(), ObjectDisposedException);
}

class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps tests of this fixture out of each other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("torvi-stream-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(FileStreamTest, OpenOrCreateNeitherTruncatesNorFailsOnMissingFile) {
  const auto path = dir_ / "a.bin";
  {
    FileStream file(path, FileMode::OpenOrCreate, FileAccess::ReadWrite);
    EXPECT_EQ(file.Length(), 0);
    file.Write(Bytes({1, 2, 3, 4}));
  }
  {
    FileStream file(path, FileMode::OpenOrCreate, FileAccess::ReadWrite);
    EXPECT_EQ(file.Length(), 4);
    // The reopened file starts at position 0, so this replaces the 1 and leaves 2, 3, 4 in place.
    file.Write(Bytes({9}));
  }
  EXPECT_EQ(ReadAllBytes(path), Bytes({9, 2, 3, 4}));
  {
    FileStream file(path, FileMode::Create, FileAccess::Write);  // Create truncates
    file.Write(Bytes({5}));
  }
  EXPECT_EQ(ReadAllBytes(path), Bytes({5}));
}

TEST_F(FileStreamTest, MissingFilesAndFoldersHaveTheirOwnErrors) {
  EXPECT_THROW(FileStream(dir_ / "none.bin", FileMode::Open, FileAccess::Read), FileNotFoundException);
  // OpenOrCreate may create the file but not the folder above it.
  EXPECT_THROW(FileStream(dir_ / "no" / "x.bin", FileMode::OpenOrCreate, FileAccess::ReadWrite),
               DirectoryNotFoundException);
  EXPECT_THROW(FileStream(dir_, FileMode::Open, FileAccess::Read), IOException);
}

TEST(NullStreamTest, ReadsNothingAndIsShared) {
  auto a = NullStream::Instance();
  EXPECT_EQ(a, NullStream::Instance());
  a->Write(Bytes({1, 2}));
  EXPECT_EQ(a->ReadByte(), -1);
  // Other holders share this instance, so closing it must not disable it.
  a->Close();
  EXPECT_TRUE(a->CanRead());
}

}  // namespace
}  // namespace torvi
