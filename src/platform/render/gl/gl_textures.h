#pragma once
#include <memory>
#include <optional>
#include <unordered_map>

#include "platform/render/gl/gl_api.h"
#include "platform/ui/picture.h"

namespace orvella {

// The GL textures of the pictures a renderer draws, made on first use and
// kept while the picture lives and is drawn (pictures do not change once
// made: a new video frame is a new picture, and takes over the texture of a
// gone one of its size). No picture, or one whose bytes do not match its
// size, draws as plain white. Needs the context current.
class GlTextures {
 public:
  GlTextures();
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  GLuint For(const std::shared_ptr<const Picture>& picture);
  // The texture of no picture: one white texel.
  GLuint white() const { return white_; }
  // Whether every texel of the picture's texture is opaque, so drawing it
  // needs no blending. Worked out once a picture, on first asking: a camera
  // picture that is never blended is never looked through. Call after For.
  bool Opaque(const std::shared_ptr<const Picture>& picture);
  // After a frame: lets go of textures whose picture has gone or was not
  // drawn for a while.
  void EndFrame();

 private:
  struct Entry {
    std::weak_ptr<const Picture> picture;
    GLuint texture = 0;
    long lastFrame = 0;
    int width = 0, height = 0;
    std::optional<bool> opaque;
  };
  // The texture of a gone picture of that size, taken from its entry, or 0.
  // A live camera or a playing video brings a new picture every frame: its
  // texels go into the last one's texture instead of a texture made anew.
  GLuint Spare(int width, int height);

  GLuint white_ = 0;
  long frame_ = 0;
  std::unordered_map<const Picture*, Entry> entries_;
};

}  // namespace orvella
