#pragma once
// The time an animated effect shows: the frame time at which its picture (its
// main texture) took its current content. Grain and flicker then move with
// each new camera picture, and a frame that brings no new picture draws
// exactly as the last one, so it costs nothing to show.

#include <cstdint>
#include <unordered_map>

namespace zindelo {

class Texture;

class PictureClock {
 public:
  // When `picture` first showed its current content, or `now` without a picture.
  float timeOf(const Texture* picture, float now);
  // Forgets the pictures no frame asked about since the last call.
  void endFrame();

 private:
  struct Seen {
    std::uint64_t version;
    float time;
    bool asked;
  };
  std::unordered_map<const Texture*, Seen> seen_;
};

}  // namespace zindelo
