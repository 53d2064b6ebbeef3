#include "platform/streams/binary_io.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <numeric>
#include <vector>

#include "support/scratch_dir.h"

namespace ulmar {
namespace {

using testing::ScratchDir;

std::string Hex(std::span<const uint8_t> bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string s;
  for (uint8_t b : bytes) {
    if (!s.empty()) s += ' ';
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

TEST(ByteOrder, KnownPatternsBothWays) {
  uint8_t b[8];
  StoreLE<int16_t>(b, -2);
  EXPECT_EQ(Hex({b, 2}), "FE FF");
  StoreBE<int16_t>(b, -2);
  EXPECT_EQ(Hex({b, 2}), "FF FE");
  StoreLE<uint32_t>(b, 0x12345678u);
  EXPECT_EQ(Hex({b, 4}), "78 56 34 12");
  StoreBE<uint32_t>(b, 0x12345678u);
  EXPECT_EQ(Hex({b, 4}), "12 34 56 78");
  StoreBE<double>(b, 1.0);
  EXPECT_EQ(Hex({b, 8}), "3F F0 00 00 00 00 00 00");
  StoreLE<double>(b, -2.0);
  EXPECT_EQ(Hex({b, 8}), "00 00 00 00 00 00 00 C0");
  StoreLE<float>(b, 1.5f);
  EXPECT_EQ(Hex({b, 4}), "00 00 C0 3F");

  const uint8_t shp[] = {0x00, 0x00, 0x27, 0x0A};  // a shapefile's big-endian file code
  EXPECT_EQ(LoadBE<int32_t>(shp), 9994);
  EXPECT_EQ(LoadLE<int32_t>(shp), 0x0A270000);
  const uint8_t neg[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
  EXPECT_EQ(LoadLE<int64_t>(neg), INT64_MAX);
  EXPECT_EQ(LoadBE<int64_t>(neg), -129);
}

TEST(MemoryReader, ReadsInOrderAndRefusesToPassTheEnd) {
  const std::string data("\x01\x02\x00\x00\x00\x03\x04", 7);
  MemoryReader r(data);
  EXPECT_EQ(r.Size(), 7u);
  EXPECT_EQ(r.ReadByte(), 1);
  EXPECT_EQ(r.ReadLE<int32_t>(), 2);
  EXPECT_EQ(r.Position(), 5u);
  EXPECT_EQ(r.Remaining(), 2u);
  EXPECT_THROW(r.ReadLE<int32_t>(), EReadError);
  EXPECT_EQ(r.Position(), 5u);  // the failed read consumed nothing
  EXPECT_EQ(r.ReadBE<uint16_t>(), 0x0304);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.Peek(), -1);
  EXPECT_THROW(r.ReadByte(), EReadError);
  r.Seek(1);
  EXPECT_EQ(r.Peek(), 2);
  EXPECT_THROW(r.Seek(8), EReadError);
  EXPECT_THROW(r.Skip(7), EReadError);
  EXPECT_THROW(r.ReadString(size_t{1} << 40), EReadError);  // no allocation for it either
}

TEST(MemoryWriter, GrowsAndHandsOverItsBytes) {
  MemoryWriter w;
  for (int i = 0; i < 1000; ++i) w.WriteLE<uint16_t>(static_cast<uint16_t>(i));
  w.WriteBE<int32_t>(-1);
  EXPECT_EQ(w.Position(), 2004u);
  Bytes b = w.TakeBytes();
  ASSERT_EQ(b.size(), 2004u);
  EXPECT_EQ(LoadLE<uint16_t>(&b[2 * 999]), 999);
  EXPECT_EQ(w.Position(), 0u);
  w.WriteByte(7);
  EXPECT_EQ(Hex(w.View()), "07");
}

// Files are read and written through buffers far smaller than the data, so that every value
// type crosses a buffer boundary somewhere.
TEST(FileStreams, SmallBuffersGiveTheSameBytesAsMemory) {
  ScratchDir dir;
  const std::string file = dir.File("data.bin");
  MemoryWriter expected;
  {
    FileWriter w(file, 5);
    for (int i = 0; i < 300; ++i) {
      w.WriteLE<int32_t>(i * 7919 - 1000000);
      w.WriteBE<double>(i / 3.0);
      w.WriteByte(static_cast<uint8_t>(i));
      expected.WriteLE<int32_t>(i * 7919 - 1000000);
      expected.WriteBE<double>(i / 3.0);
      expected.WriteByte(static_cast<uint8_t>(i));
    }
    w.Write(std::string(100, 'x'));
    expected.Write(std::string(100, 'x'));
    EXPECT_EQ(w.Position(), expected.Position());
    w.Commit();
  }
  const Bytes whole = ReadWholeFile(file);
  ASSERT_EQ(whole.size(), expected.View().size());
  EXPECT_TRUE(std::equal(whole.begin(), whole.end(), expected.View().begin()));

  FileReader r(file, 3);
  EXPECT_EQ(r.Size(), whole.size());
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(r.ReadLE<int32_t>(), i * 7919 - 1000000);
    ASSERT_EQ(r.ReadBE<double>(), i / 3.0);
    ASSERT_EQ(r.ReadByte(), static_cast<uint8_t>(i));
  }
  EXPECT_EQ(r.ReadString(100), std::string(100, 'x'));
  EXPECT_TRUE(r.AtEnd());
  EXPECT_THROW(r.ReadByte(), EReadError);
  r.Seek(13);  // back, outside the buffered window
  EXPECT_EQ(r.ReadLE<int32_t>(), 7919 - 1000000);
  r.Skip(8);
  EXPECT_EQ(r.ReadByte(), 1);
}

TEST(FileStreams, OpenAndCreateFailuresRaiseTheirErrors) {
  ScratchDir dir;
  EXPECT_THROW(FileReader(dir.File("missing.bin")), EFOpenError);
  EXPECT_THROW(FileReader(dir.Path().string()), EFOpenError);  // a directory is no file
  EXPECT_THROW(ReadWholeFile(dir.File("missing.bin")), EFOpenError);
  EXPECT_THROW(FileWriter(dir.File("no/such/dir.bin")), EFCreateError);
  EXPECT_THROW(FileWriter(dir.File("no/such/dir.bin"), 16, FileWriter::Mode::kReplaceOnCommit),
               EFCreateError);
  EXPECT_THROW(ReadWholeFile(dir.File("missing.bin")), EStreamError);
}

TEST(FileStreams, ReplaceOnCommitKeepsTheOldFileUntilTheEnd) {
  ScratchDir dir;
  const std::string file = dir.File("model.ulm");
  ScratchDir::Put(file, "old contents");
  ::chmod(file.c_str(), 0640);
  {
    FileWriter w(file, 4, FileWriter::Mode::kReplaceOnCommit);
    w.Write(std::string("half of a new file"));
    EXPECT_EQ(ScratchDir::Contents(file), "old contents");
    // destroyed without Commit: the save failed
  }
  EXPECT_EQ(ScratchDir::Contents(file), "old contents");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);  // no temporary file left behind
  {
    FileWriter w(file, 4, FileWriter::Mode::kReplaceOnCommit);
    w.Write(std::string("the new file"));
    w.Commit();
    EXPECT_THROW(w.WriteByte(1), EWriteError);  // nothing goes after the commit
  }
  EXPECT_EQ(ScratchDir::Contents(file), "the new file");
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  const Bytes fresh = {1, 2, 3};
  WriteWholeFile(dir.File("fresh.bin"), fresh);
  EXPECT_EQ(ReadWholeFile(dir.File("fresh.bin")), fresh);
}

// A save with a backup: the file replaced becomes the backup over an older one, and only
// once the new file is complete; a first save has nothing to keep.
TEST(FileStreams, ReplaceOnCommitRotatesTheBackup) {
  ScratchDir dir;
  const std::string file = dir.File("data.ulm");
  const std::string backup = dir.File("data.UL_");
  auto save = [&](const std::string& text) {
    WriteWholeFile(file, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, backup);
  };
  save("first");
  EXPECT_EQ(ScratchDir::Contents(file), "first");
  EXPECT_FALSE(std::filesystem::exists(backup));
  save("second");
  save("third");
  EXPECT_EQ(ScratchDir::Contents(file), "third");
  EXPECT_EQ(ScratchDir::Contents(backup), "second");
  {
    FileWriter w(file, 4, FileWriter::Mode::kReplaceOnCommit);
    w.Write(std::string("a save that fails"));
  }
  EXPECT_EQ(ScratchDir::Contents(file), "third");
  EXPECT_EQ(ScratchDir::Contents(backup), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            2);  // no temporary file or second name left behind
  // The backup is a file of its own: writing the next save does not change it.
  save("fourth");
  EXPECT_EQ(ScratchDir::Contents(backup), "third");
}

// What a replacing save writes onto: a link's target (the link stays), never a file that is
// not a regular one.
TEST(FileStreams, ReplaceOnCommitWritesThroughLinksAndRefusesSpecialFiles) {
  ScratchDir dir;
  const std::string data = dir.File("data.ulm");
  ScratchDir::Put(data, "old");
  ASSERT_EQ(::symlink("data.ulm", dir.File("relative").c_str()), 0);
  ASSERT_EQ(::symlink(dir.File("relative").c_str(), dir.File("chained").c_str()), 0);
  ASSERT_EQ(::symlink("created.ulm", dir.File("dangling").c_str()), 0);
  struct Case {
    const char* link;
    const char* target;
  };
  for (const Case& c : {Case{"relative", "data.ulm"}, Case{"chained", "data.ulm"},
                        Case{"dangling", "created.ulm"}}) {
    const Bytes bytes(c.link, c.link + std::strlen(c.link));
    WriteWholeFile(dir.File(c.link), bytes);
    struct stat st {};
    ASSERT_EQ(::lstat(dir.File(c.link).c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.link;
    EXPECT_EQ(ScratchDir::Contents(dir.File(c.target)), c.link);
  }

  // A FIFO, a directory, a socket and (where the system lets this process make one) a
  // character device, directly and through a link.
  std::vector<std::string> special{dir.File("fifo"), dir.File("folder"), dir.File("socket")};
  ASSERT_EQ(::mkfifo(special[0].c_str(), 0666), 0);
  ASSERT_EQ(::mkdir(special[1].c_str(), 0777), 0);
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(special[2].size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, special[2].c_str(), special[2].size() + 1);
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  if (::mknod(dir.File("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
    special.push_back(dir.File("null"));
  ASSERT_EQ(::symlink(special[0].c_str(), dir.File("to-fifo").c_str()), 0);
  special.push_back(dir.File("to-fifo"));
  for (const std::string& target : special) {
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    EXPECT_THROW(WriteWholeFile(target, Bytes{1, 2}), EFCreateError) << target;
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << target;
    EXPECT_EQ(after.st_ino, before.st_ino) << target;
  }
  ::close(sock);
  // Nothing left beside them: the refusal comes before any temporary file.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
    ++entries;
  EXPECT_EQ(entries, 6 + static_cast<int>(special.size()) - 1);
}

std::string ErrorText(const std::function<void()>& save) {
  try {
    save();
  } catch (const Exception& e) {
    return e.what();
  }
  return "";
}

TEST(FileStreams, CreateErrorsGiveTheSystemsReason) {
  ScratchDir dir;
  const std::string missing = dir.File("no/such/dir.bin");
  EXPECT_EQ(ErrorText([&] { WriteWholeFile(missing, Bytes{1}); }),
            "Cannot create file " + missing + ": " + std::strerror(ENOENT));
  EXPECT_EQ(ErrorText([&] { FileWriter w(missing); }),
            "Cannot create file " + missing + ": " + std::strerror(ENOENT));
}

// The owner made the file read-only in a directory that others may write: a save by
// another user (the test's own user when it is not root) is refused, and the file keeps
// its contents and its owner.
TEST(FileStreams, ASaveNeverReplacesAFileTheUserCouldNotWriteInPlace) {
  ScratchDir dir;
  const std::string file = dir.File("model.ulm");
  ScratchDir::Put(file, "the owner's");
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  struct stat before {};
  ASSERT_EQ(::stat(file.c_str(), &before), 0);
  const auto attempt = [&] { return ErrorText([&] { WriteWholeFile(file, Bytes{1, 2, 3}); }); };
  const std::string expected = "Cannot create file " + file + ": " + std::strerror(EACCES);
  if (::geteuid() == 0) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
      ::_exit(!dropped ? 3 : attempt() == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save went on, 3: the user was not changed";
  } else {
    EXPECT_EQ(attempt(), expected);
  }
  struct stat after {};
  ASSERT_EQ(::stat(file.c_str(), &after), 0);
  EXPECT_EQ(ScratchDir::Contents(file), "the owner's");
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                          std::filesystem::directory_iterator()),
            1);
}

// A killed save leaves its temporary file: the next save of the same file removes it, but
// not the temporary file of a save still running, nor anything named otherwise.
TEST(FileStreams, ASaveRemovesTheTemporaryFilesThatKilledSavesOfItsFileLeft) {
  ScratchDir dir;
  const std::string file = dir.File("model.ulm");
  ScratchDir::Put(file, "old");
  const std::vector<std::string> kept{"model.ulm.~0123456789ab", "model.ulm.~notours",
                                      "model.ulm.~0123456789abc", "other.ulm.~0123456789ab"};
  const std::string stale = "model.ulm.~00aa00aa00aa";
  for (const std::string& name : kept) ScratchDir::Put(dir.File(name), "x");
  ScratchDir::Put(dir.File(stale), std::string(4096, 'x'));
  // The first is held by a save that is still writing.
  const int running = ::open(dir.File(kept[0]).c_str(), O_RDONLY);
  ASSERT_GE(running, 0);
  ASSERT_EQ(::flock(running, LOCK_EX | LOCK_NB), 0);
  WriteWholeFile(file, Bytes{'n', 'e', 'w'});
  ::close(running);
  EXPECT_EQ(ScratchDir::Contents(file), "new");
  EXPECT_FALSE(std::filesystem::exists(dir.File(stale)));
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << name;
}

// Taking back what was written: within the buffered window, and, for a file, behind bytes
// already flushed, which the file loses; never ahead of what was written.
TEST(FileStreams, FileHoldsOnlyTheSameBytes) {
  ScratchDir dir;
  const std::string file = dir.File("held.bin");
  const Bytes bytes = {'a', 'b', 'c'};
  EXPECT_FALSE(FileHolds(file, bytes)) << "missing";
  EXPECT_FALSE(FileHolds(dir.Path().string(), bytes)) << "a directory";
  struct Case {
    const char* held;
    bool same;
  };
  for (const Case& c : {Case{"abc", true}, Case{"abd", false}, Case{"ab", false},
                        Case{"abcd", false}, Case{"", false}}) {
    ScratchDir::Put(file, c.held);
    EXPECT_EQ(FileHolds(file, bytes), c.same) << c.held;
  }
  EXPECT_TRUE(FileHolds(file, Bytes{})) << "both empty";
}

TEST(Writers, RewindDropsTheBytesFromThePositionOn) {
  struct Case {
    const char* name;
    uint64_t to;
  };
  const Case cases[] = {{"the start", 0}, {"inside the flushed bytes", 9}, {"the buffer", 30}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    const std::string file = dir.File("r.bin");
    MemoryWriter memory;
    {
      FileWriter w(file, 16, FileWriter::Mode::kReplaceOnCommit);
      for (BinaryWriter* out :
           {static_cast<BinaryWriter*>(&w), static_cast<BinaryWriter*>(&memory)}) {
        ASSERT_TRUE(out->CanRewind());
        out->Write(std::string(40, 'a'));
        out->Rewind(c.to);
        EXPECT_EQ(out->Position(), c.to);
        EXPECT_THROW(out->Rewind(c.to + 1), EWriteError);
        out->Write(std::string("tail"));
      }
      w.Commit();
    }
    const std::string expected = std::string(c.to, 'a') + "tail";
    EXPECT_EQ(ScratchDir::Contents(file), expected);
    const auto view = memory.View();
    EXPECT_EQ(std::string(view.begin(), view.end()), expected);
  }
}

TEST(FileStreams, DirectWriterTruncatesAndFlushesOnDestruction) {
  ScratchDir dir;
  const std::string file = dir.File("direct.bin");
  ScratchDir::Put(file, "a much longer old content");
  {
    FileWriter w(file, 64);
    w.Write(std::string("short"));
  }
  EXPECT_EQ(ScratchDir::Contents(file), "short");
}

}  // namespace
}  // namespace ulmar
