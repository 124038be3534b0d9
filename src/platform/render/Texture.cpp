/*
 * Keeps a picture on the CPU and on the GPU and moves pixels between them only when one side needs
 * them. Edits change the CPU copy; apply() or updateRegion() marks what to upload, and bind()
 * uploads it. Writes on the GPU set gpuNewer_, and readBack() then fetches the pixels when the CPU
 * copy is next asked for. An empty image_ means there is no CPU copy. version_ is bumped when an
 * upload is asked for, not at each edit, so setPixels(), setPixel() and fill() need apply() after
 * them.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/AssetLibrary.h"
#include "platform/core/JsonDescription.h"
#include "platform/core/Log.h"
#include "platform/render/GlObjects.h"
#include "platform/render/ImageFile.h"

namespace zindelo {

namespace {

// Pending rectangles past this merge into their bounding box.
constexpr std::size_t kMaxDirtyRegions = 64;

// Sizes from 1 to 16384 pass; 0 or 20000 becomes 1, so storage is never allocated at a refused
// size.
int checkedSize(int size, const std::string& name) {
  if (size >= 1 && size <= Texture::kMaxSize) return size;
  Log::error("Texture " + quotedName(name) + ": size " + std::to_string(size) +
             " is out of range; using 1");
  return 1;
}

// Clamps before scaling, so 1.2 gives 255 instead of wrapping around; 0.5 gives 127.5, rounded to
// 128.
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Handles 3 and 4 channels, walking both pictures by pixel index: going from RGB to RGBA, pixel 2
// is read at byte 6 and written at byte 8. Added alpha is opaque; alpha is dropped on the way to
// RGB.
Image convert(const Image& from, int channels) {
  if (from.channels == channels) return from;
  Image to = Image::blank(from.width, from.height, channels);
  std::size_t count = static_cast<std::size_t>(from.width) * static_cast<std::size_t>(from.height);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* s = &from.pixels[i * static_cast<std::size_t>(from.channels)];
    std::uint8_t* d = &to.pixels[i * static_cast<std::size_t>(channels)];
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
    if (channels == 4) d[3] = from.channels == 4 ? s[3] : 255;
  }
  return to;
}

GLenum glFormat(int channels) {
  return channels == 3 ? GL_RGB : GL_RGBA;
}

// Textures by asset path: "textures/checker" is assets/textures/checker.png, or else .jpg or
// .jpeg. The extension only finds the file; its bytes say how to decode it.
const bool registered = [] {
  AssetLibrary::registerLoader<Texture>(
      [](AssetLibrary& library, const std::string& name) -> Result<std::shared_ptr<Texture>> {
        auto file = library.resolve(name, {".png", ".jpg", ".jpeg"});
        if (!file)
          return Failure{"texture " + quotedName(name) + " not found under " +
                         library.root().string()};
        Result<Image> decoded = ImageFile::decodeFile(*file, Texture::kMaxAssetSide);
        if (!decoded) return Failure{decoded.error()};
        return std::make_shared<Texture>(std::move(decoded).value(), name);
      });
  return true;
}();

}  // namespace

// The base comes first because checkedSize() logs the name, read through this->name() as the
// parameter has been moved from. image_ is declared after the size and format it is made from.
Texture::Texture(int width, int height, TextureFormat format, std::string name)
    : Asset(std::move(name)),
      width_(checkedSize(width, this->name())),
      height_(checkedSize(height, this->name())),
      format_(format),
      image_(Image::blank(width_, height_, channels())) {}

Texture::Texture(Image image, std::string name)
    : Asset(std::move(name)),
      width_(checkedSize(image.width, this->name())),
      height_(checkedSize(image.height, this->name())),
      format_(image.channels == 3 ? TextureFormat::RGB24 : TextureFormat::RGBA32) {
  // An invalid picture, or one with a side that checkedSize() replaced, leaves blank pixels, so
  // image_ always matches the texture's size here.
  image_ = image.valid() && image.width == width_ && image.height == height_
               ? convert(image, channels())
               : Image::blank(width_, height_, channels());
}

Result<std::shared_ptr<Texture>> Texture::fromEncoded(std::span<const std::uint8_t> bytes,
                                                      std::string name) {
  Result<Image> decoded = ImageFile::decode(bytes);
  if (!decoded) return Failure{decoded.error()};
  return std::make_shared<Texture>(std::move(decoded).value(), std::move(name));
}

Texture::~Texture() = default;

// Only notes the change; the next bind() hands it to GL.
void Texture::setFilterMode(FilterMode filter) {
  filter_ = filter;
  samplerDirty_ = true;
  version_.bump();
}

void Texture::setWrapMode(WrapMode wrap) {
  wrap_ = wrap;
  samplerDirty_ = true;
  version_.bump();
}

void Texture::setPixels(const Image& image) {
  if (!image.valid() || image.width != width_ || image.height != height_) {
    Log::error("Texture " + quotedName(name()) +
               ": setPixels with a picture of another size is ignored");
    return;
  }
  // Every pixel is replaced, so whatever the GPU holds no longer matters: clearing gpuNewer_ keeps
  // a later readBack() from overwriting the new picture.
  image_ = convert(image, channels());
  gpuNewer_ = false;
}

// Coordinates outside the picture take the nearest edge pixel: x = -3 reads column 0. Transparent
// black comes back when there is no CPU copy and no GL texture to read one from.
Color Texture::getPixel(int x, int y) const {
  readBack();
  if (image_.pixels.empty()) return {0, 0, 0, 0};
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = image_.pixel(x, y);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, channels() == 4 ? p[3] / 255.0f : 1.0f};
}

void Texture::setPixel(int x, int y, const Color& color) {
  // Unlike getPixel(), a write outside is ignored, not moved to the edge.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  readBack();  // the rest of the picture stays what the GPU holds
  if (image_.pixels.empty()) image_ = Image::blank(width_, height_, channels());
  std::uint8_t* p = image_.pixel(x, y);
  p[0] = toByte(color.r);
  p[1] = toByte(color.g);
  p[2] = toByte(color.b);
  if (channels() == 4) p[3] = toByte(color.a);
}

void Texture::fill(const Color& color) {
  if (image_.pixels.empty()) image_ = Image::blank(width_, height_, channels());
  std::uint8_t value[4] = {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
  for (std::size_t i = 0; i < image_.pixels.size(); ++i) {
    // The remainder picks the channel: in an RGB texture byte 4 is the second pixel's green, 4 % 3
    // = 1.
    image_.pixels[i] = value[i % static_cast<std::size_t>(channels())];
  }
}

// Declares the CPU copy the newer side. Without clearing gpuNewer_, the next readBack() would
// replace the edits with the GPU's pixels.
void Texture::apply() {
  cpuDirty_ = true;
  gpuNewer_ = false;
  version_.bump();
}

// A texture without a CPU copy stays without one, and one that has it gets a blank picture to
// upload. The GL texture has the old size, so it is let go and the next bind() makes another.
void Texture::resize(int width, int height) {
  width_ = checkedSize(width, name());
  height_ = checkedSize(height, name());
  if (!image_.pixels.empty()) image_ = Image::blank(width_, height_, channels());
  cpuDirty_ = !image_.pixels.empty();
  gl_.reset();
  version_.bump();
}

// Setting gpuNewer_ lets pixels() fetch the picture again later if a GL texture exists.
void Texture::dropCpuCopy() {
  image_ = {};
  cpuDirty_ = false;
  gpuNewer_ = true;
  version_.bump();
}

namespace {

// A framebuffer that reads `texture`, bound for reading.
GlFramebuffer readingFrom(const GlTexture& texture) {
  GlFramebuffer framebuffer = GlFramebuffer::create();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.get());
  glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.get(),
                         0);
  return framebuffer;
}

}  // namespace

const Image& Texture::pixels() const {
  readBack();
  return image_;
}

// Const because it only refreshes the mutable copy, and does so once per GPU write. It reads RGBA
// even for an RGB texture, since GLES always accepts that pair for such colour buffers, then
// converts. Framebuffer 0 is left bound for reading, so a caller's own read binding is lost.
void Texture::readBack() const {
  if (!gpuNewer_ || !gl_) return;
  GlFramebuffer framebuffer = readingFrom(*gl_);
  Image rgba = Image::blank(width_, height_, 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.pixels.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  image_ = convert(rgba, channels());
  gpuNewer_ = false;
}

void Texture::copyFromFramebuffer(unsigned framebuffer, glm::ivec2 from, glm::ivec2 size,
                                  glm::ivec2 at) {
  bind(0);  // a pending upload goes first, so the copy lands on top of it
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glCopyTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, from.x, from.y, size.x, size.y);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  markGpuWritten();
}

void Texture::copyPixelsFrom(Texture& source) {
  if (source.size() != size()) {
    Log::error("Texture " + quotedName(name()) + ": copyPixelsFrom needs a texture of its size");
    return;
  }
  // Binding first makes the source's GL texture if needed and sends its pending pixels; gl_ could
  // otherwise be null below, or hold an older picture.
  source.bind(0);
  GlFramebuffer framebuffer = readingFrom(*source.gl_);
  copyFromFramebuffer(framebuffer.get(), {0, 0}, size(), {0, 0});
}

void Texture::ensureGpu() {
  if (gl_) return;
  gl_ = std::make_unique<GlTexture>(GlTexture::create());
  glBindTexture(GL_TEXTURE_2D, gl_->get());
  GLenum format = glFormat(channels());
  // Allocates storage only; its contents are undefined until an upload or a GPU write.
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width_, height_, 0, format,
               GL_UNSIGNED_BYTE, nullptr);
  // Sampling settings belong to the GL texture, so a new one needs them again. GL's default
  // minifying filter expects mipmaps, and only level 0 exists here.
  samplerDirty_ = true;
}

// The point where pending work reaches the GPU: the texture is made if missing, then the pixels
// are sent, then the sampling settings. A whole upload takes precedence, as it covers the
// rectangles too. The texture stays bound to `unit`, which is left active.
unsigned Texture::bind(int unit) {
  ensureGpu();
  glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
  glBindTexture(GL_TEXTURE_2D, gl_->get());
  if (cpuDirty_ && !image_.pixels.empty()) {
    // Rows are tightly packed: an RGB row 3 pixels wide is 9 bytes, where GL's default alignment
    // of 4 would step 12.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, glFormat(channels()), GL_UNSIGNED_BYTE,
                    image_.pixels.data());
  } else if (!dirtyRegions_.empty() && !image_.pixels.empty()) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The rectangles are read in place from the full picture, so GL must step by its whole rows.
    // In an RGBA texture 100 wide, each next row of a rectangle lies 400 bytes on, however narrow
    // the rectangle.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width_);
    for (const Region& r : dirtyRegions_) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, glFormat(channels()),
                      GL_UNSIGNED_BYTE, image_.pixel(r.x, r.y));
    }
    // Row length is context state; left set, it would skew later uploads of tightly packed
    // pictures.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  }
  cpuDirty_ = false;
  dirtyRegions_.clear();
  if (samplerDirty_) {
    GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = wrap_ == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    samplerDirty_ = false;
  }
  return gl_->get();
}

void Texture::setPixels(const Image& block, glm::ivec2 at) {
  if (!block.valid()) return;
  // The block may cover only a part, so the rest must first be brought up to date from the GPU.
  readBack();
  if (image_.pixels.empty()) image_ = Image::blank(width_, height_, channels());
  Image source = convert(block, channels());
  // Clips to the overlap: a block 10 wide at x = -3 fills columns 0 to 6, starting from its own
  // column 3.
  int x0 = std::max(at.x, 0), y0 = std::max(at.y, 0);
  int x1 = std::min(at.x + block.width, width_), y1 = std::min(at.y + block.height, height_);
  if (x0 >= x1 || y0 >= y1) return;
  std::size_t bytes = static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(channels());
  for (int y = y0; y < y1; ++y) {
    std::memcpy(image_.pixel(x0, y), source.pixel(x0 - at.x, y - at.y), bytes);
  }
  gpuNewer_ = false;
}

void Texture::uploadDirect(const std::uint8_t* pixels, int width, int height, int channels) {
  if (channels != this->channels()) {
    Log::error("Texture " + quotedName(name()) +
               ": a direct upload must match the texture's channels");
    return;
  }
  if (width != width_ || height != height_) resize(width, height);
  // Comes after resize(), so storage of the new size exists. It also sends any pending CPU pixels
  // now; sent at a later bind, they would cover this picture.
  bind(0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // `pixels` must hold width * height * channels bytes with no padding between rows.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, glFormat(channels), GL_UNSIGNED_BYTE,
                  pixels);
  gpuNewer_ = true;
  version_.bump();
}

void Texture::updateRegion(const Image& source, glm::ivec2 at, glm::ivec2 size) {
  // Unlike setPixels(), nothing is converted: rows are copied byte for byte from the same
  // position, so size and channels must both match.
  if (!source.valid() || source.width != width_ || source.height != height_ ||
      source.channels != channels()) {
    Log::error("Texture '" + name() +
               "': updateRegion needs a picture of the texture's size and channels");
    return;
  }
  const int x0 = std::max(at.x, 0), y0 = std::max(at.y, 0);
  const int x1 = std::min(at.x + size.x, width_), y1 = std::min(at.y + size.y, height_);
  if (x0 >= x1 || y0 >= y1) return;
  version_.bump();
  if (image_.pixels.empty()) {
    // No CPU copy (dropped, or never made): all of it comes from the source.
    image_ = source;
    cpuDirty_ = true;
    gpuNewer_ = false;
  } else {
    const std::size_t bytes =
        static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(channels());
    for (int y = y0; y < y1; ++y) std::memcpy(image_.pixel(x0, y), source.pixel(x0, y), bytes);
  }
  // A whole upload pending covers the rectangle; so does the first bind's, which makes the GL
  // texture.
  if (cpuDirty_ || !gl_) {
    cpuDirty_ = true;
    dirtyRegions_.clear();
    return;
  }
  const Region region{x0, y0, x1 - x0, y1 - y0};
  for (const Region& r : dirtyRegions_) {
    // A rectangle inside a pending one needs no entry, because bind() reads the CPU copy as it is
    // then, with the pixels just copied.
    if (r.x <= region.x && r.y <= region.y && r.x + r.width >= x1 && r.y + r.height >= y1) return;
  }
  dirtyRegions_.push_back(region);
  if (dirtyRegions_.size() <= kMaxDirtyRegions) return;
  // Many small uploads cost more than one of the box around them.
  int bx0 = width_, by0 = height_, bx1 = 0, by1 = 0;
  // The box starts inside out, so the first rectangle sets all its sides. Rectangles of 10 x 10 at
  // (0, 0) and (90, 40) give a box of 100 x 50 at (0, 0). This runs when a 65th rectangle is added
  // and leaves one.
  for (const Region& r : dirtyRegions_) {
    bx0 = std::min(bx0, r.x);
    by0 = std::min(by0, r.y);
    bx1 = std::max(bx1, r.x + r.width);
    by1 = std::max(by1, r.y + r.height);
  }
  dirtyRegions_.assign(1, Region{bx0, by0, bx1 - bx0, by1 - by0});
}

nlohmann::ordered_json Texture::describe() const {
  return {{"name", name()},
          {"width", width_},
          {"height", height_},
          {"format", format_ == TextureFormat::RGB24 ? "RGB24" : "RGBA32"}};
}

}  // namespace zindelo
