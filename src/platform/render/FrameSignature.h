#pragma once
// A hash of everything that decides a frame's pixels: cameras, draw items,
// overlay geometry. Two frames with equal signatures draw the same picture,
// so the second can be skipped. Textures the frame itself draws into count by
// identity alone: their content follows from the rest of the signature.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace zindelo {

class Texture;

class FrameSignature {
 public:
  // Textures drawn into by this frame (camera targets, the screen).
  void setOwnOutputs(std::vector<const Texture*> outputs) { outputs_ = std::move(outputs); }

  void addBytes(const void* data, std::size_t size);
  template <class T>
  void add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    addBytes(&value, sizeof value);
  }
  template <class T>
  void addAll(const std::vector<T>& values) {
    add(values.size());
    if (!values.empty()) addBytes(values.data(), values.size() * sizeof(T));
  }
  // A texture by its content version (null counts too), or by identity when the frame draws it.
  void addTexture(const Texture* texture);

  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ull;
  std::vector<const Texture*> outputs_;
};

}  // namespace zindelo
