// Files read out of a zip archive: exactly what was packed, stored or
// deflated; names that would leave the archive's root are refused; damaged
// archives give an error text at every cut and on a bad checksum.

#include "platform/io/ZipArchive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/io/FileSystem.h"
#include "support/TempDir.h"
#include "support/ZipPacker.h"

namespace zindelo {
namespace {

using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;
using testutil::packZip;

// Repeats the eight characters of the literal, so text(10) is "dataset da". The index i % 8 stays
// within 0 to 7 and does not reach the terminating zero. Repetitive content also compresses well,
// which gives the deflated entry real work to undo.
Bytes text(int count) {
  Bytes bytes;
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<std::uint8_t>("dataset "[i % 8]));
  return bytes;
}

// Each test gets a fresh archive with one deflated and one stored entry. The members are
// initialised in the order they are declared, so folder has to stay above file, which is built
// from its path. The contents differ in length, 5000 and 300 bytes, and a mix-up of the entries
// shows in the size alone.
class ZipArchiveTest : public ::testing::Test {
 protected:
  testutil::TempDir folder{"zip"};
  std::filesystem::path file = folder.path() / "main.obb";
  const Bytes dat = text(5000);
  const Bytes xml = text(300);
  void SetUp() override {
    packZip(file, {{"assets/ZindeloAR/Ludrin.dat", dat, true},
                   {"assets/ZindeloAR/Ludrin.xml", xml, false}});
  }
};

TEST_F(ZipArchiveTest, ReadsStoredAndDeflatedEntriesAsPacked) {
  auto archive = ZipArchive::open(file);
  ASSERT_TRUE(archive) << archive.error();
  auto readDat = archive->read("assets/ZindeloAR/Ludrin.dat");
  ASSERT_TRUE(readDat) << readDat.error();
  EXPECT_EQ(*readDat, dat);
  auto readXml = archive->read("assets/ZindeloAR/Ludrin.xml");
  ASSERT_TRUE(readXml) << readXml.error();
  EXPECT_EQ(*readXml, xml);
  EXPECT_TRUE(archive->contains("assets/ZindeloAR/Ludrin.xml"));
  EXPECT_FALSE(archive->contains("assets/ZindeloAR/Other.xml"));
  // An absent entry is an error of that one read; the archive stays open and usable.
  auto missing = archive->read("assets/ZindeloAR/Other.xml");
  ASSERT_FALSE(missing);
  EXPECT_THAT(missing.error(), HasSubstr("no such entry"));
}

TEST(ZipArchiveNames, OnlyPlainRelativePathsAreEntryNames) {
  const struct {
    const char* name;
    bool safe;
  } cases[] = {
      {"assets/a.dat", true},   {"a", true},          {"", false},
      {"/assets/a.dat", false}, {"../a", false},      {"assets/../a", false},
      {"assets/./a", false},    {"assets//a", false}, {"assets/", false},
      {"a\\b", false},          {"..", false},        {"a/..", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ZipArchive::isSafeEntryName(c.name), c.safe) << c.name;
}

TEST_F(ZipArchiveTest, AnUnsafeNameIsRefusedEvenWhenTheArchiveHoldsIt) {
  // Packs over the archive made by SetUp. Opening still succeeds, because the rule applies to the
  // name asked for: contains denies the entry although it is there, and read names the rule
  // instead of calling it missing.
  packZip(file, {{"../escape.txt", xml, false}});
  auto archive = ZipArchive::open(file);
  ASSERT_TRUE(archive) << archive.error();
  EXPECT_FALSE(archive->contains("../escape.txt"));
  auto read = archive->read("../escape.txt");
  ASSERT_FALSE(read);
  EXPECT_THAT(read.error(), HasSubstr("not a plain path"));
}

TEST_F(ZipArchiveTest, MissingAndForeignFilesAreRefused) {
  EXPECT_FALSE(ZipArchive::open(folder.path() / "none.obb"));
  EXPECT_FALSE(ZipArchive::open(folder.path())) << "a folder";
  ASSERT_TRUE(FileSystem::writeAllBytes(folder.path() / "text.obb", text(100)));
  auto foreign = ZipArchive::open(folder.path() / "text.obb");
  ASSERT_FALSE(foreign);
  EXPECT_THAT(foreign.error(), HasSubstr("not a readable zip archive"));
}

TEST_F(ZipArchiveTest, EveryCutOfTheArchiveIsRefusedOrReadsWhole) {
  auto whole = FileSystem::readAllBytes(file);
  ASSERT_TRUE(whole);
  const auto cut = folder.path() / "cut.obb";
  // Steps of 7 bytes place cuts inside headers, entry data and the directory at the end while
  // keeping the number of files written moderate. The full size itself is not tried.
  for (std::size_t size = 0; size < whole->size(); size += 7) {
    SCOPED_TRACE(size);
    ASSERT_TRUE(FileSystem::writeAllBytes(cut, Bytes(whole->begin(), whole->begin() + size)));
    auto archive = ZipArchive::open(cut);
    // Refusal at opening is the expected outcome for a damaged archive. Should one open, each read
    // may fail as well, but a read that succeeds must deliver the full length, never a shortened
    // entry.
    if (!archive) continue;
    for (const char* entry : {"assets/ZindeloAR/Ludrin.dat", "assets/ZindeloAR/Ludrin.xml"}) {
      auto read = archive->read(entry);
      if (read)
        EXPECT_EQ(read->size(), std::string(entry).ends_with(".dat") ? dat.size() : xml.size());
    }
  }
}

TEST_F(ZipArchiveTest, AChangedByteInAnEntryFailsItsChecksum) {
  auto whole = FileSystem::readAllBytes(file);
  ASSERT_TRUE(whole);
  // The stored entry's text lies in the archive as is: change one of its bytes.
  Bytes changed = *whole;
  const Bytes needle(xml.begin(), xml.begin() + 40);
  // Forty bytes are long enough not to be mistaken for an entry name or header. The deflated entry
  // does not hold this text in plain form, so the match falls in the stored one.
  auto at = std::search(changed.begin(), changed.end(), needle.begin(), needle.end());
  ASSERT_NE(at, changed.end());
  // Flipping one bit keeps all lengths and offsets as they were, so the archive opens normally and
  // only the checksum can reveal the change. At offset 20 the pattern has its fifth letter, since
  // 20 % 8 = 4, and "s" turns into "r".
  at[20] ^= 0x01;
  ASSERT_TRUE(FileSystem::writeAllBytes(file, changed));
  auto archive = ZipArchive::open(file);
  ASSERT_TRUE(archive) << archive.error();
  auto read = archive->read("assets/ZindeloAR/Ludrin.xml");
  ASSERT_FALSE(read);
  EXPECT_THAT(read.error(), HasSubstr("damaged"));
  EXPECT_TRUE(archive->read("assets/ZindeloAR/Ludrin.dat")) << "the other entry is whole";
}

// Two entries of one name: which one a read gets would depend on the reader, so the archive is
// refused whole, with one line naming the entry. libzip writes no such archive: the second name
// is patched in after packing.
TEST_F(ZipArchiveTest, AnArchiveWithTwoEntriesOfOneNameIsRefused) {
  packZip(file, {{"assets/ZindeloAR/Ludrin.dat", dat, true},
                 {"assets/ZindeloAR/Ludrin.daX", text(10), false}});
  auto whole = FileSystem::readAllBytes(file);
  ASSERT_TRUE(whole);
  const std::string twin = "Ludrin.daX";
  int patched = 0;
  for (auto at = whole->begin();
       (at = std::search(at, whole->end(), twin.begin(), twin.end())) != whole->end(); ++patched)
    at[twin.size() - 1] = 't';
  ASSERT_EQ(patched, 2) << "the local header and the central directory";
  ASSERT_TRUE(FileSystem::writeAllBytes(file, *whole));

  auto archive = ZipArchive::open(file);
  ASSERT_FALSE(archive);
  EXPECT_EQ(archive.error(),
            file.string() + ": two entries are named 'assets/ZindeloAR/Ludrin.dat'");
}

// What libzip notices only by its effect is still named: an entry whose data runs past its
// recorded size, or whose checksum fails, never reads "No error".
TEST_F(ZipArchiveTest, ADamagedEntryIsReportedWithWhatIsWrong) {
  auto whole = FileSystem::readAllBytes(file);
  ASSERT_TRUE(whole);
  const struct {
    const char* name;
    const char* damage;
    void (*apply)(Bytes& archive, const Bytes& xml);
  } cases[] = {
      {"a changed byte", nullptr,
       [](Bytes& archive, const Bytes& xml) {
         const Bytes needle(xml.begin(), xml.begin() + 40);
         auto at = std::search(archive.begin(), archive.end(), needle.begin(), needle.end());
         ASSERT_NE(at, archive.end());
         at[20] ^= 0x01;
       }},
      {"a size one short in the central directory", "longer than its recorded size",
       [](Bytes& archive, const Bytes& xml) {
         // The stored entry's central record: its uncompressed size, 24 bytes in, told one less.
         const Bytes record = {'P', 'K', 1, 2};
         int patched = 0;
         for (auto at = archive.begin();
              (at = std::search(at, archive.end(), record.begin(), record.end())) != archive.end();
              ++at) {
           const std::uint32_t size = at[24] | at[25] << 8 | at[26] << 16 | at[27] << 24;
           if (size != xml.size()) continue;
           at[24] = static_cast<std::uint8_t>(size - 1);
           at[25] = static_cast<std::uint8_t>((size - 1) >> 8);
           ++patched;
         }
         ASSERT_EQ(patched, 1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes damaged = *whole;
    c.apply(damaged, xml);
    ASSERT_TRUE(FileSystem::writeAllBytes(file, damaged));
    auto archive = ZipArchive::open(file);
    ASSERT_TRUE(archive) << archive.error();
    auto read = archive->read("assets/ZindeloAR/Ludrin.xml");
    ASSERT_FALSE(read);
    EXPECT_THAT(read.error(), HasSubstr(": damaged ("));
    EXPECT_THAT(read.error(), ::testing::Not(HasSubstr("No error")));
    if (c.damage) EXPECT_THAT(read.error(), HasSubstr(c.damage));
  }
}

// A dataset is about 1 MB: an entry past 64 MiB is refused unread, whatever it packs to.
TEST_F(ZipArchiveTest, AnEntryPast64MiBIsRefusedUnread) {
  packZip(file, {{"whole.dat", Bytes(ZipArchive::kMaxEntryBytes, 0), true},
                 {"over.dat", Bytes(ZipArchive::kMaxEntryBytes + 1, 0), true}});
  EXPECT_EQ(ZipArchive::kMaxEntryBytes, 64u << 20);
  auto archive = ZipArchive::open(file);
  ASSERT_TRUE(archive) << archive.error();
  EXPECT_TRUE(archive->read("whole.dat"));
  auto over = archive->read("over.dat");
  ASSERT_FALSE(over);
  EXPECT_THAT(over.error(), HasSubstr("the entry is too large to read"));
}

}  // namespace
}  // namespace zindelo
