/*
 * Checks the modal panel's message box in a scene that is loaded but never advanced by a frame:
 * which buttons each box type offers, that an answer closes the panel, and which picture slot is
 * filled. Load comes first in every test, because it builds the scene and sets the fixture's raw
 * pointers. Show then opens a box whose actions append their names to ran, so a test clicks a
 * button and reads that list to see which action was called.
 */
#include "recognition/modal_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"
#include "recognition/modal_panel_scene.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

class ModalPanelTest : public ::testing::Test {
 protected:
  // A scene with the panel and, unless told otherwise, a video presenter
  // whose flags decide the picture's orientation. No frame runs, so no
  // component starts.
  void Load(bool withPanel = true) {
    // The pointers are set while LoadSceneNow runs this builder. Without a panel the old pointer
    // is left as it was, so after a second Load it may belong to a scene that has ended and must
    // not be followed.
    world().RegisterScene("Main", [this, withPanel](Scene& scene) {
      video = &scene.CreateObject("targetTemplate2D").Add<CloudRecoTrackableEventHandler>();
      if (withPanel) panel = &AddModalPanel(scene);
    });
    world().LoadSceneNow("Main");
  }
  World& world() { return host.world(); }
  bool Shown(const Component* c) const { return c->sceneObject().activeInTree(); }

  // Shows a box whose actions note their names, as the video presenter asks
  // it: telling the orientation of its target.
  void Show(MessageBoxType type, bool iconActive = false) {
    auto note = [this](const char* name) { return [this, name] { ran.push_back(name); }; };
    // All four actions are passed whatever the type is, so a test can tell that the panel picks
    // the ones its type offers and leaves the others alone.
    panel->MessageBox(picture, "Title", "Question", "Line", note("yes"), note("no"), note("cancel"), note("ok"),
                      iconActive, type, video->IsPortraitTarget());
  }

  testing::TestHost host;
  ModalPanel* panel = nullptr;
  CloudRecoTrackableEventHandler* video = nullptr;
  std::shared_ptr<const Sprite> picture = MakeSprite(std::make_shared<Picture>(Picture{2, 1, std::vector<std::uint8_t>(8)}));
  std::vector<std::string> ran;
};

TEST_F(ModalPanelTest, EachTypeOffersItsButtonsAndEveryAnswerClosesThePanel) {
  struct Offer {
    bool shown;
    std::string label;
    std::string action;
  };
  struct Case {
    MessageBoxType type;
    // Entry i describes Button1 to Button3 in turn. YesNo leaves the first one hidden and Ok uses
    // the middle one alone.
    Offer buttons[3];
  };
  const Case cases[] = {
      {MessageBoxType::YesNoCancel, {{true, "YES", "yes"}, {true, "NO", "no"}, {true, "CANCEL", "cancel"}}},
      {MessageBoxType::YesNo, {{false, "", ""}, {true, "YES", "yes"}, {true, "NO", "no"}}},
      {MessageBoxType::Ok, {{false, "", ""}, {true, "OK", "ok"}, {false, "", ""}}},
  };
  // Joins the labels of the shown buttons as the journal prints them. For YesNo the hidden first
  // offer is skipped, which gives "YES NO" and the journal line "Title / Question / Line [YES
  // NO]".
  auto Labels = [](const Case& c) {
    std::string labels;
    for (const Offer& offer : c.buttons)
      if (offer.shown) labels += (labels.empty() ? "" : " ") + offer.label;
    return labels;
  };
  Load();
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)) + ", Button" + std::to_string(i + 1));
      // The box is opened again for each button, since the click of the round before has closed
      // it.
      Show(c.type);
      EXPECT_TRUE(panel->ModalPanelObject->activeFlag());
      EXPECT_EQ(panel->Title->text(), "Title");
      EXPECT_EQ(panel->Question->text(), "Question");
      EXPECT_EQ(panel->Question1->text(), "Line");
      EXPECT_EQ(world().journal().Texts("message").back(), "Title / Question / Line [" + Labels(c) + "]");
      Button* button = (&panel->Button1)[i];
      const Offer& offer = c.buttons[i];
      // Fatal on a mismatch, so that the click below is not tried on a button in the wrong state.
      ASSERT_EQ(Shown(button), offer.shown);
      if (!offer.shown) continue;
      EXPECT_EQ(button->label()->text(), offer.label);
      ran.clear();
      ASSERT_TRUE(button->Click());
      EXPECT_EQ(ran, std::vector<std::string>{offer.action});
      EXPECT_FALSE(panel->ModalPanelObject->activeFlag());
    }
  }
}

