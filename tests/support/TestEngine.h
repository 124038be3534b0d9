/*
 * Builds an Engine or a HeadlessHost from the same fixture settings, so that tests of either find
 * the same assets. The caller owns what it gets.
 */
#pragma once
// Engines and hosts for tests: a simulated clock, and assets rooted at the
// core fixtures (scenes/ and templates/ under tests/platform/core/fixtures).

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/SimulatedClock.h"
#include "platform/engine/Engine.h"
#include "platform/host/HeadlessHost.h"

namespace zindelo::testutil {

inline std::filesystem::path fixturesDir() {
  return std::filesystem::path(ZINDELO_TESTS_DIR) / "platform/core/fixtures";
}

inline EngineSettings fixtureSettings(glm::ivec2 screenSize = {1080, 1920}) {
  // Answers for ZINDELO_ASSETS alone and gives nullopt for any other name, without reading the
  // process environment.
  AppPaths paths([](std::string_view name) -> std::optional<std::string> {
    if (name == "ZINDELO_ASSETS") return fixturesDir().string();
    return std::nullopt;
  });
  return EngineSettings{std::move(paths), screenSize};
}

inline std::unique_ptr<Engine> makeEngine(double framesPerSecond = 60.0) {
  return std::make_unique<Engine>(std::make_unique<SimulatedClock>(framesPerSecond),
                                  fixtureSettings());
}

// The frame rate goes into HostSettings here, while makeEngine builds the SimulatedClock from it
// directly.
inline std::unique_ptr<HeadlessHost> makeHost(double framesPerSecond = 60.0,
                                              glm::ivec2 screenSize = {1080, 1920}) {
  return std::make_unique<HeadlessHost>(HostSettings{fixtureSettings(screenSize), framesPerSecond});
}

}  // namespace zindelo::testutil
