/*
 * Folds parsed settings entries into the copies kept by three consumers, the home launcher, the
 * camera menu and placement, and checks both the copies and the returned flag. For the launcher
 * the flag says that an acceptable value was given, even an unchanged one; for the other two it
 * says that a copy changed. What an entry lacks is also treated differently: the launcher keeps
 * its old value, the camera menu keeps texts but turns flags off, and placement clears it. The
 * launcher and the camera menu also check the media folder and log a refusal, which is why they
 * are given a log and placement is not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/journal.h"
#include "platform/engine/log.h"
#include "shell/settings/camera_menu_settings.h"
#include "shell/settings/home_launcher_settings.h"
#include "recognition/content_address.h"
#include "recognition/content_archive.h"
#include "shell/settings/media_folder.h"
#include "shell/settings/placement_settings.h"

namespace orvella::testing {
namespace {

// An entry that gives every field, each text distinct.
Setting FullEntry(const std::string& tag) {
  // The tag goes into every text but the two scale factors, so a copied value shows which entry it
  // came from. The flags are all true, which makes a flag that was switched off stand out.
  return Setting{.Name = tag,
                 .PathForMedia = "/media-" + tag,
                 .AppName = "app-" + tag,
                 .HomePageMenuURL = "menu-" + tag,
                 .HomePageMenuEnableToolbar = true,
                 .HomePageMenuToolbarUp = true,
                 .MarkerURL = "marker-" + tag,
                 .InfoURL = "info-" + tag,
                 .InfoEnableToolbar = true,
                 .InfoToolbarUp = true,
                 .PrivacyURL = "privacy-" + tag,
                 .PrivacyEnableToolbar = true,
                 .PrivacyToolbarUp = true,
                 .HomePageURL = "home-" + tag,
                 .HomePageEnableToolbar = true,
                 .HomePageToolbarUp = true,
                 .HomePageEnable = true,
                 .PageControlURL = "onboarding-" + tag,
                 .PlacementKeyword3DModelURL = "models-" + tag,
                 .Android3DScaleFactor = "40",
                 .IOS3DScaleFactor = "30",
                 .PhotoVideoURL = "photo-" + tag,
                 .SharePhotoVideoURL = "share-" + tag,
                 .PlacementPageURL = "placement-" + tag,
                 .ARPageURL = "ar-" + tag,
                 .MenuSliderURL = "slider-" + tag};
}

class ConsumerRulesTest : public ::testing::Test {
 protected:
  // Declared before the log, which is built from it: members are constructed in order of
  // declaration and destroyed in reverse.
  Journal journal;
  Log log{journal};
};

// The settings value, the downloads and the cache reset follow one rule: a
// folder the document may set is one the downloads write into and the reset
// deletes, and no other.
TEST_F(ConsumerRulesTest, OneMediaFolderRuleForTheSettingsValueTheDownloadsAndTheReset) {
  // An accepted folder starts with a single slash, names something below it and has no "." or ".."
  // part. A doubled slash passes inside the path, as in "/a//b", but not at its start. A ".." is
  // refused even where the path would stay inside, as in "/a/../b".
  const struct {
    std::string folder;
    bool inside;
  } cases[] = {
      {"/Quiv1/Orvella", true},
      {"/media", true},
      {"/media/", true},
      {"/a//b", true},
      {"", false},
      {"/a/./b", false},
      {"/", false},
      {"/.", false},
      {"/./", false},
      {"/./Quiv1", false},
      {"//etc", false},
      {"//", false},
      {"/..", false},
      {"/../outside", false},
      {"/a/../b", false},
      {"/a/..", false},
      {"Quiv1", false},
      {"../x", false},
      {"/a/b/../../..", false},
  };
  const std::filesystem::path storage = "/data/files";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    // Four entry points have to agree on each folder: the bare check, the acceptance of a settings
    // value, the folder for the reset and the destination of a download. The last one throws where
    // the others return false or an empty optional.
    EXPECT_EQ(IsMediaFolderInsideStorage(c.folder), c.inside);
    EXPECT_EQ(AcceptMediaFolder(c.folder, "/kept", log), c.inside);
    EXPECT_EQ(MediaFolder(storage, c.folder).has_value(), c.inside);  // the cache reset's folder
    if (c.inside) {
      // Joined as strings because operator/ drops its left side when the right side is absolute:
      // "/data/files" / "/media" would be just "/media". The expected path here is
      // "/data/files/media/a.zip". Paths compare part by part, so the doubled slash that "/media/"
      // produces makes no difference.
      EXPECT_EQ(ArchiveDestination::For(storage, c.folder, "https://h/a.zip").archive,
                std::filesystem::path(storage.string() + c.folder + "/a.zip"));
    } else {
      EXPECT_THROW(ArchiveDestination::For(storage, c.folder, "https://h/a.zip"), ContentPathError);
    }
  }
}

TEST_F(ConsumerRulesTest, HomeLauncherTakesEveryGivenValueAndTheLastEntryWins) {
  HomeLauncherSettingCopies copies{.pathForMedia = "/old", .pageControlURL = "old-page"};
  // Without a media folder only the onboarding page changes.
  EXPECT_TRUE(TakeOverForHomeLauncher({{.PageControlURL = "page"}}, copies, log));
  EXPECT_EQ(copies.pathForMedia, "/old");
  EXPECT_EQ(copies.pageControlURL, "page");

  // The middle entry gives neither value and must not disturb the others; both results come from
  // the last entry.
  EXPECT_TRUE(TakeOverForHomeLauncher({FullEntry("a"), {.AppName = "none of the two"}, FullEntry("b")}, copies, log));
  EXPECT_EQ(copies.pathForMedia, "/media-b");
  EXPECT_EQ(copies.pageControlURL, "onboarding-b");

  // A value equal to the pending one still counts as taken; entries without
  // either value or no entries at all take nothing.
  EXPECT_TRUE(TakeOverForHomeLauncher({{.PathForMedia = "/media-b"}}, copies, log));
  EXPECT_FALSE(TakeOverForHomeLauncher({{.AppName = "x", .ARPageURL = "y"}}, copies, log));
  EXPECT_FALSE(TakeOverForHomeLauncher({}, copies, log));
  // Still the values of entry "b", so the two calls that took nothing also cleared nothing.
  EXPECT_EQ(copies.pathForMedia, "/media-b");
  EXPECT_EQ(copies.pageControlURL, "onboarding-b");
}

TEST_F(ConsumerRulesTest, CameraMenuMapsEachFieldToItsCopy) {
  CameraMenuSettingCopies copies;
  EXPECT_TRUE(TakeOverForCameraMenu({FullEntry("a")}, copies, log));
  // Some names differ between the two sides: MarkerURL arrives as markerARURL and HomePageEnable
  // as homePageEnabled. The entry's Name, PageControlURL, ARPageURL and scale factors have no
  // value expected here.
  const CameraMenuSettingCopies expected{.appName = "app-a",
                                         .homePageMenuURL = "menu-a",
                                         .homePageMenuEnableToolbar = true,
                                         .homePageMenuToolbarUp = true,
                                         .homePageURL = "home-a",
                                         .homePageEnableToolbar = true,
                                         .homePageToolbarUp = true,
                                         .infoURL = "info-a",
                                         .infoEnableToolbar = true,
                                         .infoToolbarUp = true,
                                         .markerARURL = "marker-a",
                                         .pathForMedia = "/media-a",
                                         .privacyURL = "privacy-a",
                                         .privacyEnableToolbar = true,
                                         .privacyToolbarUp = true,
                                         .homePageEnabled = true,
                                         .placementKeyword3DModelURL = "models-a",
                                         .photoVideoURL = "photo-a",
                                         .sharePhotoVideoURL = "share-a",
                                         .placementPageURL = "placement-a",
                                         .menuSliderURL = "slider-a"};
  EXPECT_EQ(copies, expected);
  // The same document again replaces nothing.
  EXPECT_FALSE(TakeOverForCameraMenu({FullEntry("a")}, copies, log));
}

TEST_F(ConsumerRulesTest, CameraMenuKeepsTextsAnEntryLacksButSwitchesMissingFlagsOff) {
  CameraMenuSettingCopies copies;
  TakeOverForCameraMenu({FullEntry("a")}, copies, log);

  // Based on the full entry because one without flags would switch them off, and the change would
  // no longer be confined to infoURL.
  Setting onlyInfo = FullEntry("a");
  onlyInfo.InfoURL = "info-b";
  CameraMenuSettingCopies expected = copies;
  expected.infoURL = "info-b";
  EXPECT_TRUE(TakeOverForCameraMenu({onlyInfo}, copies, log));
  EXPECT_EQ(copies, expected);

  // An entry with just a home menu page and no flags: every flag goes off,
  // every other text stays.
  EXPECT_TRUE(
      TakeOverForCameraMenu({{.HomePageMenuURL = "menu-first"}, {.HomePageMenuURL = "menu-second"}}, copies, log));
  // The flags are left at their defaults. The menu page comes from the later of the two entries,
  // and "info-b" is still there from the step before.
  expected = CameraMenuSettingCopies{.appName = "app-a",
                                     .homePageMenuURL = "menu-second",
                                     .homePageURL = "home-a",
                                     .infoURL = "info-b",
                                     .markerARURL = "marker-a",
                                     .pathForMedia = "/media-a",
                                     .privacyURL = "privacy-a",
                                     .placementKeyword3DModelURL = "models-a",
                                     .photoVideoURL = "photo-a",
                                     .sharePhotoVideoURL = "share-a",
                                     .placementPageURL = "placement-a",
                                     .menuSliderURL = "slider-a"};
  EXPECT_EQ(copies, expected);
}

TEST_F(ConsumerRulesTest, CameraMenuTakesAnEmptyTextOverAnAbsentCopy) {
  CameraMenuSettingCopies copies;
  // The copy of infoURL starts out absent, which is not the same as empty, so storing "" is a
  // change. The copy of appName already equals "" from the start, so the call below finds nothing
  // to replace in either.
  EXPECT_TRUE(TakeOverForCameraMenu({{.InfoURL = ""}}, copies, log));
  EXPECT_EQ(copies.infoURL, "");
  // An empty text equal to an empty copy is no change.
  EXPECT_FALSE(TakeOverForCameraMenu({{.AppName = "", .InfoURL = ""}}, copies, log));
}

TEST_F(ConsumerRulesTest, TutorDocumentTakesOnlyTheFirstSixteenFields) {
  CameraMenuSettingCopies copies;
  EXPECT_TRUE(TakeOverTutorForCameraMenu({FullEntry("a")}, copies, log));
  // The expected result is made by a full takeover with the five texts blanked that the tutor
  // document does not deliver. The camera menu takes 21 fields in all, which leaves sixteen.
  CameraMenuSettingCopies all;
  TakeOverForCameraMenu({FullEntry("a")}, all, log);
  all.placementKeyword3DModelURL = all.photoVideoURL = all.sharePhotoVideoURL = all.placementPageURL =
      all.menuSliderURL = "";
  EXPECT_EQ(copies, all);
}

TEST_F(ConsumerRulesTest, MediaFolderOutsideTheStorageIsRefusedAndLogged) {
  HomeLauncherSettingCopies launcher{.pathForMedia = "/Quiv1/Orvella"};
  CameraMenuSettingCopies menu{.pathForMedia = "/Quiv1/Orvella"};
  for (const std::string folder : {"/../../outside", "/", "//etc"}) {
    SCOPED_TRACE(folder);
    // The refused folder travels with two good values, so the refusal must cost the entry nothing
    // but its folder.
    const std::vector<Setting> entries = {{.PathForMedia = folder, .InfoURL = "info", .PageControlURL = "page"}};
    // True on each pass, although from the second one on the page equals the copy: the launcher
    // counts values given, not values changed.
    EXPECT_TRUE(TakeOverForHomeLauncher(entries, launcher, log));
    EXPECT_EQ(launcher.pathForMedia, "/Quiv1/Orvella");
    EXPECT_EQ(launcher.pageControlURL, "page");
    // The result is not checked because it varies: the first pass changes infoURL, while later
    // ones find "info" already there.
    TakeOverForCameraMenu(entries, menu, log);
    EXPECT_EQ(menu.pathForMedia, "/Quiv1/Orvella");
    EXPECT_EQ(menu.infoURL, "info");
    EXPECT_TRUE(log.Contains("media folder \"" + folder + "\" refused"));
  }
  // With the refused folder as the only value given, neither consumer takes anything. The camera
  // menu's flags are off already, so the entry's lack of them changes nothing either.
  EXPECT_FALSE(TakeOverForHomeLauncher({{.PathForMedia = "/.."}}, launcher, log));
  EXPECT_FALSE(TakeOverForCameraMenu({{.PathForMedia = "/.."}}, menu, log));
}

TEST_F(ConsumerRulesTest, PlacementCountsOnlyEntriesWithAModelsPageAndComparesWholeValues) {
  PlacementSettingCopies copies;
  EXPECT_TRUE(TakeOverForPlacement({FullEntry("a")}, copies));
  const PlacementSettingCopies full{.placementKeyword3DModelURL = "models-a",
                                    .photoVideoURL = "photo-a",
                                    .sharePhotoVideoURL = "share-a",
                                    .arPageURL = "ar-a",
                                    .android3DScaleFactor = "40",
                                    .iOS3DScaleFactor = "30",
                                    .homePageMenuURL = "menu-a"};
  EXPECT_EQ(copies, full);
  EXPECT_FALSE(TakeOverForPlacement({FullEntry("a")}, copies));

  // Skipped whole without a models page, whatever else it carries.
  Setting noModels = FullEntry("b");
  // Emptying the optional makes this an entry without a models page, as opposed to one whose
  // models page is an empty text.
  noModels.PlacementKeyword3DModelURL.reset();
  EXPECT_FALSE(TakeOverForPlacement({noModels}, copies));
  EXPECT_EQ(copies, full);

  // Counted with one: what it lacks is cleared.
  EXPECT_TRUE(TakeOverForPlacement(
      {{.PlacementKeyword3DModelURL = "models-a", .PhotoVideoURL = "photo-c", .ARPageURL = "ar-c"}, noModels}, copies));
  // The counted entry alone decides, although the skipped one comes after it. The share page, both
  // scale factors and the home menu page held values from "a" and are now absent.
  EXPECT_EQ(copies, (PlacementSettingCopies{
                        .placementKeyword3DModelURL = "models-a", .photoVideoURL = "photo-c", .arPageURL = "ar-c"}));

  // The models page is the same as before; losing "photo-c" and "ar-c" is what counts as the
  // change. A cleared copy is an absent value, not an empty text.
  EXPECT_TRUE(TakeOverForPlacement({{.PlacementKeyword3DModelURL = "models-a"}}, copies));
  EXPECT_EQ(copies.photoVideoURL, std::nullopt);
}

}  // namespace
}  // namespace orvella::testing
