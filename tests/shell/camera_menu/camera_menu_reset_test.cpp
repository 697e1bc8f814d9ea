/*
 * Checks what the menu deletes on a reset, at the end of the scene and on a focus change. The
 * tests put real files in the host's storage folder and values in the preferences, trigger one of
 * these events and look at what is left. Clearing the asset cache is seen as a "clear" line in the
 * "bundles" journal. A reset also forgets the last video and slides a notice in, which ending the
 * scene must not be confused with.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/shell/camera_menu/camera_menu_scene.h"

namespace orvella::testing {
namespace {

using Texts = std::vector<std::string>;

class CameraMenuReset : public CameraMenuScene {
 protected:
  // Content as the presenters leave it, and a file the app keeps beside it.
  void StoreContent() {
    // Has to match the PathForMedia that the scene gives the menu, taken relative to the storage
    // folder. The nested gallery makes sure that a folder with subfolders can be removed.
    const auto media = host.storage() / "Quiv1" / "Orvella";
    std::filesystem::create_directories(media / "gallery");
    std::ofstream(media / "clip.mp4") << "clip";
    std::ofstream(media / "gallery" / "1.png") << "picture";
    std::ofstream(host.storage() / "kept.txt") << "not content";
    world().prefs().Write("PREVIOUSVIDEO2D", "https://cdn.invalid/clip.mp4");
    world().prefs().Write("HIDEPC", "TRUE");
  }
  bool MediaFolderExists() { return std::filesystem::exists(host.storage() / "Quiv1" / "Orvella"); }
  Vec3 NoticeAt() { return menu->myResetAppMessage->transform().localPosition(); }
};

TEST_F(CameraMenuReset, ResetEmptiesTheMediaFolderTheAssetCacheAndTheLastVideoAndShowsTheNoticeForFourSeconds) {
  Start();
  StoreContent();
  const std::size_t bundles = Mark("bundles");
  SlideInPageSends("idButton=resetApp");
  EXPECT_FALSE(MediaFolderExists());
  EXPECT_TRUE(std::filesystem::exists(host.storage() / "kept.txt"));
  EXPECT_EQ(Since("bundles", bundles), Texts{"clear"});
  EXPECT_EQ(world().prefs().Read("PREVIOUSVIDEO2D"), "");
  EXPECT_EQ(world().prefs().Read("HIDEPC"), "TRUE");  // the onboarding choice survives
  EXPECT_EQ(menu->IdDimensionamentoMenu, "resetApp");
  EXPECT_FALSE(menu->myWebMenuSlider->visible());

  host.Advance(1);
  EXPECT_TRUE(ApproxEqual(NoticeAt(), {-49, 324, 0}));
  EXPECT_TRUE(ApproxEqual(menu->myMainMenuSliderObject->transform().localPosition(), {-300, -114, 0}));
  // At 1 + 2.9 = 3.9 seconds after the reset the notice is still in place. Another 0.5 brings the
  // time to 4.4, and it is back at {692, 287, 0}, where the scene first put it.
  host.Advance(2.9);
  EXPECT_TRUE(ApproxEqual(NoticeAt(), {-49, 324, 0}));
  host.Advance(0.5);
  EXPECT_TRUE(ApproxEqual(NoticeAt(), {692, 287, 0}));
}

TEST_F(CameraMenuReset, AResetWithNoMediaFolderStillClearsTheCaches) {
  Start();
  const std::size_t bundles = Mark("bundles");
  SlideInPageSends("idButton=resetApp");
  EXPECT_EQ(Since("bundles", bundles), Texts{"clear"});
  EXPECT_TRUE(std::filesystem::exists(host.storage()));
}

TEST_F(CameraMenuReset, NeitherAResetNorTheSceneEndDeletesOutsideTheMediaFolderOrTheStorageFolderItself) {
  // A sibling whose name starts with the storage folder's own name, so comparing the two paths as
  // plain text prefixes would wrongly take it for a folder inside storage.
  const auto outside = host.storage().parent_path() / (host.storage().filename().string() + "-neighbour");
  std::filesystem::create_directories(outside);
  std::ofstream(outside / "theirs.txt") << "someone else's";
  // The first four and "/Quiv1/.." lead to the storage folder itself, "/.." to its parent and the
  // last one to the neighbour.
  const std::vector<std::string> folders = {"", "/", "//", "/.", "/..", "/Quiv1/..", "/../" + outside.filename().string()};
  for (const std::string& folder : folders) {
    SCOPED_TRACE(folder);
    Start();
    StoreContent();
    // Set after Start(), because building the scene writes the usual path into this field.
    menu->PathForMedia = folder;
    SlideInPageSends("idButton=resetApp");
    // The scene end has its own deletion, so it runs with the same path before the files are
    // checked.
    world().UnloadScene();
    EXPECT_TRUE(std::filesystem::exists(host.storage() / "kept.txt"));
    EXPECT_TRUE(MediaFolderExists());
    EXPECT_TRUE(std::filesystem::exists(outside / "theirs.txt"));
  }
  // The neighbour lies beside the storage folder, so the test removes it itself.
  std::filesystem::remove_all(outside);
}

TEST_F(CameraMenuReset, EndingTheSceneDeletesTheMediaFolderAndClearsTheAssetCache) {
  Start();
  StoreContent();
  const std::size_t bundles = Mark("bundles");
  world().UnloadScene();
  EXPECT_FALSE(MediaFolderExists());
  EXPECT_TRUE(std::filesystem::exists(host.storage() / "kept.txt"));
  EXPECT_EQ(Since("bundles", bundles), Texts{"clear"});
  // Unlike a reset, the last video is the presenters' to keep.
  EXPECT_EQ(world().prefs().Read("PREVIOUSVIDEO2D"), "https://cdn.invalid/clip.mp4");
}

TEST_F(CameraMenuReset, AFocusChangeClearsTheAssetCache) {
  Start();
  const std::size_t bundles = Mark("bundles");
  // Losing and regaining focus count separately, which gives two clears without any frame in
  // between.
  world().SetFocus(false);
  world().SetFocus(true);
  EXPECT_EQ(Since("bundles", bundles), (Texts{"clear", "clear"}));
}

}  // namespace
}  // namespace orvella::testing
