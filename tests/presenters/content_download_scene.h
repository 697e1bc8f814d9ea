#pragma once
// The camera scene of a presenter that downloads a target's content archive
// after asking: its download feedback and the question's message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "presenters/download_feedback.h"
#include "recognition/modal_panel.h"
#include "recognition/modal_panel_scene.h"
#include "tests/presenters/content_server_scene.h"

namespace orvella {

class ContentDownloadScene : public ContentServerScene {
 protected:
  void Answer(bool yes) {
    Button* button = yes ? panel->Button2 : panel->Button3;
    ASSERT_EQ(button->label()->text(), yes ? "YES" : "NO");
    ASSERT_TRUE(button->Click());
  }
  bool QuestionShown() const { return panel->ModalPanelObject->activeFlag(); }
  bool Shown(const SceneObject* object) const { return object->activeInTree(); }
  std::vector<std::string> Answers() { return Reported("previewMarker"); }

  // The feedback and the question's two layouts (with their icons if
  // asked) under `canvas`, then the scene's message box.
  void AddDownloadFeedback(Scene& s, SceneObject& canvas, DownloadFeedback& feedback, bool withIcons) {
    auto made = [&](const char* name, SceneObject* parent) { return &s.CreateObject(name, parent); };
    feedback.downloadAnimation = made("downloadAnimation", &canvas);
    feedback.downloadFinished = made("downloadFinished", &canvas);
    feedback.downloadRefocus = made("downloadRefocus", &canvas);
    feedback.downloadRefocusImageMarker = made("downloadRefocusImageMarker", &canvas);
    feedback.downloadRefocusImageMarkerSprite = &made("Landscape", feedback.downloadRefocusImageMarker)->Add<ImageSlot>();
    feedback.downloadRefocusImageMarkerVerticalSprite =
        &made("Portrait", feedback.downloadRefocusImageMarker)->Add<ImageSlot>();
    feedback.modalPanelObject = made("QuestionLandscape", &canvas);
    if (withIcons) feedback.modalPanelIconObject = made("QuestionLandscapeIcon", &canvas);
    feedback.modalPanelVerticalObject = made("QuestionPortrait", &canvas);
    if (withIcons) feedback.modalPanelIconVerticalObject = made("QuestionPortraitIcon", &canvas);
    panel = &AddModalPanel(s, &canvas);
  }

  ModalPanel* panel = nullptr;
};

}  // namespace orvella
