/*
 * Checks TempDir from the outside: where its folder is made, what write() leaves on disk, and that
 * the destructor removes the tree. The tests use real files, and contents() reads them back byte
 * for byte.
 */
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zindelo {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The two iterators span the whole stream; a file that cannot be opened gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TempDirTest, IsAFreshEmptyFolderOfItsOwnUnderTheTemporaryFolder) {
  testutil::TempDir a("label"), b("label");
  EXPECT_TRUE(fs::is_directory(a.path()));
  EXPECT_TRUE(fs::is_empty(a.path()));
  EXPECT_NE(a.path(), b.path());
  EXPECT_EQ(a.path(), fs::canonical(a.path()));
  // The system's folder is resolved too, since TMPDIR may itself be a symbolic link.
  EXPECT_EQ(a.path().parent_path(), fs::canonical(fs::temp_directory_path()));
  EXPECT_EQ(a.path().filename().string().rfind("zindelo-label-", 0), 0u) << a.path();
  EXPECT_EQ(a / "x/y", a.path() / "x" / "y");
}

TEST(TempDirTest, WriteMakesTheFoldersAndKeepsTheBytes) {
  testutil::TempDir folder;
  // The length is given because the literal holds a NUL, where a plain conversion would stop after
  // "a".
  const std::string bytes("a\0b\n", 4);
  const fs::path file = folder.write("deep/er/file.bin", bytes);
  EXPECT_EQ(file, folder / "deep/er/file.bin");
  EXPECT_EQ(contents(file), bytes);
  folder.write("deep/er/file.bin", "short");
  EXPECT_EQ(contents(file), "short");
}

TEST(TempDirTest, GoesWithEverythingInItEvenFoldersWithoutRights) {
  fs::path kept;
  testutil::TempDir outside;
  const fs::path target = outside.write("target/keep.txt", "kept");
  // Taken before the link exists, because changing rights through a link would change the
  // target's.
  const fs::perms targetRights = fs::status(outside / "target").permissions();
  {
    testutil::TempDir folder;
    kept = folder.path();
    folder.write("locked/inner/file.txt", "x");
    fs::create_directory_symlink(outside / "target", folder / "link");
    fs::permissions(folder / "locked/inner", fs::perms::none);
    // The outer folder is locked last: without its search right, an ordinary user could no longer
    // reach inner to change it.
    fs::permissions(folder / "locked", fs::perms::owner_read);
  }
  EXPECT_FALSE(fs::exists(kept));
  // The link went, not what it pointed to, whose rights are as they were.
  EXPECT_EQ(contents(target), "kept");
  EXPECT_EQ(fs::status(outside / "target").permissions(), targetRights);
}

}  // namespace
}  // namespace zindelo
