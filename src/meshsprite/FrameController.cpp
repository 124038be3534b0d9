/*
 * Fits one mesh sprite to the main camera's view and swaps frame pictures in it. start() prepares
 * the sprite with an empty texture and follows screen size changes. updateMeshSprite() then puts a
 * loaded texture on the sprite and has it build the mesh from the catalogue entry of the same
 * name.
 */
#include "meshsprite/FrameController.h"

#include "meshsprite/MeshSprite.h"
#include "platform/core/AssetLibrary.h"
#include "platform/core/EngineContext.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"

namespace zindelo {

ZINDELO_REGISTER(FrameController) {
  r.field("e_MeshSprite", &FrameController::e_MeshSprite)
      .field("m_isNeedApply", &FrameController::m_isNeedApply)
      .property("isNeedApply", &FrameController::isNeedApply)
      .operation("updateMeshSprite", &FrameController::updateMeshSprite)
      .operation("ClearAll", &FrameController::ClearAll);
}

void FrameController::start() {
  init();
  // The frame on show, if any, is rebuilt for the new view.
  context().screenResized().add(this, [this](glm::ivec2) {
    // Without a main camera the sprite keeps its old size.
    std::optional<glm::vec2> view = viewSize();
    if (view && e_MeshSprite) e_MeshSprite->resize(view->x, view->y);
  });
}

std::optional<glm::vec2> FrameController::viewSize() const {
  const Camera* camera = Camera::main(*scene());
  if (!camera) {
    Log::warning("FrameController: there is no main camera to size the frame for");
    return std::nullopt;
  }
  // The orthographic size is half the view's height. With 5 on a 1080x1920 screen the height is 10
  // and the width 10 * 1080 / 1920 = 5.625.
  float s = camera->orthographicSize;
  glm::vec2 screen = context().screenSize();
  float height = s + s;
  float width = (s + s) * screen.x / screen.y;
  return glm::vec2(width, height);
}

void FrameController::init() {
  std::optional<glm::vec2> view = viewSize();
  if (!view || !e_MeshSprite) return;
  // Init only stores these values. DEFAULT holds until UpdateMesh(name) takes the mode of the
  // frame's entry.
  e_MeshSprite->Init(view->x, view->y, TAMSO::MeshSpriteMode::DEFAULT, createEmptyTex());
}

std::shared_ptr<Texture> FrameController::createEmptyTex() {
  auto texture = std::make_shared<Texture>(4, 4, TextureFormat::RGBA32, "empty frame");
  texture->setNeverUnload(true);
  texture->fill({0, 0, 0, 0});
  texture->apply();
  texture->setFilterMode(FilterMode::Point);
  return texture;
}

void FrameController::updateMeshSprite(std::string name) {
  auto texture = context().assets().tryLoad<Texture>("Resources/Frame/" + name);
  // Returning here leaves the frame on show and the pending flag as they were.
  if (!texture) {
    Log::warning("FrameController: no frame " + quotedName(name) + ": " + texture.error());
    return;
  }
  if (!e_MeshSprite) return;
  e_MeshSprite->setMaterialMainTex(*texture);
  e_MeshSprite->UpdateMesh(name);
  m_isNeedApply = true;
}

void FrameController::ClearAll() {
  if (e_MeshSprite) e_MeshSprite->Clear();
  m_isNeedApply = false;
}

}  // namespace zindelo
