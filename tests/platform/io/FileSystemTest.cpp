/*
 * Exercises FileSystem on real files, links, pipes, devices and small mounted file systems. Most
 * tests share a fixture with its own temporary folder. The write tests go through one helper that
 * makes a write fail and then shows that the folder and its old file are as before, while the read
 * tests check that anything but a regular file is refused with a reason naming the path. Later
 * tests cover links out of a folder, claiming unused names, also from several threads, and
 * removing, creating and joining paths. Tests that need a mount or an ordinary user skip
 * themselves when they cannot have it.
 */
#include "platform/io/FileSystem.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"
#include "support/TmpfsMount.h"

namespace zindelo {
namespace {

namespace fs = std::filesystem;

FileSystem::Bytes bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}

// Every entry below `folder`, to show that a failed write left nothing behind.
std::set<fs::path> listing(const fs::path& folder) {
  std::set<fs::path> entries;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) entries.insert(entry.path());
  return entries;
}

// Gives each test a fresh folder that goes away with the fixture. The failure helper is static and
// takes the folder, so that tests on a mounted file system can use it outside temp_.
class FileSystemTest : public ::testing::Test {
 protected:
  fs::path at(const fs::path& relative) const { return temp_.path() / relative; }

  // Writes `old.txt` in `folder`, runs a write that must fail, and checks nothing changed there.
  static void expectFailedWriteLeavesOldFile(const fs::path& folder, const fs::path& target,
                                             const std::function<void()>& before,
                                             const std::function<void()>& after) {
    // The old file goes in before the listing and before `before` runs, because `before` may make
    // the folder unwritable.
    ASSERT_TRUE(FileSystem::writeAllBytes(folder / "old.txt", bytesOf("old")));
    const std::set<fs::path> entriesBefore = listing(folder);
    before();
    // 64 KiB is large enough to overrun the small disk and the file size limit that some callers
    // set up.
    const Result<void> result = FileSystem::writeAllBytes(target, FileSystem::Bytes(65536, 7));
    // Undone before the checks, so that they run under normal conditions even though the write
    // failed.
    after();
    EXPECT_FALSE(result.ok());
    EXPECT_NE(result.error().find(folder.string()), std::string::npos) << result.error();
    // Comparing whole listings catches a leftover temporary file whatever its name is.
    EXPECT_EQ(listing(folder), entriesBefore);
    EXPECT_EQ(FileSystem::readAllBytes(folder / "old.txt").value(), bytesOf("old"));
  }
  void expectFailedWriteLeavesOldFile(const fs::path& target, const std::function<void()>& before,
                                      const std::function<void()>& after) const {
    expectFailedWriteLeavesOldFile(temp_.path(), target, before, after);
  }

  // Declared with its label here, so each test's fixture object makes its own folder.
  testutil::TempDir temp_{"files"};
};

TEST_F(FileSystemTest, WriteThenReadGivesTheSameBytes) {
  FileSystem::Bytes everyByte(256);
  for (std::size_t i = 0; i < everyByte.size(); ++i) everyByte[i] = static_cast<std::uint8_t>(i);
  // 196625 bytes: three blocks of 64 KiB and 17 more, so a reader or writer working in blocks also
  // meets a short last one.
  FileSystem::Bytes large(3 * 64 * 1024 + 17);
  // Multiplying by 31 before cutting to a byte varies the contents, so misplaced parts would show.
  for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 31);

  // All sizes go to the same file, the empty one first, so each later write also replaces an
  // earlier one.
  for (const FileSystem::Bytes& bytes : {FileSystem::Bytes{}, bytesOf("hello"), everyByte, large}) {
    SCOPED_TRACE(bytes.size());
    const Result<void> written = FileSystem::writeAllBytes(at("file.bin"), bytes);
    ASSERT_TRUE(written.ok()) << written.error();
    const auto read = FileSystem::readAllBytes(at("file.bin"));
    ASSERT_TRUE(read.ok()) << read.error();
    EXPECT_EQ(read.value(), bytes);
  }
}

