/*
 * Builds GL programs from fixed vertex sources and fragment bodies whose preprocessor branches are
 * chosen by a feature mask. A draw's mask comes from FeaturesFor and goes to Flat or Mesh, which
 * look it up in a map of their own and compile a program on a miss. The uniform places are read
 * once, when a program is built.
 */
#include "platform/render/gl/gl_shaders.h"

namespace orvella {

namespace {

// Screen-space corners in pixels; w stays 1, so nothing to correct for.
const char* const kFlatVertex = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 texel;
uniform vec2 screen;
noperspective out vec2 uv;
void main() {
  uv = texel;
  gl_Position = vec4(position / screen * 2.0 - 1.0, 0.0, 1.0);
})";

// Has no version line because FragmentSource must put its defines between that line and this body.
const char* const kFlatFragment = R"(
noperspective in vec2 uv;
uniform sampler2D picture;
uniform vec4 color;
out vec4 result;
void main() {
#if defined(TEXTURED) && defined(TINTED)
  result = texture(picture, uv) * color;
#elif defined(TEXTURED)
  result = texture(picture, uv);
#else
  result = color;
#endif
})";

// Here uv is interpolated with perspective, unlike the flat program's. The normal still carries
// the matrix's scale, so the lit fragment code normalises it.
const char* const kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 texel;
uniform mat4 objectToClip;
uniform mat4 objectToView;
out vec2 uv;
out vec3 viewNormal;
void main() {
  uv = texel;
  viewNormal = mat3(objectToView) * normal;
  gl_Position = objectToClip * vec4(position, 1.0);
})";

// The one light comes from above, left and behind the camera.
const char* const kMeshFragment = R"(
in vec2 uv;
in vec3 viewNormal;
uniform sampler2D picture;
uniform vec4 color;
out vec4 result;
void main() {
#if defined(TEXTURED) && defined(TINTED)
  vec4 base = texture(picture, uv) * color;
#elif defined(TEXTURED)
  vec4 base = texture(picture, uv);
#else
  vec4 base = color;
#endif
#ifdef LIT
  vec3 n = normalize(viewNormal);
  float facing = max(dot(n, normalize(vec3(-0.35, 0.6, -0.7))), 0.0);
  base.rgb *= 0.45 + 0.55 * facing;
#endif
  result = base;
})";

// GLSL wants the version line first, so the defines follow it. Mask 3 defines TEXTURED and TINTED,
// which picks the first branch of the body.
std::string FragmentSource(const char* body, unsigned features) {
  std::string source = "#version 330 core\n";
  if (features & kTextured) source += "#define TEXTURED\n";
  if (features & kTinted) source += "#define TINTED\n";
  // With LIT, a face turned away from the light keeps 0.45 of its colour and one turned straight
  // at it keeps all.
  if (features & kLit) source += "#define LIT\n";
  return source + body;
}

const GlShader& Built(std::map<unsigned, std::unique_ptr<GlShader>>& built, unsigned features, const char* name,
                      const char* vertexSource, const char* fragmentBody) {
  // A new key starts as a null pointer. If building throws, it stays null and the next call tries
  // again.
  auto& shader = built[features];
  if (!shader) shader = std::make_unique<GlShader>(name, vertexSource, FragmentSource(fragmentBody, features));
  return *shader;
}

}  // namespace

// The uniform lookups need program built first, which its place as the first member ensures.
GlShader::GlShader(const char* name, const char* vertexSource, const std::string& fragmentSource)
    : program(name, vertexSource, fragmentSource.c_str()),
      screen(program.Uniform("screen")),
      objectToClip(program.Uniform("objectToClip")),
      objectToView(program.Uniform("objectToView")),
      picture(program.Uniform("picture")),
      color(program.Uniform("color")) {}

unsigned GlShaders::FeaturesFor(bool textured, const Color& color, bool lit) {
  unsigned features = lit ? kLit : 0u;
  if (textured) features |= kTextured;
  // A textured draw in the default colour, unlit, gets mask 1; in another colour it gets 3.
  if (!textured || color != Color{}) features |= kTinted;
  return features;
}

const GlShader& GlShaders::Flat(unsigned features) {
  // The flat body has no LIT branch, so masks 1 and 5 share one program instead of compiling it
  // twice.
  return Built(flat_, features & ~kLit, "flat", kFlatVertex, kFlatFragment);
}

const GlShader& GlShaders::Mesh(unsigned features) { return Built(mesh_, features, "mesh", kMeshVertex, kMeshFragment); }

}  // namespace orvella
