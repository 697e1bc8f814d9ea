#pragma once
// Small bundles for the loader's tests: a registry of test-only classes and
// the entries of a valid two-asset bundle, which each case then spoils.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/bundle/component_registry.h"
#include "platform/engine/collider.h"
#include "platform/engine/component.h"
#include "tools/pack/glb_writer.h"

namespace orvella::testing {

struct Spin : Component {
  float speed = 25;
  bool clockwise = false;
  std::int32_t turns = 0;
  std::string label;
  Vec3 axis = Vec3::Up();
  BundleSound horn;
  SceneObject* partner = nullptr;
  std::vector<SceneObject*> crew;
  float speedWhenEnabled = -1;  // what OnEnabled saw
  void OnEnabled() override { speedWhenEnabled = speed; }
};

struct Marker : Component {};

inline ComponentRegistry TestRegistry() {
  ComponentRegistry registry;
  registry.Register<Spin>("Spin")
      .Field("speed", &Spin::speed)
      .Field("clockwise", &Spin::clockwise)
      .Field("turns", &Spin::turns)
      .Field("label", &Spin::label)
      .Field("axis", &Spin::axis)
      .Sound("horn", [](Spin& spin, const BundleSound& sound) { spin.horn = sound; })
      .Object("partner", [](Spin& spin, SceneObject& object) { spin.partner = &object; })
      .Objects("crew", [](Spin& spin, std::vector<SceneObject*> objects) { spin.crew = std::move(objects); });
  registry.Register<Marker>("Marker");
  registry.Register<Collider>("Collider");
  return registry;
}

// One triangle with texture coordinates, half-transparent red.
inline ModelMesh Triangle() {
  ModelMesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
  mesh.triangles = {0, 1, 2};
  mesh.colour = {1, 0, 0, 0.5f};
  return mesh;
}

inline std::string TriangleGlb() { return WriteGlb(Triangle()); }

// A square picture whose quarters are red, green / blue, white.
inline std::shared_ptr<const Picture> CornersPicture(int side = 2) {
  auto picture = std::make_shared<Picture>(Picture{side, side, {}});
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool right = 2 * x >= side, low = 2 * y >= side;
      const std::uint8_t r = !low ? (right ? 0 : 255) : (right ? 255 : 0), g = right ? 255 : 0,
                         b = low ? 255 : 0;
      picture->rgba.insert(picture->rgba.end(), {r, g, b, 255});
    }
  return picture;
}

// The triangle, in a yellowish white that multiplies `texture`.
inline std::string TexturedTriangleGlb(std::shared_ptr<const Picture> texture = CornersPicture()) {
  ModelMesh mesh = Triangle();
  mesh.colour = {1, 1, 0.5f, 1};
  mesh.texture = std::move(texture);
  return WriteGlb(mesh);
}

// `glb` with its JSON and binary chunk changed by `edit` (the buffer's
// byteLength follows the binary chunk): how a valid model is spoilt.
inline std::string EditedGlb(const std::string& glb, const std::function<void(nlohmann::json&, std::string&)>& edit) {
  const auto u32At = [&glb](std::size_t at) {
    std::uint32_t value;
    std::memcpy(&value, glb.data() + at, sizeof value);
    return std::size_t{value};
  };
  const std::size_t jsonLength = u32At(12);
  nlohmann::json gltf = nlohmann::json::parse(glb.substr(20, jsonLength));
  std::string bin = glb.substr(28 + jsonLength, u32At(20 + jsonLength));
  edit(gltf, bin);
  gltf["buffers"][0]["byteLength"] = bin.size();
  std::string json = gltf.dump();
  json.resize((json.size() + 3) / 4 * 4, ' ');
  bin.resize((bin.size() + 3) / 4 * 4, '\0');
  std::string out;
  const auto u32 = [&out](std::size_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i))); };
  out += "glTF";
  u32(2), u32(12 + 8 + json.size() + 8 + bin.size());
  u32(json.size()), out += "JSON", out += json;
  u32(bin.size()), out += std::string("BIN\0", 4), out += bin;
  return out;
}

// An edit that gives the model's image these bytes instead, in a view of
// their own.
inline std::function<void(nlohmann::json&, std::string&)> ImageBytes(std::string bytes) {
  return [bytes = std::move(bytes)](nlohmann::json& gltf, std::string& bin) {
    bin.resize((bin.size() + 3) / 4 * 4, '\0');
    gltf["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", bin.size()}, {"byteLength", bytes.size()}});
    bin += bytes;
    gltf["images"][0]["bufferView"] = gltf["bufferViews"].size() - 1;
  };
}

inline std::string TinyWav() {
  std::string wav = "RIFF";
  const auto u32 = [&wav](std::uint32_t v) { for (int i = 0; i < 4; ++i) wav.push_back(static_cast<char>(v >> (8 * i))); };
  const auto u16 = [&wav](std::uint16_t v) { for (int i = 0; i < 2; ++i) wav.push_back(static_cast<char>(v >> (8 * i))); };
  u32(36 + 8);
  wav += "WAVEfmt ";
  u32(16);
  u16(1), u16(1), u32(8000), u32(16000), u16(2), u16(16);
  wav += "data";
  u32(8);
  wav += std::string(8, '\0');
  return wav;
}

// Entry name -> bytes of a valid bundle: "Boat" (a root with a spinning,
// tagged hull holding the mesh, and an inactive sail) and "Buoy".
inline std::map<std::string, std::string> ValidEntries() {
  return {
      {"manifest.json", R"({"format": 1, "assets": ["Boat", "Buoy"]})"},
      {"Boat.json", R"({"name": "Boat", "position": [1, 2, 3], "rotation": [0, 90, 0],
          "children": [
            {"name": "Hull", "tag": "3DModel", "mesh": "hull.glb",
             "components": [{"class": "Spin", "fields": {"speed": 30, "clockwise": true, "turns": -2,
                              "label": "hull", "axis": [0, 0, 1], "horn": "horn.wav",
                              "partner": "Sail", "crew": ["", "Hull", "Sail"]}},
                            {"class": "Collider"}]},
            {"name": "Sail", "active": false, "scale": [2, 2, 2], "components": [{"class": "Marker", "enabled": false}]}]})"},
      {"Buoy.json", R"({"components": [{"class": "Marker"}]})"},
      {"hull.glb", TriangleGlb()},
      {"horn.wav", TinyWav()},
  };
}

}  // namespace orvella::testing
