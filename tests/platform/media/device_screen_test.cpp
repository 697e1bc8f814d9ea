// The phone's screen and dialler as the video path uses them: orientation,
// the orientations allowed to turn to by themselves, and opening an address.
#include "platform/engine/device.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/media/media_fixture.h"

namespace orvella {
namespace {

using Lines = std::vector<std::string>;

class DeviceScreenTest : public testing::MediaFixture {
 protected:
  Device& device() { return world().device(); }
};

TEST_F(DeviceScreenTest, OrientationChangesAreJournaledAndRepeatsAreNot) {
  // Three calls leave two lines: the second asks for the orientation already set.
  device().SetOrientation(ScreenOrientation::LandscapeLeft);
  device().SetOrientation(ScreenOrientation::LandscapeLeft);
  device().SetOrientation(ScreenOrientation::Portrait);
  EXPECT_EQ(device().orientation(), ScreenOrientation::Portrait);
  EXPECT_EQ(VideoLines(), (Lines{"orientation landscape-left", "orientation portrait"}));
}

// Each call writes one line naming the allowed orientations in the order of the arguments, or
// "none" when all four are false.
TEST_F(DeviceScreenTest, AutorotationIsJournaledWithTheOrientationsAllowed) {
  struct Case {
    bool portrait, upsideDown, left, right;
    std::string line;
  } cases[] = {
      {true, false, false, false, "autorotate portrait"},
      {false, true, true, true, "autorotate portrait-upside-down landscape-left landscape-right"},
      {false, false, false, false, "autorotate none"},
      {false, false, false, false, "autorotate none"},  // asked again: journaled again
  };
  // The cases share one device and one journal, so each must replace all four flags of the case
  // before it, and its line is looked for at the journal's end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    device().SetAutorotation(c.portrait, c.upsideDown, c.left, c.right);
    EXPECT_EQ(device().allowPortrait(), c.portrait);
    EXPECT_EQ(device().allowPortraitUpsideDown(), c.upsideDown);
    EXPECT_EQ(device().allowLandscapeLeft(), c.left);
    EXPECT_EQ(device().allowLandscapeRight(), c.right);
    EXPECT_EQ(VideoLines().back(), c.line);
  }
  // Four cases, four lines: unlike a repeated orientation, the repeated "none" counts, and no call
  // writes a second line.
  EXPECT_EQ(VideoLines().size(), std::size(cases));
}

TEST_F(DeviceScreenTest, TheDiallerAddressGoesToTheOpenChannel) {
  device().OpenAddress("tel://0212345678");
  // The address arrives whole, scheme included, as the sole entry of its channel.
  EXPECT_EQ(world().journal().Texts("open"), Lines{"tel://0212345678"});
}

}  // namespace
}  // namespace orvella
