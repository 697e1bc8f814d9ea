/*
 * Breaks a mesh into one object per triangle, then fades and removes them on a timer. A press
 * leads to Explode, which fills the class-wide state; Update reads that state to count down, set
 * the pieces' opacity and finally destroy its own object.
 */
#include "presenters/model_behaviours/destructible_objects.h"

#include <memory>
#include <string>

#include "platform/engine/collider.h"
#include "platform/engine/renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/world.h"
#include "presenters/model_behaviours/wedge_piece.h"

namespace orvella {

namespace {

// Renderers without a mesh are passed over; null means there is nothing to break.
Renderer* FirstRendererWithMesh(const SceneObject& root) {
  for (Renderer* renderer : root.ComponentsInChildren<Renderer>())
    if (renderer->mesh) return renderer;
  return nullptr;
}

SceneObject& MakePiece(const Renderer& source, Mesh wedge, std::size_t index) {
  SceneObject& owner = source.sceneObject();
  SceneObject& piece = owner.scene().CreateObject("Piece " + std::to_string(index), &owner);
  // One mesh serves both the renderer and the collider, so the touchable shape matches the visible
  // one.
  auto mesh = std::make_shared<Mesh>(std::move(wedge));
  auto& renderer = piece.Add<Renderer>();
  renderer.mesh = mesh;
  renderer.material = source.material;
  piece.Add<Collider>().mesh = mesh;
  return piece;
}

}  // namespace

DestructibleObjects::Shared& DestructibleObjects::shared() const {
  return world().ClassState<Shared>();
}

const std::vector<SceneObject*>& DestructibleObjects::GetPieces() const { return shared().pieces; }

void DestructibleObjects::OnPressChanged(bool pressed) {
  if (pressed) Explode();
}

void DestructibleObjects::Explode() {
  Shared& state = shared();
  if (state.destroyed) return;
  Renderer* source = FirstRendererWithMesh(sceneObject());
  if (!source) return;
  // Set only once a mesh is found, so an object without one does not use up the run's single
  // explosion.
  state.destroyed = true;
  // With the defaults 10 and 0.5 the count starts at 10.5.
  state.lifetime = state.lifespan + state.fadeTime;
  exploded_ = true;

  // A reference, not a copy: emptying it below empties the mesh the source renderer holds.
  Mesh& shape = *source->mesh;
  // A wedge's back face follows the corners' normals; a mesh made without
  // them gets them computed first.
  if (shape.normals.size() != shape.vertices.size()) shape.RecalculateNormals();
  state.pieces.clear();
  state.pieces.reserve(shape.TriangleCount());
  for (std::size_t t = 0; t < shape.TriangleCount(); ++t)
    state.pieces.push_back(&MakePiece(*source, WedgePiece(shape, t), t));

  // This has to follow the loop, which reads the shape for each triangle.
  shape = Mesh{};
  if (auto* collider = sceneObject().ComponentOf<Collider>()) sceneObject().Remove(*collider);
}

void DestructibleObjects::Update() {
  Shared& state = shared();
  if (!state.destroyed) return;
  state.lifetime -= static_cast<float>(world().time().frameDelta);
  if (state.lifetime <= 0) {
    sceneObject().scene().Destroy(sceneObject());
    return;
  }
  // With fadeTime 0 any positive lifetime returns here, so the division below never sees a zero.
  if (state.lifetime > state.fadeTime) return;
  // With fadeTime 0.5, a lifetime of 0.5 gives alpha 1 and 0.25 gives 0.5.
  for (SceneObject* piece : state.pieces)
    if (auto* renderer = piece->ComponentOf<Renderer>())
      renderer->material.color.a = 1 - (state.fadeTime - state.lifetime) / state.fadeTime;
}

// Another carrier that goes first must leave the list alone, as the fade still uses it.
void DestructibleObjects::OnDestroyed() {
  // The pieces hang below this object and go with it.
  if (exploded_) shared().pieces.clear();
}

}  // namespace orvella
