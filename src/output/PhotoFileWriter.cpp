/*
 * Packs a photo as PNG and writes it on a worker thread, with one atomic state telling the caller
 * how far it is. Starting claims that state, and write() ends by setting Written or Failed, which
 * lets the next start through.
 */
#include "output/PhotoFileWriter.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/render/PngCodec.h"

namespace zindelo {

PhotoFileWriter::~PhotoFileWriter() {
  if (worker_.joinable()) worker_.join();
}

bool PhotoFileWriter::start(Image photo, std::filesystem::path file, BackgroundWork* work) {
  if (writing()) return false;
  // A finished thread stays joinable, and assigning over a joinable std::thread would terminate
  // the program.
  if (worker_.joinable()) worker_.join();
  // Set before the thread exists, so it cannot overwrite the worker's result.
  state_ = State::Writing;
  BackgroundWork::Token token = work ? work->begin() : BackgroundWork::Token{};
  worker_ = std::thread([this, photo = std::move(photo), file = std::move(file),
                         token = std::move(token)] { write(photo, file); });
  return true;
}

void PhotoFileWriter::write(const Image& photo, const std::filesystem::path& file) {
  auto encoded = PngCodec::encode(photo);
  if (!encoded) {
    Log::error("PhotoController: the photo could not be encoded: " + encoded.error());
    state_ = State::Failed;
    return;
  }
  if (auto written = FileSystem::writeAllBytes(file, *encoded); !written) {
    Log::error("PhotoController: the photo file was not written: " + written.error());
    state_ = State::Failed;
    return;
  }
  state_ = State::Written;
}

}  // namespace zindelo
