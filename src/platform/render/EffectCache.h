#pragma once
// Effects marked bakeAtTextureSize, evaluated at their picture's resolution:
// the effect is drawn into a target of its main texture's size (a quad over
// the whole target in the texture's own UV space) only when that texture's
// content or the material changed (or the time, for a shader that reads it),
// and objects then draw the target with a plain textured pass. A full-screen
// effect costs one cached sample a pixel.
// Entries are keyed by (material, main texture) and dropped with either.
// GL thread only.

#include <cstdint>
#include <memory>
#include <vector>

namespace zindelo {

class Material;
class Mesh;
class RenderTarget;
class Shader;
class Texture;

class EffectCache {
 public:
  EffectCache();
  ~EffectCache();
  EffectCache(const EffectCache&) = delete;
  EffectCache& operator=(const EffectCache&) = delete;

  // A plain material over the picture of `material` (with a main texture) baked at its main
  // texture's size; baked now, at `time`, if out of date.
  Material& bakedFor(const std::shared_ptr<Material>& material, float time, Texture& missing);
  // Forgets the entries whose material or texture is gone.
  void dropUnused();
  std::size_t size() const { return entries_.size(); }
  // Bakes since the cache was made.
  std::uint64_t bakes() const { return bakes_; }

 private:
  struct Entry {
    std::weak_ptr<Material> material;
    std::weak_ptr<Texture> source;
    std::uint64_t materialVersion = 0;
    std::uint64_t sourceVersion = 0;
    float time = 0;
    std::shared_ptr<RenderTarget> target;
    std::shared_ptr<Material> plain;
  };

  Entry& entryFor(const std::shared_ptr<Material>& material,
                  const std::shared_ptr<Texture>& source);
  void bake(Entry& entry, Material& material, Texture& source, float time, Texture& missing);

  std::vector<Entry> entries_;  // a handful: one per effect on show
  std::shared_ptr<Shader> plainShader_;
  std::shared_ptr<Mesh> quad_;
  std::uint64_t bakes_ = 0;
};

}  // namespace zindelo
