#pragma once
// Encodes a photo as PNG and writes it whole or not at all on a thread of its
// own: a 1080 x 1920 photo costs about 75 ms to pack, more than a frame may
// take. The file appears complete (it is renamed into place) or not at all;
// a failed write logs one error line and leaves no file. One write at a time.

#include <atomic>
#include <filesystem>
#include <thread>

#include "platform/core/BackgroundWork.h"
#include "platform/render/Image.h"

namespace zindelo {

class PhotoFileWriter {
 public:
  PhotoFileWriter() = default;
  // Waits for a write in flight, so closing the app never cuts a photo short.
  ~PhotoFileWriter();
  PhotoFileWriter(const PhotoFileWriter&) = delete;
  PhotoFileWriter& operator=(const PhotoFileWriter&) = delete;

  // Starts writing `photo` to `file`, counted in `work` when given; false, doing nothing, while
  // a write is in flight.
  bool start(Image photo, std::filesystem::path file, BackgroundWork* work);
  bool writing() const { return state_ == State::Writing; }
  // Whether the last write ended in failure (until the next one starts).
  bool failed() const { return state_ == State::Failed; }

 private:
  enum class State { Idle, Writing, Written, Failed };

  void write(const Image& photo, const std::filesystem::path& file);

  std::atomic<State> state_ = State::Idle;
  std::thread worker_;
};

}  // namespace zindelo