TEST_F(FileSystemTest, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
  ASSERT_TRUE(FileSystem::writeAllBytes(at("photo.png"), FileSystem::Bytes(100000, 1)));
  // Three bytes over 100000: any tail of the old contents would show in the read below.
  ASSERT_TRUE(FileSystem::writeAllBytes(at("photo.png"), bytesOf("new")));
  EXPECT_EQ(FileSystem::readAllBytes(at("photo.png")).value(), bytesOf("new"));
  EXPECT_EQ(listing(temp_.path()), std::set<fs::path>{at("photo.png")});
}

TEST_F(FileSystemTest, ReplacementKeepsThePermissions) {
  ASSERT_TRUE(FileSystem::writeAllBytes(at("private"), bytesOf("a")));
  // Narrower than the usual mode of a new file, so a replacement made with default permissions
  // would be noticed.
  fs::permissions(at("private"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_TRUE(FileSystem::writeAllBytes(at("private"), bytesOf("b")));
  EXPECT_EQ(fs::status(at("private")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(FileSystemTest, FailedWriteLeavesOldFileAndNoTemporary) {
  fs::create_directory(at("folder"));
  struct Case {
    const char* label;
    fs::path target;
  };
  // The helper writes old.txt first, so the first case has a regular file where a folder is
  // needed. The last has a trailing slash and therefore an empty file name.
  const Case cases[] = {
      {"parent is a regular file", at("old.txt") / "new.txt"},
      {"missing folder", at("missing") / "new.txt"},
      {"target is a folder", at("folder")},
      {"no file name", at("old.txt/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    expectFailedWriteLeavesOldFile(
        c.target, [] {}, [] {});
  }
}

// A screenshot or dump named after a link, a device or a pipe must not put a file in its place
// (as root, a screenshot to /dev/stdout would have replaced that link). Everything here is made in
// the test's own folder; the link to /dev/null is never followed, so /dev is not touched.
TEST_F(FileSystemTest, OnlyRegularFilesAreWritten) {
  ASSERT_TRUE(FileSystem::writeAllBytes(at("photo.png"), bytesOf("photo")));
  fs::create_symlink(at("photo.png"), at("link.png"));
  // Its target does not exist, so a write that followed the link would create gone.png; the check
  // near the end shows that it did not.
  fs::create_symlink(at("gone.png"), at("dangling.png"));
  fs::create_symlink("/dev/null", at("null"));
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  fs::create_directory(at("folder"));
  struct Case {
    const char* name;
    const char* kind;  // as the reason says it
  };
  const Case cases[] = {
      {"link.png", "a symbolic link"}, {"dangling.png", "a symbolic link"},
      {"null", "a symbolic link"},     {"pipe", "a pipe (fifo)"},
      {"folder", "a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // symlink_status describes the link itself, where status would follow it and report the
    // target's type.
    const fs::file_status before = fs::symlink_status(at(c.name));
    expectFailedWriteLeavesOldFile(
        at(c.name), [] {}, [] {});
    // The helper has checked that the write fails; this one is repeated to read the reason, which
    // must say what kind of thing is in the way.
    const Result<void> result = FileSystem::writeAllBytes(at(c.name), bytesOf("new"));
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error().find("'" + at(c.name).string() + "': it is " + c.kind),
              std::string::npos)
        << result.error();
    EXPECT_EQ(fs::symlink_status(at(c.name)).type(), before.type());
  }
  EXPECT_EQ(fs::read_symlink(at("link.png")), at("photo.png"));
  EXPECT_EQ(fs::read_symlink(at("null")), "/dev/null");
  // The link's target keeps its bytes too: the write neither replaced the link nor went through
  // it.
  EXPECT_EQ(FileSystem::readAllBytes(at("photo.png")).value(), bytesOf("photo"));
  EXPECT_FALSE(fs::exists(at("gone.png")));
  // A regular file beside them is still replaced as ever.
  EXPECT_TRUE(FileSystem::writeAllBytes(at("photo.png"), bytesOf("new")));
  EXPECT_EQ(FileSystem::readAllBytes(at("photo.png")).value(), bytesOf("new"));
}

TEST_F(FileSystemTest, FailedWriteIntoReadOnlyFolder) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders (see the mounts below)";
  // Even replacing an existing file needs write permission on the folder, as the new contents
  // arrive under a temporary name. The permission is given back afterwards so that the folder can
  // be cleaned up.
  expectFailedWriteLeavesOldFile(
      at("old.txt"),
      [&] { fs::permissions(temp_.path(), fs::perms::owner_read | fs::perms::owner_exec); },
      [&] { fs::permissions(temp_.path(), fs::perms::owner_all); });
}

// A full disk: 64 KiB of tmpfs takes the old file and not the 64 KiB write beside it. Neither a
// part of the new file nor the temporary may stay, and the old one reads as before.
TEST_F(FileSystemTest, WriteIntoAFullFileSystemLeavesNothingBehind) {
  testutil::TmpfsMount disk("size=64k");
  if (!disk.mounted()) GTEST_SKIP() << disk.reason();
  // One name replaces the old file and the other is new. The mount is shared, since a failed write
  // has to leave the space as it was.
  for (const char* name : {"old.txt", "photo.png"}) {
    SCOPED_TRACE(name);
    expectFailedWriteLeavesOldFile(
        disk.path(), disk.path() / name, [] {}, [] {});
  }
}

// A read-only file system refuses root too: the write fails at the temporary, and no file appears.
TEST_F(FileSystemTest, WriteIntoAReadOnlyFileSystemIsRefused) {
  for (const char* name : {"old.txt", "photo.png"}) {
    SCOPED_TRACE(name);
    // Mounted anew for each name: the helper must write old.txt first, which the mount from the
    // last round, now read-only, would refuse.
    testutil::TmpfsMount disk("size=64k");
    if (!disk.mounted()) GTEST_SKIP() << disk.reason();
    expectFailedWriteLeavesOldFile(
        disk.path(), disk.path() / name, [&] { ASSERT_TRUE(disk.remountReadOnly()); }, [] {});
  }
}

// A file size limit makes the device refuse bytes part-way, as a full disk does, and applies to
// root too.
TEST_F(FileSystemTest, DeviceRefusingBytesPartWayLeavesOldFile) {
  // The limit and the signal handler belong to the whole process, so both are saved here and put
  // back after the write.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  void (*savedHandler)(int) = SIG_DFL;
  expectFailedWriteLeavesOldFile(
      at("old.txt"),
      [&] {
        // Going over the limit raises SIGXFSZ, which ends the process by default. When it is
        // ignored, the write call fails with an error instead.
        savedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays, so the old value can be restored
        // without privileges.
        small.rlim_cur = 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
      },
      [&] {
        // The limit goes back before the handler, so no write can meet the small limit while the
        // signal is deadly again.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, savedHandler);
      });
}

TEST_F(FileSystemTest, ReadFailuresNameThePath) {
  fs::create_directory(at("folder"));
  // Two different failures: a missing file cannot be opened, while Linux does open a folder for
  // reading and fails only later.
  for (const fs::path& path : {at("missing.bin"), at("folder")}) {
    SCOPED_TRACE(path);
    const auto read = FileSystem::readAllBytes(path);
    EXPECT_FALSE(read.ok());
    EXPECT_NE(read.error().find(path.string()), std::string::npos) << read.error();
  }
}

TEST_F(FileSystemTest, ReadSmallFileTakesOnlyARegularFileUpToItsLimit) {
  // The limit is inclusive: "12345678" has 8 bytes and is read, "123456789" has 9 and is refused.
  constexpr std::size_t kLimit = 8;
  ASSERT_TRUE(FileSystem::writeAllBytes(at("full"), bytesOf("12345678")));
  ASSERT_TRUE(FileSystem::writeAllBytes(at("longer"), bytesOf("123456789")));
  ASSERT_TRUE(FileSystem::writeAllBytes(at("empty"), {}));
  fs::create_directory(at("folder"));
  // Reads follow a link to a regular file, unlike writes, which refuse links.
  fs::create_symlink(at("full"), at("link"));
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    const char* refusal;  // null: read
  };
  const Case cases[] = {
      {at("full"), nullptr},
      {at("empty"), nullptr},
      {at("link"), nullptr},
      {at("longer"), "longer than 8 bytes"},
      {at("folder"), "a folder"},
      {at("pipe"), "a pipe"},  // no writer: a blocking open would wait for ever
      {"/dev/zero", "a device"},
      {at("missing"), "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const auto read = FileSystem::readSmallFile(c.path, kLimit);
    if (!c.refusal) {
      ASSERT_TRUE(read.ok()) << read.error();
      // Within the limit the result is the same as that of an ordinary full read.
      EXPECT_EQ(read.value(), FileSystem::readAllBytes(c.path).value());
      continue;
    }
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find(c.refusal), std::string::npos) << read.error();
    EXPECT_NE(read.error().find(c.path.string()), std::string::npos) << read.error();
  }
}

// A pipe with no writer would block a plain open for ever, a device its reads: every reader and
// the check refuse both at once, and name what they are.
TEST_F(FileSystemTest, EveryReadTakesOnlyARegularFileWithoutWaiting) {
  ASSERT_TRUE(FileSystem::writeAllBytes(at("file"), bytesOf("123456789")));
  fs::create_symlink(at("file"), at("link"));
  fs::create_directory(at("folder"));
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    const char* refusal;  // null: read
  };
  const Case cases[] = {
      {at("file"), nullptr},  {at("link"), nullptr},     {at("folder"), "a folder"},
      {at("pipe"), "a pipe"}, {"/dev/zero", "a device"}, {at("missing"), "cannot"},
  };
  // Each path goes through the check and both readers, and all three must agree on whether it is
  // acceptable.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Result<void> check = FileSystem::checkRegularFile(c.path);
    const auto all = FileSystem::readAllBytes(c.path);
    const auto head = FileSystem::readHead(c.path, 4);
    EXPECT_EQ(check.ok(), c.refusal == nullptr);
    EXPECT_EQ(all.ok(), c.refusal == nullptr);
    EXPECT_EQ(head.ok(), c.refusal == nullptr);
    if (!c.refusal) {
      EXPECT_EQ(all.value(), bytesOf("123456789"));
      EXPECT_EQ(head.value(), bytesOf("1234"));  // the head only, not refused for the rest
      continue;
    }
    for (const std::string& error : {check.error(), all.error(), head.error()}) {
      EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
      EXPECT_NE(error.find(c.path.string()), std::string::npos) << error;
    }
  }
  // Asking for more than the file holds is no error: 64 wanted, 9 given.
  EXPECT_EQ(FileSystem::readHead(at("file"), 64).value(), bytesOf("123456789"));
}

// An entry passes when the folder that really holds it, with links resolved, is the given one.
// Being somewhere deeper inside is not enough.
TEST_F(FileSystemTest, CheckDirectlyInFollowsLinksToWhereTheyLead) {
  fs::create_directories(at("Pictures/Album"));
  fs::create_directory(at("Elsewhere"));
  fs::create_directory_symlink(at("Elsewhere"), at("Pictures/Out"));
  // This link leads back to a folder directly in Pictures, so it passes, while Out above leads to
  // Elsewhere and does not.
  fs::create_directory_symlink(at("Pictures/Album"), at("Pictures/Beside"));
  // Here the containing folder is itself a link, so entry and folder both have to be resolved
  // before they are compared.
  fs::create_directory_symlink(at("Pictures"), at("Linked"));
  struct Case {
    fs::path entry, folder;
    bool inside;
  };
  // Deeper fails because its parent is Album and not Pictures. The path with ".." starts with
  // Pictures as text but ends up in Elsewhere, so comparing prefixes would not do.
  const Case cases[] = {
      {at("Pictures/Album"), at("Pictures"), true},
      {at("Pictures/New"), at("Pictures"), true},  // not made yet
      {at("Pictures/Beside"), at("Pictures"), true},
      {at("Linked/Album"), at("Linked"), true},
      {at("Pictures/Out"), at("Pictures"), false},
      {at("Pictures/Album/Deeper"), at("Pictures"), false},
      {at("Pictures/../Elsewhere"), at("Pictures"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const Result<void> checked = FileSystem::checkDirectlyIn(c.entry, c.folder);
    EXPECT_EQ(checked.ok(), c.inside);
    if (!c.inside)
      EXPECT_EQ(checked.error(), "'" + c.entry.string() + "' leads out of " + c.folder.string());
  }
}

TEST_F(FileSystemTest, IsFileOnlyForRegularFilesLinksFollowed) {
  ASSERT_TRUE(FileSystem::writeAllBytes(at("file"), {}));
  fs::create_directory(at("folder"));
  fs::create_symlink(at("file"), at("link"));
  fs::create_symlink(at("folder"), at("folder link"));
  fs::create_symlink(at("gone"), at("dangling"));
  ASSERT_EQ(::mkfifo(at("pipe").c_str(), 0600), 0);
  struct Case {
    fs::path path;
    bool isFile;
  };
  // A link counts as what it leads to, and a dangling one as nothing. The path below a regular
  // file must give false like a missing one, not an error.
  const Case cases[] = {
      {at("file"), true},     {at("link"), true},
      {at("folder"), false},  {at("folder link"), false},
      {at("missing"), false}, {at("dangling"), false},
      {at("pipe"), false},    {at("file") / "below", false},
      {"/dev/null", false},
  };
  for (const Case& c : cases) EXPECT_EQ(FileSystem::isFile(c.path), c.isFile) << c.path;
}

// A new file never replaces another: the wanted name, else the first free numbered one, and the
// earlier files keep their bytes.
TEST_F(FileSystemTest, WriteNewFileTakesTheFirstFreeNumberedName) {
  const fs::path wanted = at("Zindlo_20240305140709.png");
  // Numbering starts at _2, as the plain name counts as the first, and the number goes before the
  // extension.
  const char* const expected[] = {"Zindlo_20240305140709.png", "Zindlo_20240305140709_2.png",
                                  "Zindlo_20240305140709_3.png"};
  for (int n = 0; n < 3; ++n) {
    // The same name is asked for each time with different contents, and the path actually used
    // comes back in the result.
    auto written = FileSystem::writeNewFile(wanted, bytesOf(std::to_string(n)));
    ASSERT_TRUE(written) << written.error();
    EXPECT_EQ(written->filename(), expected[n]);
  }
  // Read only after all three writes, to show that none of them touched an earlier file.
  for (int n = 0; n < 3; ++n)
    EXPECT_EQ(FileSystem::readAllBytes(at(expected[n])).value(), bytesOf(std::to_string(n)));
  EXPECT_EQ(listing(temp_.path()).size(), 3u) << "no temporary file stays";
}

// Many writers wanting one name at once each get a name of their own.
TEST_F(FileSystemTest, WritersWantingOneNameAtOnceNeverShareIt) {
  constexpr int kWriters = 8;
  // Sized before the threads start and not resized after, so each thread can write its own element
  // without a lock.
  std::vector<fs::path> names(kWriters);
  {
    // A jthread joins when destroyed, so the end of this block waits for all writers before the
    // names are read.
    std::vector<std::jthread> writers;
    for (int i = 0; i < kWriters; ++i) {
      // The index is captured by value, because the loop changes it while the threads run.
      writers.emplace_back([&, i] {
        auto written = FileSystem::writeNewFile(at("clip.webm"), bytesOf(std::to_string(i)));
        if (written) names[i] = *written;
      });
    }
  }
  // A set drops duplicates, so a shared name makes it smaller than the number of writers.
  const std::set<fs::path> distinct(names.begin(), names.end());
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kWriters));
  // A writer that failed leaves its element empty. One such failure would still give eight
  // distinct entries, so it is checked separately.
  EXPECT_FALSE(distinct.contains(fs::path{}));
  // The folder holds exactly the returned names, with no temporary file and no unreported one.
  EXPECT_EQ(listing(temp_.path()), distinct);
}

// A claimed name is free and holds its empty temporary file, so a name whose file or temporary
// file is there is passed over; moveIntoPlace never replaces.
TEST_F(FileSystemTest, ClaimNewNamePassesOverTakenNamesAndTheirTemporaryFiles) {
  auto first = FileSystem::claimNewName(at("clip.webm"), ".part");
  ASSERT_TRUE(first) << first.error();
  EXPECT_EQ(first->file, at("clip.webm"));
  // The temporary name is a dot, the file's name and the given suffix, in the same folder.
  EXPECT_EQ(first->temporary, at(".clip.webm.part"));
  EXPECT_TRUE(FileSystem::isFile(first->temporary));
  // clip.webm does not exist yet, but its temporary file does, and that alone makes the name
  // taken.
  auto second = FileSystem::claimNewName(at("clip.webm"), ".part");
  ASSERT_TRUE(second) << second.error();
  EXPECT_EQ(second->file, at("clip_2.webm")) << "the first's temporary file holds its name";
  ASSERT_TRUE(FileSystem::writeAllBytes(first->temporary, bytesOf("one")));
  // After the move the temporary file is gone, and the finished file holds the name in its place.
  ASSERT_TRUE(FileSystem::moveIntoPlace(first->temporary, first->file));
  // clip.webm is now a file and clip_2.webm is still held by the second claim's temporary file, so
  // the next free name is clip_3.webm.
  auto third = FileSystem::claimNewName(at("clip.webm"), ".part");
  ASSERT_TRUE(third) << third.error();
  EXPECT_EQ(third->file, at("clip_3.webm")) << "the first clip itself holds its name";

  ASSERT_TRUE(FileSystem::writeAllBytes(third->temporary, bytesOf("three")));
  // The target exists, so the move is refused and the first clip keeps its bytes.
  EXPECT_FALSE(FileSystem::moveIntoPlace(third->temporary, first->file));
  EXPECT_EQ(FileSystem::readAllBytes(first->file).value(), bytesOf("one"));
}

TEST_F(FileSystemTest, RemoveSucceedsWhenNothingIsLeft) {
  ASSERT_TRUE(FileSystem::writeAllBytes(at("file"), {}));
  EXPECT_TRUE(FileSystem::remove(at("file")));
  EXPECT_FALSE(fs::exists(at("file")));
  // Removing what is already gone succeeds, so callers need not check for the file first.
  EXPECT_TRUE(FileSystem::remove(at("file")));

  // A folder with something in it is refused and left whole; remove does not work its way down.
  fs::create_directories(at("full/inner"));
  const Result<void> removed = FileSystem::remove(at("full"));
  EXPECT_FALSE(removed.ok());
  EXPECT_FALSE(removed.error().empty());
  EXPECT_TRUE(fs::is_directory(at("full/inner")));
}

TEST_F(FileSystemTest, CreateDirectories) {
  EXPECT_TRUE(FileSystem::createDirectories(at("a/b/c")));
  EXPECT_TRUE(fs::is_directory(at("a/b/c")));
  // Folders that are already there count as success.
  EXPECT_TRUE(FileSystem::createDirectories(at("a/b/c")));

  ASSERT_TRUE(FileSystem::writeAllBytes(at("file"), {}));
  // A regular file blocks creation both at the path itself and as a parent on the way to it.
  for (const fs::path& path : {at("file"), at("file/below")}) {
    SCOPED_TRACE(path);
    const Result<void> created = FileSystem::createDirectories(path);
    EXPECT_FALSE(created.ok());
    EXPECT_FALSE(created.error().empty());
  }
}

TEST(FileSystemJoinTest, OneSeparatorAtTheSeam) {
  struct Case {
    const char* a;
    const char* b;
    const char* expected;
  };
  // Separators at the seam collapse to one however many each side brings, and the ones inside a
  // part stay. A lone "/" keeps its root, and an empty side adds no separator: "" with "x" gives
  // "x".
  const Case cases[] = {
      {"/data/zindelo", "zindelo.png", "/data/zindelo/zindelo.png"},
      {"/data/zindelo/", "zindelo.png", "/data/zindelo/zindelo.png"},
      {"/data/zindelo", "/zindelo.png", "/data/zindelo/zindelo.png"},
      {"/data/zindelo//", "//zindelo.png", "/data/zindelo/zindelo.png"},
      {"/data", "dataset/Ludrin.dat", "/data/dataset/Ludrin.dat"},
      {"relative", "x", "relative/x"},
      {"/", "x", "/x"},
      {"", "x", "x"},
      {"a", "", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " + " + c.b);
    // Compares the native strings, because comparing paths goes by their elements and would take
    // "a//b" and "a/b" as equal.
    EXPECT_EQ(FileSystem::join(c.a, c.b).native(), c.expected);
  }
}

}  // namespace
}  // namespace zindelo
