/*
 * Starts one coroutine per component that gathers materials, waits, swaps shaders, prepares
 * blending and then lowers alpha frame by frame before telling the receivers. GetReplacementFor
 * remembers its answers in state held by the World, so the Fade components of one world share one
 * lookup table. Materials are reached through pointers kept across the waits, so they must outlive
 * the fade.
 */
#include "shell/onboarding/fade.h"

#include <map>
#include <string_view>

#include "platform/engine/material.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/shader_catalogue.h"
#include "platform/engine/world.h"

namespace orvella {

namespace {

constexpr const char* kStandardShaders[] = {"Standard", "Standard (Specular setup)"};
constexpr const char* kColorNames[] = {"_Color", "_TintColor"};
constexpr std::string_view kLegacyPrefix = "Legacy Shaders/";
constexpr std::string_view kMobilePrefix = "Mobile/";
constexpr std::string_view kTransparentPrefix = "Transparent/";

struct ReplacementCache {
  // A stored nullopt means "looked up, no variant", so a miss is remembered as well as a hit.
  std::map<std::string, std::optional<std::string>> byShader;
};

std::optional<std::string> FindReplacement(World& world, const std::string& shader) {
  if (Fade::IsStandardShader(shader)) return shader;
  std::string_view rest = shader;
  const bool legacy = rest.starts_with(kLegacyPrefix);
  // Legacy is put back in front of the result, while Mobile is dropped: "Legacy
  // Shaders/Mobile/Diffuse" is looked up as "Legacy Shaders/Transparent/Diffuse", and
  // "Mobile/Diffuse" as "Transparent/Diffuse".
  if (legacy) rest.remove_prefix(kLegacyPrefix.size());
  if (rest.starts_with(kMobilePrefix)) rest.remove_prefix(kMobilePrefix.size());
  if (rest.starts_with(kTransparentPrefix)) return shader;
  const std::string variant =
      (legacy ? std::string(kLegacyPrefix) : std::string()) + std::string(kTransparentPrefix) + std::string(rest);
  if (ShaderCatalogue::Of(world).Has(variant)) return variant;
  return std::nullopt;
}

void MakeBlended(Material& material) {
  material.settings["_Mode"] = 2;
  material.settings["_SrcBlend"] = 5;   // source alpha
  material.settings["_DstBlend"] = 10;  // one minus source alpha
  // Without depth writes, a half-clear surface does not block what is drawn behind it later.
  material.settings["_ZWrite"] = 0;
  material.keywords.erase("_ALPHATEST_ON");
  material.keywords.insert("_ALPHABLEND_ON");
  material.keywords.erase("_ALPHAPREMULTIPLY_ON");
  material.renderQueue = 3000;
}

bool HasFadingColor(const Material& material) {
  for (const char* name : kColorNames)
    if (material.colorName == name) return true;
  return false;
}

}  // namespace

bool Fade::IsStandardShader(const std::string& shader) {
  for (const char* name : kStandardShaders)
    if (shader == name) return true;
  return false;
}

std::optional<std::string> Fade::GetReplacementFor(World& world, const std::string& shader) {
  auto& cache = world.ClassState<ReplacementCache>().byShader;
  if (auto it = cache.find(shader); it != cache.end()) return it->second;
  return cache[shader] = FindReplacement(world, shader);
}

void Fade::Start() { StartTask(FadeOut()); }

Task Fade::FadeOut() {
  if (materials.empty())
    for (Renderer* renderer : sceneObject().ComponentsOf<Renderer>()) materials.push_back(&renderer->material);
  if (waitTime > 0) co_await WaitSeconds{waitTime};
  if (replaceShaders)
    for (Material* material : materials)
      if (auto replacement = GetReplacementFor(world(), material->shader)) material->shader = *replacement;

  // Materials without a fading colour are still made blended above; they are only left out of the
  // alpha steps.
  std::vector<Material*> fading;
  for (Material* material : materials) {
    if (IsStandardShader(material->shader)) MakeBlended(*material);
    if (HasFadingColor(*material)) fading.push_back(material);
  }
  // The frame time is added after NextFrame resumes. With fadeTime 4 and frames of 0.5 s, alpha
  // runs 1, 0.875 and so on to 0.125, and the loop ends at 4. A fadeTime of 0 skips the loop, so
  // nothing is divided by it.
  for (double elapsed = 0; elapsed < fadeTime; elapsed += world().time().frameDelta) {
    for (Material* material : fading) material->color.a = static_cast<float>(1 - elapsed / fadeTime);
    co_await NextFrame{};
  }
  // Fully clear at the end, whatever the last frame's share was.
  for (Material* material : fading) material->color.a = 0;
  for (FadeCompletedReceiver* receiver : sceneObject().ComponentsOf<FadeCompletedReceiver>()) receiver->FadeCompleted();
}

}  // namespace orvella
