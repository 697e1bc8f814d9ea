/*
 * Duplicates a tree of UI objects from the top down. CopyUiObject makes the new root, CopyInto
 * fills in one object and calls itself for each child, and CopyComponent rebuilds the supported
 * components through their setters. Destroyed children and components are passed over, so a tree
 * that is partly torn down copies as what is left of it.
 */
#include "platform/ui/ui_object_copy.h"

#include <vector>

#include "platform/engine/scene.h"
#include "platform/ui/animator.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"

namespace orvella {
namespace {

void CopyDrawable(const Drawable& from, Drawable& to) { to.SetColor(from.color()); }

// Tries the supported types in turn. For any other component nothing is added and `made` stays
// null, which also skips the enabled step at the end.
void CopyComponent(const Component& component, SceneObject& to) {
  Component* made = nullptr;
  if (const auto* image = dynamic_cast<const ImageSlot*>(&component)) {
    auto& copy = to.Add<ImageSlot>();
    CopyDrawable(*image, copy);
    // A sprite held by the image wins over the name; the name is copied only when there is no
    // sprite.
    if (image->sprite())
      copy.SetSprite(image->sprite());
    else
      copy.SetSpriteName(image->spriteName());
    copy.SetFilled(image->filled());
    copy.SetFillMethod(image->fillMethod());
    copy.SetFillOrigin(image->fillOrigin());
    copy.SetFillClockwise(image->fillClockwise());
    copy.SetFillAmount(image->fillAmount());
    made = &copy;
  } else if (const auto* label = dynamic_cast<const Label*>(&component)) {
    auto& copy = to.Add<Label>(label->text());
    CopyDrawable(*label, copy);
    made = &copy;
  } else if (const auto* animator = dynamic_cast<const Animator*>(&component)) {
    auto& copy = to.Add<Animator>();
    for (const Animator::State& state : animator->states()) copy.AddState(state);
    copy.SetSpeed(animator->speed());
    made = &copy;
  } else if (const auto* button = dynamic_cast<const Button*>(&component)) {
    auto& copy = to.Add<Button>();
    copy.SetInteractable(button->interactable());
    copy.SetSpriteName(button->spriteName());
    made = &copy;
  }
  // Left until the settings are in place; an enabled original needs no call.
  if (made && !component.enabled()) made->SetEnabled(false);
}

// The child list is passed in rather than read from `original`, so that the root call can work
// from the list taken before the copy existed.
void CopyInto(const SceneObject& original, SceneObject& copy, const std::vector<SceneObject*>& children) {
  copy.SetTag(original.tag());
  const Transform& from = original.transform();
  copy.transform().SetLocalPosition(from.localPosition());
  copy.transform().SetLocalRotation(from.localRotation());
  copy.transform().SetLocalScale(from.localScale());
  for (const auto& component : original.components())
    if (!component->destroyed()) CopyComponent(*component, copy);
  for (const SceneObject* child : children) {
    if (child->destroyed()) continue;
    SceneObject& childCopy = copy.scene().CreateObject(child->name(), &copy);
    childCopy.SetActiveFlag(child->activeFlag());  // before its components come to life
    CopyInto(*child, childCopy, child->children());
  }
}

}  // namespace

SceneObject& CopyUiObject(const SceneObject& original, SceneObject* parent) {
  // Taken first: a parent inside the original would otherwise copy the copy.
  const std::vector<SceneObject*> children = original.children();
  SceneObject& copy = original.scene().CreateObject(original.name(), parent);
  CopyInto(original, copy, children);
  return copy;
}

}  // namespace orvella
