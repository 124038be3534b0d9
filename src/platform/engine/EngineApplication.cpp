/*
 * Forwards calls to the engine, held by reference, so the engine must outlive this object;
 * loadScene() only files a request that waits for the frame's scene-change step.
 */
#include "platform/engine/EngineApplication.h"

#include "platform/engine/Engine.h"

namespace zindelo {

std::filesystem::path EngineApplication::dataPath() const {
  return engine_.paths().dataPath();
}

std::string EngineApplication::streamingAssetsPath() const {
  return engine_.paths().streamingAssetsPath();
}

std::filesystem::path EngineApplication::persistentDataPath() const {
  return engine_.paths().persistentDataPath();
}

void EngineApplication::loadScene(const std::string& name) {
  engine_.scenes().load(name);
}

void EngineApplication::quit() {
  engine_.quit();
}

}  // namespace zindelo
