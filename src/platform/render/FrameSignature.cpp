/*
 * Folds bytes into a running 64-bit hash, eight at a time, so the result depends on the order of
 * the calls as well as on what they add.
 */
#include "platform/render/FrameSignature.h"

#include <algorithm>
#include <cstring>

#include "platform/render/Texture.h"

namespace zindelo {

namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ull;

// Eight bytes a step: UI geometry runs to hundreds of kilobytes a frame.
std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
  hash ^= word;
  hash *= kPrime;
  return hash ^ (hash >> 29);
}

}  // namespace

void FrameSignature::addBytes(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::size_t whole = size / 8 * 8;
  for (std::size_t i = 0; i < whole; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, 8);
    hash_ = mix(hash_, word);
  }
  std::uint64_t tail = 0;
  std::memcpy(&tail, bytes + whole, size - whole);
  // The low byte of the size goes in the top byte, which a tail of at most seven bytes leaves zero
  // on a little-endian machine. So five zero bytes and six hash differently.
  hash_ = mix(hash_, tail ^ (static_cast<std::uint64_t>(size) << 56));
}

void FrameSignature::addTexture(const Texture* texture) {
  bool own = std::find(outputs_.begin(), outputs_.end(), texture) != outputs_.end();
  add(reinterpret_cast<std::uintptr_t>(texture));
  add(texture && !own ? texture->version() : std::uint64_t{0});
}

}  // namespace zindelo
