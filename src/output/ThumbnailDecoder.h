#pragma once
// Decodes a list of picture files into small thumbnails on a thread of its own, one file at a
// time in list order, so a picker over hundreds of photos opens at once and fills in as they
// come. The whole run is counted in BackgroundWork when given one: a run on the simulated clock
// has every thumbnail before the next frame. The owner polls take() once a frame, on its thread.
// Dropping the decoder ends the run after the file in hand; what was not taken is dropped.

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/BackgroundWork.h"
#include "platform/core/Result.h"
#include "platform/render/Image.h"

namespace zindelo {

class ThumbnailDecoder {
 public:
  struct Decoded {
    std::size_t index;      // in the list given
    Result<Image> picture;  // at most `side` a side, or why the file gives none
  };

  ThumbnailDecoder(std::vector<std::string> paths, int side, BackgroundWork* work);
  ~ThumbnailDecoder();
  ThumbnailDecoder(const ThumbnailDecoder&) = delete;
  ThumbnailDecoder& operator=(const ThumbnailDecoder&) = delete;

  // The files decoded since the last call, in list order.
  std::vector<Decoded> take();
  // Whether the run has ended and everything decoded was taken.
  bool finished();

 private:
  void run(const std::vector<std::string>& paths, int side);
  static Result<Image> decode(const std::string& path, int side);

  std::atomic<bool> stopping_ = false;
  std::mutex mutex_;
  std::vector<Decoded> decoded_;
  bool ended_ = false;
  std::thread worker_;
};

}  // namespace zindelo