TEST_F(ModalPanelTest, ANewBoxDropsTheActionsOfTheOneBefore) {
  Load();
  Show(MessageBoxType::YesNoCancel);
  Show(MessageBoxType::Ok);
  panel->Button2->Click();
  // Button2 was NO in the first box and is OK in the second. Had the first action stayed attached,
  // "no" would be in the list as well.
  EXPECT_EQ(ran, std::vector<std::string>{"ok"});
  // A hidden button keeps no action either, should it be shown by hand.
  panel->Button1->sceneObject().SetActiveFlag(true);
  panel->Button1->Click();
  EXPECT_EQ(ran, std::vector<std::string>{"ok"});
  // An answer without an action only closes.
  panel->MessageBox(nullptr, "", "", "", nullptr, nullptr, nullptr, nullptr, false, MessageBoxType::YesNo, false);
  // Button3 is the NO of a YesNo box. Its click is still accepted although the action given for it
  // is null.
  EXPECT_TRUE(panel->Button3->Click());
  EXPECT_FALSE(panel->ModalPanelObject->activeFlag());
}

TEST_F(ModalPanelTest, ThePictureGoesIntoTheSlotOfTheVideoTargetsOrientation) {
  struct Case {
    const char* what;
    // The single flag a case turns on, kept as a pointer to member so that the loop can set it on
    // the presenter.
    bool SurfaceShapeFlags::*flag;
    bool iconActive;
    bool landscapeShown, portraitShown;
  };
  const Case cases[] = {
      {"landscape", &SurfaceShapeFlags::EnableCurvedMarker, true, true, false},
      {"vertical", &SurfaceShapeFlags::EnableVerticalMarker, true, false, true},
      {"curved vertical", &SurfaceShapeFlags::EnableCurvedVerticalMarker, true, false, true},
      {"vertical shield", &SurfaceShapeFlags::EnableVerticalShield, true, false, true},
      {"phone", &SurfaceShapeFlags::EnableIPhoneXMarker, true, false, true},
      {"no picture wanted", &SurfaceShapeFlags::EnableVerticalMarker, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case gives a presenter without the flag of the case before, which would
    // otherwise still count towards the orientation.
    Load();
    video->*c.flag = true;
    // Both slots on, as boxes of either orientation before may leave them.
    panel->IconImage->sceneObject().SetActiveFlag(true);
    panel->IconImageVertical->sceneObject().SetActiveFlag(true);
    Show(MessageBoxType::YesNo, c.iconActive);
    EXPECT_EQ(Shown(panel->IconImage), c.landscapeShown);
    EXPECT_EQ(Shown(panel->IconImageVertical), c.portraitShown);
    // Null when no picture is wanted. In that case both slots have to be off and no sprite is
    // compared.
    ImageSlot* used = c.landscapeShown ? panel->IconImage : c.portraitShown ? panel->IconImageVertical : nullptr;
    if (used) {
      // This compares pointers, so the slot must hold the very sprite that was passed and not an
      // equal copy.
      EXPECT_EQ(used->sprite(), picture);
    }
  }
}

TEST_F(ModalPanelTest, TheClassWidePanelIsTheScenesAndNeverOutlivesIt) {
  Load(false);
  EXPECT_EQ(ModalPanel::Instance(world()), nullptr);
  EXPECT_TRUE(world().log().Contains("needs to be one active ModalPanel"));

  // The lookup that found nothing must not be remembered: once a scene with a panel is loaded, the
  // same call has to return it.
  Load();
  EXPECT_EQ(ModalPanel::Instance(world()), panel);
  Load(false);  // the panel ended with its scene
  EXPECT_EQ(ModalPanel::Instance(world()), nullptr);
}

}  // namespace
}  // namespace orvella
