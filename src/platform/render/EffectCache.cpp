/*
 * Draws an effect material once into a texture-sized target and hands out a plain material that
 * shows the result. bakedFor finds or makes the entry for the material and texture, compares the
 * recorded versions and time with the current ones, and bakes again on a difference. Baking binds
 * another target and changes GL state, so callers ask for their materials before they bind their
 * own target.
 */
#include "platform/render/EffectCache.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/render/GlObjects.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace zindelo {

namespace {

constexpr const char* kPlainSource = R"(
in vec2 v_uv;
uniform sampler2D u_mainTex;
out vec4 fragColor;
void main() {
  fragColor = texture(u_mainTex, v_uv);
}
)";

}  // namespace

EffectCache::EffectCache()
    : plainShader_(std::make_shared<Shader>("baked effect", kPlainSource)), quad_(Mesh::quad()) {}

EffectCache::~EffectCache() = default;

Material& EffectCache::bakedFor(const std::shared_ptr<Material>& material, float time,
                                Texture& missing) {
  const std::shared_ptr<Texture>& source = material->mainTexture();
  Entry& entry = entryFor(material, source);
  // A moved time counts just for shaders that read it; other effects keep their picture while the
  // clock runs.
  bool timeMoved = entry.time != time && material->shader() && material->shader()->readsTime();
  // A new entry has no target yet, so it is baked whatever its versions say.
  if (!entry.target || entry.materialVersion != material->version() ||
      entry.sourceVersion != source->version() || timeMoved) {
    bake(entry, *material, *source, time, missing);
  }
  // The material is held by pointer, so this reference survives the entries moving when another is
  // added; it ends when dropUnused erases its entry.
  return *entry.plain;
}

EffectCache::Entry& EffectCache::entryFor(const std::shared_ptr<Material>& material,
                                          const std::shared_ptr<Texture>& source) {
  for (Entry& entry : entries_) {
    // An expired key locks to null and so cannot match a live material, even one made at the same
    // address.
    if (entry.material.lock() == material && entry.source.lock() == source) return entry;
  }
  // Growing the vector may move the entries, so an Entry reference must not be held across another
  // call to this method.
  Entry& entry = entries_.emplace_back();
  entry.material = material;
  entry.source = source;
  entry.plain = std::make_shared<Material>(plainShader_, material->name() + " (baked)");
  return entry;
}

void EffectCache::bake(Entry& entry, Material& material, Texture& source, float time,
                       Texture& missing) {
  // The target is reused while the size stays the same; a picture going from 512x512 to 512x256
  // gets a new one.
  if (!entry.target || entry.target->width() != source.width() ||
      entry.target->height() != source.height()) {
    entry.target = std::make_shared<RenderTarget>(source.width(), source.height(), 0,
                                                  material.name() + " (baked)");
    // A new target has a new colour texture, and the plain material would otherwise go on showing
    // the old one.
    entry.plain->setMainTexture(entry.target->colorTexture());
  }
  // Sampled as the source is, so a point-sampled picture keeps its hard texel edges.
  Texture& baked = *entry.target->colorTexture();
  if (baked.filterMode() != source.filterMode()) baked.setFilterMode(source.filterMode());
  if (baked.wrapMode() != source.wrapMode()) baked.setWrapMode(source.wrapMode());
  entry.target->bind();
  // State left by earlier drawing could reject pixels or mix the effect with the previous bake.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // The unit quad stretched over the whole target: its UVs are the texture's.
  glm::mat4 mvp = glm::scale(glm::mat4(1), glm::vec3(2, 2, 1));
  // Objects that share the material share this picture, so no single object's placement can go
  // into it.
  glm::mat4 model(1);
  // The whole texture is baked; each object's own UV transform is applied later, when the picture
  // is drawn.
  if (material.bind(glm::value_ptr(mvp), glm::value_ptr(model), time, missing,
                    Material::kWholeTexture))
    quad_->draw();
  entry.target->colorTexture()->markGpuWritten();
  // What bakedFor compares on its next call; without these it would bake every time.
  entry.materialVersion = material.version();
  entry.sourceVersion = source.version();
  entry.time = time;
  ++bakes_;
}

void EffectCache::dropUnused() {
  std::erase_if(entries_,
                [](const Entry& e) { return e.material.expired() || e.source.expired(); });
}

}  // namespace zindelo
