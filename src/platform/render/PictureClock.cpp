/*
 * Stamps each texture with the time its version last changed.
 */
#include "platform/render/PictureClock.h"

#include "platform/render/Texture.h"

namespace zindelo {

float PictureClock::timeOf(const Texture* picture, float now) {
  if (!picture) return now;
  auto [it, added] = seen_.try_emplace(picture, Seen{picture->version(), now, true});
  Seen& seen = it->second;
  // Version 3 stamped at 1.0 and asked again at 1.5 still gives 1.0.
  if (!added && seen.version != picture->version()) seen = {picture->version(), now, true};
  seen.asked = true;
  return seen.time;
}

void PictureClock::endFrame() {
  // Erasing must precede the reset, or every entry would be dropped.
  std::erase_if(seen_, [](const auto& entry) { return !entry.second.asked; });
  for (auto& [picture, seen] : seen_) seen.asked = false;
}

}  // namespace zindelo
