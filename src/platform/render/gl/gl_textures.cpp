/*
 * Caches one texture per picture, keyed by the picture's address, with a weak pointer to tell
 * whether that picture still lives. For finds or fills a texture and stamps it with the current
 * frame; EndFrame drops stale entries and advances the frame count. A texture whose picture has
 * gone can be taken over only until the next EndFrame deletes it.
 */
#include "platform/render/gl/gl_textures.h"

namespace orvella {

namespace {

// Frames a texture stays without being drawn, so one hidden for a moment
// is not made again.
constexpr long kKeptFrames = 30;

// Leaves the new texture bound. The minifying filter must be set: GL's default expects mipmaps,
// and only level 0 is given here.
GLuint Upload(int width, int height, const void* rgba) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

// GL reads width * height * 4 bytes through a bare pointer, so a shorter buffer would be read past
// its end. A 2 x 3 picture needs 24 bytes.
bool Whole(const Picture& p) {
  return p.width > 0 && p.height > 0 &&
         p.rgba.size() == static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4;
}

}  // namespace

GlTextures::GlTextures() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = Upload(1, 1, white);
}

GlTextures::~GlTextures() {
  for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture);
  glDeleteTextures(1, &white_);
}

GLuint GlTextures::For(const std::shared_ptr<const Picture>& picture) {
  if (!picture || !Whole(*picture)) return white_;
  GLuint texture = 0;
  if (auto it = entries_.find(picture.get()); it != entries_.end()) {
    if (it->second.picture.lock() == picture) {
      it->second.lastFrame = frame_;
      return it->second.texture;
    }
    // A picture made where a gone one lived is another picture.
    if (it->second.width == picture->width && it->second.height == picture->height)
      texture = it->second.texture;
    else
      glDeleteTextures(1, &it->second.texture);
    // The emplace below would not replace an entry still under this address.
    entries_.erase(it);
  }
  if (texture == 0) texture = Spare(picture->width, picture->height);
  if (texture != 0) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, picture->width, picture->height, GL_RGBA, GL_UNSIGNED_BYTE,
                    picture->rgba.data());
  } else {
    texture = Upload(picture->width, picture->height, picture->rgba.data());
  }
  // The opacity starts unknown, so a reused texture does not inherit the answer for its former
  // picture.
  entries_.emplace(picture.get(), Entry{picture, texture, frame_, picture->width, picture->height, std::nullopt});
  return texture;
}

// Ownership of the texture passes to the caller. GL never hands out 0 as a name, so 0 can mean
// none.
GLuint GlTextures::Spare(int width, int height) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second.picture.expired() && it->second.width == width && it->second.height == height) {
      const GLuint texture = it->second.texture;
      entries_.erase(it);
      return texture;
    }
  return 0;
}

bool GlTextures::Opaque(const std::shared_ptr<const Picture>& picture) {
  const auto it = picture ? entries_.find(picture.get()) : entries_.end();
  if (it == entries_.end()) return true;  // the white texel
  if (!it->second.opaque) {
    bool opaque = true;
    // Alpha is each texel's fourth byte: 3, 7, 11 and so on. The first one below 255 ends the
    // search.
    for (std::size_t a = 3; a < picture->rgba.size() && opaque; a += 4) opaque = picture->rgba[a] == 255;
    it->second.opaque = opaque;
  }
  return *it->second.opaque;
}

void GlTextures::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // A texture last drawn in frame 10 survives the end of frame 40 and goes at the end of frame
    // 41.
    if (it->second.picture.expired() || frame_ - it->second.lastFrame > kKeptFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace orvella
