/*
 * Drives the stream exports through handles and an error slot, the way a caller of the C interface
 * does. The slot stays null while calls succeed and points to a text after a failure; TakeError
 * asserts that failure, copies the text and resets the slot, so it has to follow an expected
 * failure before a later null check means anything. Tests that need files get a temporary
 * directory named after the running test, made on first use. TearDown first lets the library free
 * what it handed out and then removes that directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "export/handle_table.h"
#include "foundation/io/stream.h"
#include "torvi/torvi.h"

namespace {

// Returns a copy, because the slots may lie off an 8-byte boundary, where a reference to one would
// be invalid.
std::uintptr_t SlotOf(const TorviIntPtrArray& list, int k) { return list.slots[k]; }

class StreamExportsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Torvi_FreeAllAllocated();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  // Asserts the call failed and returns its error text.
  std::string TakeError() {
    // EXPECT is used because ASSERT works only in functions returning void. The test therefore
    // goes on after a null slot, and the next line must guard against building a string from null.
    EXPECT_NE(error_, nullptr);
    std::string text = error_ ? error_ : "";
    error_ = nullptr;
    return text;
  }
  std::filesystem::path Dir() {
    if (dir_.empty()) {
      dir_ = std::filesystem::temp_directory_path() /
             ("torvi-streams-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
      std::filesystem::create_directories(dir_);
    }
    return dir_;
  }
  // The vector is gone once the call is over, so the stream must own a copy of the bytes. An empty
  // vector may pass a null pointer, which the export accepts together with count 0.
  TorviHandle FromBytes(std::vector<std::uint8_t> bytes) {
    return Stream_CreateByBytes(bytes.data(), static_cast<int32_t>(bytes.size()), &error_);
  }
  char* error_ = nullptr;
  std::filesystem::path dir_;
};

TEST_F(StreamExportsTest, ReadByteWalksTheCopyAndEndsWithMinusOne) {
  std::vector<std::uint8_t> bytes = {1, 2, 3};
  TorviHandle s = Torvi_CreateStream(bytes.data(), 3);
  bytes[0] = 9;  // the stream holds its own copy
  std::vector<int32_t> seen;
  // Four reads over three bytes: the last one returns -1, a value no byte can have, and reaching
  // the end is not an error.
  for (int i = 0; i < 4; ++i) seen.push_back(Stream_ReadByte(s, &error_));
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, -1}));
  EXPECT_EQ(error_, nullptr);
}

TEST_F(StreamExportsTest, FixedStreamsDoNotGrowAndGrowableOnesDo) {
  TorviHandle fixed = FromBytes({1});
  // Position 1 is the end of this one-byte stream, so the write could succeed only by growing it.
  Stream_set_Position(fixed, 1, &error_);
  Stream_WriteByte(fixed, 5, &error_);
  EXPECT_FALSE(TakeError().empty());
  TorviHandle growable = Stream_Create(&error_);
  Stream_WriteByte(growable, 5, &error_);
  EXPECT_EQ(Stream_get_Length(growable, &error_), 1);
  EXPECT_EQ(error_, nullptr);
}

TEST_F(StreamExportsTest, SaveAndToArrayOfEmptyAndFullStreams) {
  TorviHandle empty = FromBytes({});
  EXPECT_EQ(Stream_get_Length(empty, &error_), 0);
  // For an empty stream Save returns no buffer, while ToArray below returns an address with count
  // 0.
  TorviIntPtrArray saved = Stream_Save(empty, &error_);
  EXPECT_EQ(saved.count, 0);
  EXPECT_EQ(SlotOf(saved, 0), 0u);
  TorviIntPtrArray array = Stream_ToArray(empty, &error_);
  EXPECT_EQ(array.count, 0);
  EXPECT_NE(SlotOf(array, 0), 0u);  // a recorded zero-length buffer

  TorviHandle full = FromBytes({4, 5, 6});
  // Starting at position 1 shows that Save returns the whole content and not just the rest: three
  // bytes, with 6 at index 2. The calls also differ in where they leave the stream, Save at the
  // end (3) and ToArray at the start (0).
  Stream_set_Position(full, 1, &error_);
  TorviIntPtrArray content = Stream_Save(full, &error_);
  ASSERT_EQ(content.count, 3);
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(SlotOf(content, 0))[2], 6);
  EXPECT_EQ(Stream_get_Position(full, &error_), 3);
  Stream_ToArray(full, &error_);
  EXPECT_EQ(Stream_get_Position(full, &error_), 0);
  EXPECT_EQ(error_, nullptr);
}

TEST_F(StreamExportsTest, SaveToFileReplacesTheOldContent) {
  const auto path = Dir() / "out.bin";
  {
    // The inner scope closes this writer before the export opens the same path.
    torvi::FileStream file(path, torvi::FileMode::Create, torvi::FileAccess::Write);
    // Ten old bytes against two new ones: a save that did not truncate would leave eight sevens
    // after the 1 and the 2.
    std::vector<std::uint8_t> ten(10, 7);
    file.Write(ten);
  }
  TorviHandle s = FromBytes({1, 2});
  Stream_SaveToFile(s, path.wstring().c_str(), &error_);
  EXPECT_EQ(error_, nullptr);
  EXPECT_EQ(torvi::ReadAllBytes(path), (std::vector<std::uint8_t>{1, 2}));
}

TEST_F(StreamExportsTest, FileStreamsCreateMissingFiles) {
  const auto path = Dir() / "new.bin";
  TorviHandle s = Stream_CreateByFile(path.wstring().c_str(), &error_);
  ASSERT_NE(s, 0u);
  EXPECT_EQ(Stream_get_Length(s, &error_), 0);
  Stream_WriteByte(s, 42, &error_);
  // The stream is closed before the file is read back, so the written byte has reached the file by
  // then.
  Stream_Close(s, &error_);
  EXPECT_EQ(torvi::ReadAllBytes(path), (std::vector<std::uint8_t>{42}));
  // A missing file is created, but missing directories above it are not: the call returns handle 0
  // and fills the slot.
  EXPECT_EQ(Stream_CreateByFile((Dir() / "no/such/dir/x").wstring().c_str(), &error_), 0u);
  EXPECT_FALSE(TakeError().empty());
}

TEST_F(StreamExportsTest, ClosedStreamsFailExceptForTheirCapabilities) {
  TorviHandle s = FromBytes({1, 2});
  Stream_Dispose(s, &error_);
  // A second Dispose is accepted and leaves the slot null.
  Stream_Dispose(s, &error_);
  EXPECT_EQ(error_, nullptr);
  EXPECT_EQ(Stream_get_CanRead(s, &error_), 0);
  EXPECT_EQ(error_, nullptr);
  // Length returns 0 for a closed stream just as for an empty one, so only the slot tells them
  // apart. CanRead, in contrast, answers 0 without an error.
  EXPECT_EQ(Stream_get_Length(s, &error_), 0);
  EXPECT_FALSE(TakeError().empty());
}

TEST_F(StreamExportsTest, NullStreamAndTimeouts) {
  TorviHandle n = Stream_Null(0, &error_);
  ASSERT_NE(n, 0u);
  // Two calls give different handles, so comparing handles does not recognise a null stream.
  EXPECT_NE(Stream_Null(0, &error_), n);
  EXPECT_EQ(Stream_get_Length(n, &error_), 0);
  EXPECT_EQ(Stream_ReadByte(n, &error_), -1);
  EXPECT_EQ(Stream_get_CanTimeout(n, &error_), 0);
  EXPECT_EQ(error_, nullptr);
  Stream_get_ReadTimeout(n, &error_);
  EXPECT_FALSE(TakeError().empty());
  TorviHandle color = Torvi_CreateColor(1, 2, 3, 4);
  // Handle 0 is accepted as first argument, but a handle to an object of another type is refused.
  EXPECT_EQ(Stream_Null(color, &error_), 0u);  // not a stream
  EXPECT_EQ(TakeError(), "Arg_InvalidCastException:");
}

TEST_F(StreamExportsTest, BadCountsAndPointers) {
  std::uint8_t byte = 1;
  struct Row {
    const std::uint8_t* data;
    int32_t count;
    bool ok;
  };
  // A null pointer is an error only when the count asks for bytes. Torvi_CreateStream takes no
  // error slot, so handle 0 is its only sign of failure.
  for (Row row : {Row{&byte, -1, false}, Row{nullptr, 4, false}, Row{nullptr, 0, true}, Row{&byte, 1, true}}) {
    TorviHandle s = Stream_CreateByBytes(row.data, row.count, &error_);
    EXPECT_EQ(s != 0, row.ok) << row.count;
    // Empties the slot, so the next row cannot mistake this failure for its own.
    if (!row.ok) TakeError();
    EXPECT_EQ(Torvi_CreateStream(row.data, row.count) != 0, row.ok) << row.count;
  }
}

TEST_F(StreamExportsTest, CopiesAndCompletedTasks) {
  TorviHandle src = FromBytes({1, 2, 3, 4, 5});
  TorviHandle dst = Stream_Create(&error_);
  // Origin 0 counts from the start, so bytes 3, 4 and 5 are left to copy. The 2 passed to the copy
  // does not limit the total: dst ends up with length 3.
  Stream_Seek(src, 2, 0, &error_);
  Stream_CopyToDB(src, dst, 2, &error_);
  EXPECT_EQ(Stream_get_Length(dst, &error_), 3);
  // src already stands at its end here, so there is nothing left to copy, yet a task handle still
  // comes back.
  TorviHandle task = Stream_CopyToAsyncD(src, dst, &error_);
  EXPECT_NE(task, 0u);
  TorviHandle flushed = Stream_FlushAsyncC(dst, 0, &error_);
  EXPECT_NE(flushed, 0u);
  EXPECT_EQ(error_, nullptr);
  // Three bad arguments in turn: a copy size of 0, a seek origin of 7 and EndRead without a result
  // object. Taking the error between them lets each failure show by itself.
  Stream_CopyToDB(src, dst, 0, &error_);
  EXPECT_FALSE(TakeError().empty());
  Stream_Seek(src, 0, 7, &error_);
  EXPECT_FALSE(TakeError().empty());
  Stream_EndRead(src, 0, &error_);
  EXPECT_FALSE(TakeError().empty());
}

// Every operation on an open stream, then the same on the closed stream: all but the
// capability getters fail, flushes included.
TEST_F(StreamExportsTest, EveryOperationWorksOpenAndFailsClosed) {
  TorviHandle s = Stream_Create(&error_);
  TorviHandle other = Stream_Create(&error_);
  struct Op {
    const char* name;
    std::function<void(TorviHandle)> call;
  };
  // The stream is the only parameter, so one list serves both the open and the closed pass.
  // SetLength gives s the four bytes that are checked after the first loop; the copies only read
  // from s.
  const std::vector<Op> ops = {
      {"SetLength", [&](TorviHandle h) { Stream_SetLength(h, 4, &error_); }},
      {"Flush", [&](TorviHandle h) { Stream_Flush(h, &error_); }},
      {"FlushAsync", [&](TorviHandle h) { Stream_FlushAsync(h, &error_); }},
      {"FlushAsyncC", [&](TorviHandle h) { Stream_FlushAsyncC(h, 0, &error_); }},
      {"CopyTo", [&](TorviHandle h) { Stream_CopyTo(h, other, &error_); }},
      {"CopyToAsync", [&](TorviHandle h) { Stream_CopyToAsync(h, other, 16, 0, &error_); }},
      {"CopyToAsyncDB", [&](TorviHandle h) { Stream_CopyToAsyncDB(h, other, 16, &error_); }},
  };
  for (const Op& op : ops) {
    op.call(s);
    EXPECT_EQ(error_, nullptr) << op.name << " on an open stream: " << (error_ ? error_ : "");
    error_ = nullptr;
  }
  EXPECT_EQ(Stream_get_Length(s, &error_), 4);
  EXPECT_EQ(Stream_get_CanSeek(s, &error_), 1);
  EXPECT_EQ(Stream_get_CanWrite(s, &error_), 1);
  EXPECT_EQ(error_, nullptr);
  // A memory stream has no time-outs: reading or setting them fails.
  for (const auto& timeout : std::vector<std::function<void()>>{
           [&] { Stream_get_ReadTimeout(s, &error_); }, [&] { Stream_set_ReadTimeout(s, 10, &error_); },
           [&] { Stream_get_WriteTimeout(s, &error_); }, [&] { Stream_set_WriteTimeout(s, 10, &error_); }}) {
    timeout();
    EXPECT_NE(TakeError().find("Timeouts are not supported"), std::string::npos);
  }

  // Only s is closed. other stays open, so the failures of the copies below come from their
  // source.
  Stream_Close(s, &error_);
  for (const Op& op : ops) {
    op.call(s);
    const std::string text = TakeError();
    EXPECT_NE(text.find("closed"), std::string::npos) << op.name << " on a closed stream: " << text;
  }
  EXPECT_EQ(Stream_get_CanSeek(s, &error_), 0);
  EXPECT_EQ(Stream_get_CanWrite(s, &error_), 0);
  EXPECT_EQ(error_, nullptr);
}

// A file stream shares its file for reading only: a second writer is refused until the
// first one closes, while readers may open it meanwhile.
TEST_F(StreamExportsTest, FileStreamsShareTheirFileForReadingOnly) {
  const auto path = (Dir() / "shared.bin").wstring();
  TorviHandle first = Stream_CreateByFile(path.c_str(), &error_);
  ASSERT_NE(first, 0u);
  Stream_WriteByte(first, 7, &error_);
  // The export opens for writing, so a second open is refused even inside one process, whatever
  // the message says about another one.
  EXPECT_EQ(Stream_CreateByFile(path.c_str(), &error_), 0u);
  EXPECT_NE(TakeError().find("being used by another process"), std::string::npos);
  // This reader is a temporary that closes at the end of the statement, so it cannot stand in the
  // way of the second writer.
  EXPECT_NO_THROW(torvi::FileStream(Dir() / "shared.bin", torvi::FileMode::Open, torvi::FileAccess::Read));
  Stream_Close(first, &error_);
  TorviHandle second = Stream_CreateByFile(path.c_str(), &error_);
  EXPECT_NE(second, 0u);
  // Opening an existing file neither truncates it nor moves to its end, so the 7 written through
  // first is read back.
  EXPECT_EQ(Stream_ReadByte(second, &error_), 7);
  EXPECT_EQ(error_, nullptr);
}

}  // namespace
