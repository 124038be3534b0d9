#pragma once
// The tests' application: it runs on whatever platform and from whatever
// package data the test says, and records the scenes asked for and the quit
// instead of doing them.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/native/ApplicationService.h"

namespace zindelo {

class TestApplication : public ApplicationService {
 public:
  explicit TestApplication(RuntimePlatform platform = RuntimePlatform::LinuxDesktop)
      : platform_(platform) {}

  RuntimePlatform platform() const override { return platform_; }
  std::filesystem::path dataPath() const override { return dataPath_; }
  std::string streamingAssetsPath() const override { return streamingAssetsPath_; }
  std::filesystem::path persistentDataPath() const override { return persistentDataPath_; }
  void loadScene(const std::string& name) override { scenesAskedFor.push_back(name); }
  void quit() override { ++quits; }

  void setPlatform(RuntimePlatform platform) { platform_ = platform; }
  void setDataPath(std::filesystem::path path) { dataPath_ = std::move(path); }
  void setStreamingAssetsPath(std::string path) { streamingAssetsPath_ = std::move(path); }
  void setPersistentDataPath(std::filesystem::path path) { persistentDataPath_ = std::move(path); }

  std::vector<std::string> scenesAskedFor;
  int quits = 0;

 private:
  RuntimePlatform platform_;
  std::filesystem::path dataPath_;
  std::string streamingAssetsPath_;
  std::filesystem::path persistentDataPath_;
};

}  // namespace zindelo
