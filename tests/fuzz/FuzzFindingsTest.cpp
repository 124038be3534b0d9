// Every fuzz target, fed its committed findings (tests/data/faults/fuzz/
// TARGET/) in the normal build: a fault the fuzzer found stays fixed without
// clang. The targets refuse bad input by returning; a crash, a hang or a
// sanitizer report (the asan preset) fails the case.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "support/FaultFiles.h"

namespace zindelo {
namespace {

class FuzzFindingsTest : public ::testing::TestWithParam<std::string> {};

std::vector<std::uint8_t> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_P(FuzzFindingsTest, TargetTakesEmptyInputAndEveryFinding) {
  auto target = fuzz::targets().find(GetParam());
  ASSERT_NE(target, fuzz::targets().end()) << "no fuzz target " << GetParam();
  target->second({});
  const auto folder = testutil::faultsDir() / "fuzz" / GetParam();
  if (!std::filesystem::is_directory(folder)) return;
  std::vector<std::filesystem::path> findings;
  for (auto& entry : std::filesystem::directory_iterator(folder)) findings.push_back(entry.path());
  std::sort(findings.begin(), findings.end());
  for (auto& finding : findings) {
    SCOPED_TRACE(finding.string());
    auto bytes = bytesOf(finding);
    target->second(bytes);
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzFindingsTest,
                         ::testing::Values("ArDataset", "Catalogue", "Jpeg", "Material", "Png",
                                           "SceneFile", "Script", "Skin", "Template", "UserDirs",
                                           "Utf8", "WindowMemory", "Zip"),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           return info.param;
                         });

}  // namespace
}  // namespace zindelo
