#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/engine/color.h"
#include "platform/render/gl/gl_program.h"

namespace orvella {

// What a draw's fragments do beyond showing a colour. The software
// rasteriser runs every line of a shader for every pixel, branches and all,
// so each mix of these gets a program of its own that does only its part.
enum ShaderFeature : unsigned {
  kTextured = 1u << 0,  // samples its picture (else the plain colour)
  kTinted = 1u << 1,    // multiplies by its colour (else the texels as they are)
  kLit = 1u << 2,       // shaded by the frame's one light (meshes only)
};

// A program and the places of its uniforms.
struct GlShader {
  GlShader(const char* name, const char* vertexSource, const std::string& fragmentSource);
  GlProgram program;
  GLint screen, objectToClip, objectToView, picture, color;
};

// The flat (screen-space) and mesh programs, built on first use for each
// mix of features. Needs the context current; throws GlError when one does
// not build.
class GlShaders {
 public:
  // The features a draw needs: untextured draws are always tinted.
  static unsigned FeaturesFor(bool textured, const Color& color, bool lit);

  const GlShader& Flat(unsigned features);
  const GlShader& Mesh(unsigned features);

 private:
  std::map<unsigned, std::unique_ptr<GlShader>> flat_, mesh_;
};

}  // namespace orvella
