#pragma once
// A texture: 24-bit RGB or 32-bit RGBA, with a CPU copy of its pixels that
// set/get work on and apply() uploads. Textures drawn into by the GPU (the
// colour of a render target, a camera feed) may have no CPU copy. Uploads
// happen on the GL thread when the texture is next bound.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/Asset.h"
#include "platform/core/Color.h"
#include "platform/core/Result.h"
#include "platform/render/ContentVersion.h"
#include "platform/render/Image.h"

namespace zindelo {

enum class TextureFormat { RGB24, RGBA32 };
enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

class GlTexture;

class Texture : public Asset {
 public:
  // Absurd sizes are refused before anything is allocated.
  static constexpr int kMaxSize = 16384;
  // A texture asset (a sticker, a frame) larger than this a side is scaled down on load, shape
  // kept: the largest screen laid out for (3840 x 2160) still shows it in full detail, every GPU
  // the app runs on takes it, and it costs at most 64 MiB however large the file claims to be.
  static constexpr int kMaxAssetSide = 4096;

  Texture(int width, int height, TextureFormat format, std::string name = {});
  // Takes over a decoded picture (3 or 4 channels).
  explicit Texture(Image image, std::string name = {});
  // A texture from the bytes of a PNG or JPEG file (loaded from disk or the network), the format
  // told by the bytes; a bad, truncated or foreign file gives the reason.
  static Result<std::shared_ptr<Texture>> fromEncoded(std::span<const std::uint8_t> bytes,
                                                      std::string name = {});
  ~Texture() override;

  int width() const { return width_; }
  int height() const { return height_; }
  glm::ivec2 size() const { return {width_, height_}; }
  TextureFormat format() const { return format_; }
  int channels() const { return format_ == TextureFormat::RGB24 ? 3 : 4; }

  FilterMode filterMode() const { return filter_; }
  void setFilterMode(FilterMode filter);
  WrapMode wrapMode() const { return wrap_; }
  void setWrapMode(WrapMode wrap);

  // The CPU copy; writes take effect on the GPU after apply(). After the GPU side was
  // written (a copy, a render) it is read back from the GPU here, once; GL thread only then.
  const Image& pixels() const;
  void setPixels(const Image& image);  // same size; channels converted as needed
  Color getPixel(int x, int y) const;
  void setPixel(int x, int y, const Color& color);
  void fill(const Color& color);
  void apply();

  // Changes the size (and drops the pixels), as a camera feed does when a device delivers another
  // size.
  void resize(int width, int height);

  // The GL name for drawing, uploading the CPU copy first if it changed; GL thread only.
  unsigned bind(int unit);
  // The GPU side was written directly (a render, a camera frame); the CPU copy is stale.
  void markGpuWritten() {
    gpuNewer_ = true;
    version_.bump();
  }
  bool cpuCopyCurrent() const { return !gpuNewer_; }
  // Writes a block into the CPU copy at `at` (clipped to the texture).
  void setPixels(const Image& block, glm::ivec2 at);
  // For textures only the GPU writes (render targets, camera feeds): frees the CPU copy.
  void dropCpuCopy();
  // Copies `size` texels at `from` of `framebuffer` (bound for reading) to `at`, on the GPU.
  void copyFromFramebuffer(unsigned framebuffer, glm::ivec2 from, glm::ivec2 size, glm::ivec2 at);
  // Takes over the picture of `source`, of the same size, on the GPU: nothing passes
  // through the CPU. Another size is refused with an error line.
  void copyPixelsFrom(Texture& source);
  // Uploads a tightly packed picture (of the texture's channels) straight to the GPU.
  void uploadDirect(const std::uint8_t* pixels, int width, int height, int channels);
  // Copies the rectangle at `at` of `size` texels of `source` (a picture of
  // this texture's size and channels, such as the one it mirrors) into the CPU
  // copy, and uploads just that rectangle when next bound, not the whole
  // picture as apply() does. Clipped to the texture.
  void updateRegion(const Image& source, glm::ivec2 at, glm::ivec2 size);

  // Changes whenever what a draw samples changes: uploads, GPU writes, size, sampling.
  std::uint64_t version() const { return version_.value(); }

  nlohmann::ordered_json describe() const override;

 private:
  void ensureGpu();
  void readBack() const;

  int width_;
  int height_;
  TextureFormat format_;
  FilterMode filter_ = FilterMode::Bilinear;
  WrapMode wrap_ = WrapMode::Clamp;
  mutable Image image_;   // read back on demand after a GPU write
  bool cpuDirty_ = true;  // CPU copy not yet uploaded
  bool samplerDirty_ = true;
  mutable bool gpuNewer_ = false;
  struct Region {
    int x, y, width, height;
  };
  std::vector<Region> dirtyRegions_;  // of the CPU copy, to upload on bind (unless all is)
  std::unique_ptr<GlTexture> gl_;
  ContentVersion version_;
};

}  // namespace zindelo
