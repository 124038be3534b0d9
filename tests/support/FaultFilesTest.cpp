#include "support/FaultFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zindelo {
namespace {

// Every file in the faults folder and below is in its README, which says what each did.
TEST(FaultFilesTest, EveryFaultFileIsListedInTheReadme) {
  std::ifstream in(testutil::faultsDir() / "README.md");
  std::stringstream readme;
  readme << in.rdbuf();
  int files = 0;
  // The fuzz targets' findings sit in folders below (fuzz/TARGET/), listed by that path.
  for (auto& entry : std::filesystem::recursive_directory_iterator(testutil::faultsDir())) {
    if (entry.is_directory() || entry.path().filename() == "README.md") continue;
    ++files;
    std::string name = entry.path().lexically_relative(testutil::faultsDir()).string();
    EXPECT_NE(readme.str().find("| `" + name + "` |"), std::string::npos) << name;
  }
  EXPECT_GE(files, 12);
}

}  // namespace
}  // namespace zindelo
