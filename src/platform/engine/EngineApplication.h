#pragma once
// The application over the engine that runs it: its folders (AppPaths), its
// scene manager and its quit request, on the platform the host says.

#include "platform/native/ApplicationService.h"

namespace zindelo {

class Engine;

class EngineApplication : public ApplicationService {
 public:
  EngineApplication(Engine& engine, RuntimePlatform platform)
      : engine_(engine), platform_(platform) {}

  RuntimePlatform platform() const override { return platform_; }
  std::filesystem::path dataPath() const override;
  std::string streamingAssetsPath() const override;
  std::filesystem::path persistentDataPath() const override;
  void loadScene(const std::string& name) override;
  void quit() override;

 private:
  Engine& engine_;
  RuntimePlatform platform_;
};

}  // namespace zindelo
