#include "output/PictureOnObject.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/io/WebRequest.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"

namespace zindelo {

namespace {

// The picture a finished load holds; none, with the reason as a warning, when it holds none.
std::shared_ptr<Texture> pictureOf(const WebRequest& request) {
  if (!request.error().empty()) {
    Log::warning(request.error());
    return nullptr;
  }
  auto decoded = Texture::fromEncoded(request.bytes(), request.url());
  if (!decoded) {
    Log::warning(decoded.error());
    return nullptr;
  }
  return std::move(decoded).value();
}

}  // namespace

Routine PictureOnObject::LoadImage(std::string path, Ref<SceneObject> obj) {
  const std::string url = std::string(WebRequest::kFileScheme) + path;
  Log::info("current path is " + url);
  WebRequest request(url);
  // Polled around a plain frame wait: the co_await expression then holds no temporary with a
  // destructor (a WaitUntil's std::function), which GCC 12's coroutine lowering has mishandled.
  while (!request.isDone()) co_await NextFrame{};

  std::shared_ptr<Texture> texture = pictureOf(request);
  if (!texture) Log::error(kFailedToLoad + url);

  // The object may have gone while the file was read.
  auto* renderer = obj ? obj->getComponent<MeshRenderer>() : nullptr;
  if (!renderer) co_return;
  // The object's own material holds the only reference to a picture an earlier load made, so
  // replacing it frees that one at once; a texture of the app's assets stays with the library.
  renderer->material()->setMainTexture(std::move(texture));
}

}  // namespace zindelo
