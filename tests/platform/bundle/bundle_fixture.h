#pragma once
// Small bundles for the loader's tests: a registry of test-only classes and
// the entries of a valid two-asset bundle, which each case then spoils.
#include <map>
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
inline std::string TriangleGlb() {
  ModelMesh mesh;
  mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  mesh.uvs = {{0, 0}, {1, 0}, {0, 1}};
  mesh.triangles = {0, 1, 2};
  mesh.colour = {1, 0, 0, 0.5f};
  return WriteGlb(mesh);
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
