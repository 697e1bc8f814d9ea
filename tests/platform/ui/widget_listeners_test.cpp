// Click, toggle and slider listeners: identity by key, removal, and what
// counts as a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_scene.h"

namespace orvella {
namespace {

using Calls = std::vector<std::string>;

// The members are set up in the order they are declared, after the base has loaded the scene: the
// button component needs its object, and the object needs the Canvas.
class WidgetListeners : public testing::UiScene {
 protected:
  Calls calls;
  SceneObject& buttonObject = Make("Yes");
  Button& button = buttonObject.Add<Button>();
  // The text is captured by value, so the listener can outlive the string passed in. It adds the
  // name of the clicked object, so Note("menu") on this button records "menu:Yes".
  auto Note(std::string what) {
    return [this, what](SceneObject& clicked) { calls.push_back(what + ":" + clicked.name()); };
  }
};

// A key is an owner's address together with a name, and two keys are the same only if both parts
// match. A second Add with a known key is refused and the first callback stays, which is why the
// click records "presenter" and not "presenter again". Listeners run in the order they were added.
TEST_F(WidgetListeners, TheSameKeyIsOneListenerAndRemovesIt) {
  // Only the addresses of these two matter, their values are never read.
  int presenter = 0, menu = 0;  // two owners
  auto& clicks = button.clickListeners();
  EXPECT_TRUE(clicks.Add({&presenter, "OnYes"}, Note("presenter")));
  EXPECT_FALSE(clicks.Add({&presenter, "OnYes"}, Note("presenter again")));
  EXPECT_TRUE(clicks.Add({&menu, "OnYes"}, Note("menu")));
  EXPECT_TRUE(clicks.Add({&presenter, "OnOther"}, Note("other")));
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls, (Calls{"presenter:Yes", "menu:Yes", "other:Yes"}));

  calls.clear();
  EXPECT_TRUE(clicks.Remove({&presenter, "OnYes"}));
  EXPECT_FALSE(clicks.Remove({&presenter, "OnYes"}));
  button.Click();
  EXPECT_EQ(calls, (Calls{"menu:Yes", "other:Yes"}));

  calls.clear();
  clicks.RemoveAll();
  button.Click();
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(clicks.Add({&presenter, "OnYes"}, Note("presenter"))) << "a removed key can be added again";
}

TEST_F(WidgetListeners, ChangesDuringAClickTakeEffectAtOnceForRemovalsAndNextTimeForAdditions) {
  auto& clicks = button.clickListeners();
  // A message box clears a button's actions while one of them runs, then sets new ones.
  clicks.Add({this, "first"}, [&](SceneObject& g) {
    Note("first")(g);
    clicks.RemoveAll();
    clicks.Add({this, "fresh"}, Note("fresh"));
  });
  clicks.Add({this, "second"}, Note("second"));
  // "second" is removed before its turn and stays silent, and "fresh" is added too late for this
  // click. The next click runs "fresh" alone.
  button.Click();
  EXPECT_EQ(calls, (Calls{"first:Yes"}));
  button.Click();
  EXPECT_EQ(calls, (Calls{"first:Yes", "fresh:Yes"}));
}

// Each of the three conditions is switched off once while the other two hold, so each must be
// enough to block the click by itself. A blocked Click returns false and calls no listener.
TEST_F(WidgetListeners, OnlyAShownEnabledInteractableButtonClicks) {
  button.clickListeners().Add({this, "note"}, Note("clicked"));
  buttonObject.SetActiveFlag(false);
  EXPECT_FALSE(button.Click());
  buttonObject.SetActiveFlag(true);
  button.SetEnabled(false);
  EXPECT_FALSE(button.Click());
  button.SetEnabled(true);
  button.SetInteractable(false);
  EXPECT_FALSE(button.Click());
  EXPECT_TRUE(calls.empty());
  button.SetInteractable(true);
  EXPECT_TRUE(button.Click());
  EXPECT_EQ(calls, (Calls{"clicked:Yes"}));
}

// With no label below the button the result is null, so callers have to check it before use. A
// hidden label is still found, which lets its text be changed before it is shown.
TEST_F(WidgetListeners, AButtonsLabelIsTheFirstLabelBelowItShownOrNot) {
  EXPECT_EQ(button.label(), nullptr);
  SceneObject& text = scene().CreateObject("Text", &buttonObject);
  auto& label = text.Add<Label>("YES");
  text.SetActiveFlag(false);
  ASSERT_EQ(button.label(), &label);
  button.label()->SetText("NO");
  EXPECT_EQ(label.text(), "NO");
}

// The toggle starts off, so of the four calls only the first Set(true) and the tap change it. The
// tap turns it off again, which gives true, then false.
TEST_F(WidgetListeners, ToggleTellsEveryChangeAndOnlyChanges) {
  auto& toggle = Make("HidePageControl").Add<Toggle>();
  std::vector<bool> heard;
  toggle.changeListeners().Add({this, "heard"}, [&](bool on) { heard.push_back(on); });
  toggle.Set(false);  // already off
  toggle.Set(true);
  toggle.Set(true);
  toggle.OnClick();  // a tap flips it
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
  EXPECT_FALSE(toggle.isOn());
}

TEST_F(WidgetListeners, SliderClampsIntoItsRangeAndTellsChanges) {
  auto& slider = Make("Scaler").Add<Slider>();
  std::vector<float> heard;
  slider.changeListeners().Add({this, "heard"}, [&](float v) { heard.push_back(v); });
  struct Case {
    float set, value;
  };
  // The slider starts with a range of 0 to 1. Setting 1.7 stores 1, so the next case, which sets
  // 1, changes nothing and is not heard. That leaves three reports from four calls.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{1.7f, 1}, Case{1, 1}, Case{-3, 0}}) {
    slider.SetValue(c.set);
    EXPECT_EQ(slider.value(), c.value) << "set " << c.set;
  }
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1, 0})) << "setting the value it has is no change";

  // Changing the range can change the value as well, and the listener hears that too, as the 2 in
  // the last list shows.
  slider.SetRange(10, 2);  // put in order; the value 0 is pulled up to 2
  EXPECT_EQ(slider.minValue(), 2);
  EXPECT_EQ(slider.maxValue(), 10);
  EXPECT_EQ(slider.value(), 2);
  slider.SetValue(4);
  // The position within the range, not the value itself: (4 - 2) / (10 - 2) = 0.25.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1, 0, 2, 4}));
}

}  // namespace
}  // namespace orvella
