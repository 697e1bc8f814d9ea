// The desktop program's window under X (Xvfb when there is no display): the
// app on the demo pack with real WebKit pages over the drawn camera view.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/engine/camera.h"
#include "platform/engine/scene.h"
#include "platform/engine/temp_folder.h"
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "platform/render/ui_layer.h"
#include "platform/render/png_file.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/web/web_view.h"
#include "platform/web/webkit/webkit_page_host.h"
#include "tests/support/test_host.h"
#include "tests/tools/desktop/x_display.h"
#include "tools/desktop/desktop_window.h"
#include "tools/desktop/script_play.h"

namespace orvella::testing {
namespace {

constexpr double kFrame = 1.0 / 30;
// What the camera sees: one colour no page or widget of the demo uses.
constexpr std::uint8_t kCamera[3] = {20, 160, 90};

bool IsCameraColour(const Picture& p, int x, int y) {
  const std::uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
  for (int c = 0; c < 3; ++c)
    if (std::abs(px[c] - kCamera[c]) > 12) return false;
  return true;
}

// The share of a band of rows that shows the camera's picture.
double CameraShare(const Picture& p, int fromRow, int toRow) {
  int seen = 0, all = 0;
  for (int y = fromRow; y < toRow; y += 4)
    for (int x = 0; x < p.width; x += 4, ++all) seen += IsCameraColour(p, x, y);
  return all ? static_cast<double>(seen) / all : 0;
}

// Whether the band of rows holds dark pixels, as a page's text is.
bool HasDarkPixels(const Picture& p, int fromRow, int toRow) {
  for (int y = fromRow; y < toRow; ++y)
    for (int x = 0; x < p.width; ++x) {
      const std::uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      if (px[0] < 60 && px[1] < 60 && px[2] < 60) return true;
    }
  return false;
}

// ThreadSanitizer slows the app many times over while WebKit paints in its
// own processes at full speed: the window's wall-clock waits cannot be held
// there. The plain and address-sanitizer builds run these tests.
#if defined(__SANITIZE_THREAD__)
constexpr bool kUnderThreadSanitizer = true;
#else
constexpr bool kUnderThreadSanitizer = false;
#endif

class DesktopWindowTest : public ::testing::Test {
 protected:
  DesktopWindowTest() {
    Picture camera{64, 64, {}};
    for (int i = 0; i < 64 * 64; ++i) camera.rgba.insert(camera.rgba.end(), {kCamera[0], kCamera[1], kCamera[2], 255});
    options_.content = std::filesystem::path(ORVELLA_SOURCE_DIR) / "demo" / "content";
    options_.camera = folder_.path() / "camera.png";
    WritePng(camera, *options_.camera);
  }
  // After the constructor, so a fixture built on this one can change the options.
  void SetUp() override {
    if (kUnderThreadSanitizer) GTEST_SKIP() << "window tests run in the other builds";
    if (!InitGtkOnSomeDisplay()) return;
    session_ = std::make_unique<DesktopSession>(options_);
    window_ = std::make_unique<DesktopWindow>(*session_, options_);
  }
  ~DesktopWindowTest() override {
    window_.reset();  // the app before the session's server
    session_.reset();
  }

  World& world() { return window_->app().world(); }
  // Frames until `done`, within the tests' wall-clock limit.
  bool RunUntil(const std::function<bool()>& done) {
    return WaitWithinLimit(
        [&](double limit) {
          const auto start = std::chrono::steady_clock::now();
          while (!done()) {
            if (std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() > limit) return false;
            window_->Step(kFrame);
          }
          return true;
        },
        "the window");
  }
  void GoToMain() {
    WebView* home = nullptr;
    ASSERT_TRUE(RunUntil([&] {
      home = ShownView();
      return home && !home->loading();
    }));
    window_->pages().RunScript(*home, "document.querySelector(\"a[href*='goToAR']\").click()");
    ASSERT_TRUE(RunUntil([&] { return world().journal().Contains("scene", "Main"); }));
  }
  WebView* ShownView() {
    for (WebView* view : world().scene()->FindComponents<WebView>())
      if (view->visible()) return view;
    return nullptr;
  }

  TempFolder folder_;
  DesktopOptions options_;
  std::unique_ptr<DesktopSession> session_;
  std::unique_ptr<DesktopWindow> window_;
};

TEST_F(DesktopWindowTest, HomeShowsTheOnboardingPageWhoseButtonLeadsToMainWithThePageOverTheCameraView) {
  ASSERT_TRUE(window_);
  EXPECT_TRUE(world().journal().Contains("scene", "Home"));
  WebView* home = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    home = ShownView();
    return home && !home->loading() && window_->pages().PageAddress(*home).find("onboarding") != std::string::npos;
  }));

  window_->pages().RunScript(*home, "document.querySelector(\"a[href*='goToAR']\").click()");
  ASSERT_TRUE(RunUntil([&] { return world().journal().Contains("scene", "Main"); }));
  EXPECT_TRUE(world().journal().Contains("log", "goToAR"));

  // A page in the upper half of the screen over the camera's view below it.
  WebView& page = WebView::Create(*world().scene(), "HalfPage");
  page.SetFrame({0, 0, 540, 480});
  page.ApplyFrame();
  page.Load(session_->config().baseUrl + "/pages/info.html");
  page.Show();
  ASSERT_TRUE(RunUntil([&] { return !page.loading(); }));
  // WebKit paints a little after the load, later still on a busy machine.
  for (int i = 0; i < 30; ++i) window_->Step(kFrame);
  Picture shot;
  const bool painted = RunUntil([&] {
    shot = window_->Capture();
    return shot.height == 960 && HasDarkPixels(shot, 0, 120) && CameraShare(shot, 480, 960) > 0.5;
  });
  WritePng(shot, std::filesystem::path(ORVELLA_BINARY_DIR) / "desktop-window.png");  // to look at after a failure
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  EXPECT_TRUE(painted) << "WebKit drew the page's heading and the camera shows below it";
  EXPECT_LT(CameraShare(shot, 0, 480), 0.01) << "the page covers the upper half";
}

TEST_F(DesktopWindowTest, EscapeInMainWithNoPageShownIsTheBackKeyThatQuits) {
  ASSERT_TRUE(window_);
  ASSERT_NO_FATAL_FAILURE(GoToMain());
  window_->Step(kFrame);
  ASSERT_EQ(ShownView(), nullptr);
  window_->ReleaseKey(GDK_KEY_Escape);
  ASSERT_TRUE(RunUntil([&] { return world().device().quitRequested(); }));
  EXPECT_TRUE(world().journal().Contains("app", "quit"));
}

// The camera films the demo poster (the real-camera scenarios' generated
// video, looping): recognised and tracked for real, the download question
// comes, a click on YES answers it, and the window shows the poster's clip
// playing where the camera sees the poster.
class PosterVideoWindowTest : public DesktopWindowTest {
 protected:
  void SetUp() override {
    options_.camera = std::filesystem::path(ORVELLA_BINARY_DIR) / "real-camera" / "poster.avi";
    DesktopWindowTest::SetUp();
  }
  // The on-screen point of an object's centre, in window pixels from the top.
  Vec2 OnScreen(const SceneObject& object) {
    const Vec3 at = Camera::Main(*world().scene())->WorldToScreen(object.transform().position());
    return {at.x, static_cast<float>(world().device().screenHeight()) - at.y};
  }
  Vec2 OnScreen(const Button& button) {
    const Vec3 at = button.sceneObject().transform().position();
    const Vec2 pixels = UiLayerFrame::For(world().device().screenWidth(), world().device().screenHeight()).ToPixels({at.x, at.y});
    return {pixels.x, static_cast<float>(world().device().screenHeight()) - pixels.y};
  }
  Button* Labelled(const std::string& text) {
    for (Button* button : world().scene()->FindComponents<Button>())
      if (button->label() && button->label()->text() == text && button->sceneObject().activeInTree()) return button;
    return nullptr;
  }
};

// The mean colour of the square reaching `half` pixels either side of `centre` (from the top).
std::array<double, 3> MeanAround(const Picture& p, Vec2 centre, int half) {
  std::array<double, 3> sum{};
  int n = 0;
  for (int y = static_cast<int>(centre.y) - half; y <= static_cast<int>(centre.y) + half; ++y)
    for (int x = static_cast<int>(centre.x) - half; x <= static_cast<int>(centre.x) + half; ++x) {
      if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
      const std::uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
      for (int c = 0; c < 3; ++c) sum[c] += px[c];
      ++n;
    }
  for (double& c : sum) c /= std::max(n, 1);
  return sum;
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double d = 0;
  for (int c = 0; c < 3; ++c) d += std::abs(a[c] - b[c]);
  return d;
}

TEST_F(PosterVideoWindowTest, AfterYesIsClickedThePostersClipPlaysOnThePoster) {
  ASSERT_TRUE(window_);
  ASSERT_NO_FATAL_FAILURE(GoToMain());
  ASSERT_TRUE(RunUntil([&] { return Labelled("YES") != nullptr; }));
  EXPECT_TRUE(world().journal().Contains("message", "You framed this image."));
  for (int i = 0; i < 15; ++i) window_->Step(kFrame);  // the question's box has come in
  const Picture asked = window_->Capture();
  const Vec2 yes = OnScreen(*Labelled("YES"));
  window_->Click(yes.x, yes.y);

  // The surface the clip plays into, when its picture is shown on screen.
  const auto playing = [&]() -> Surface* {
    for (VideoPlayer* player : world().scene()->FindComponents<VideoPlayer>()) {
      Surface* surface = player->targetSurface();
      if (!player->isPlaying() || !surface || !surface->frame() || !surface->sceneObject().activeInTree()) continue;
      const Vec2 at = OnScreen(surface->sceneObject());
      if (at.x > 0 && at.y > 0 && at.x < asked.width && at.y < asked.height) return surface;
    }
    return nullptr;
  };
  // The window, captured, once it shows the clip's picture where the clip plays
  // (the plate comes in a little after the clip's first frame).
  struct Shot {
    Picture window;
    Vec2 clipAt;
    std::shared_ptr<const Picture> clip;
  };
  const auto showsClip = [](const Shot& shot) {
    const Vec2 centre{shot.clip->width / 2.0f, shot.clip->height / 2.0f};
    return Distance(MeanAround(shot.window, shot.clipAt, 20), MeanAround(*shot.clip, centre, 20)) < 60;
  };
  std::vector<Shot> shots;
  for (int shot = 0; shot < 2; ++shot) {
    for (int i = 0; i < 30; ++i) window_->Step(kFrame);
    ASSERT_TRUE(RunUntil([&] {
      Surface* surface = playing();
      if (!surface) return false;
      Shot taken{window_->Capture(), OnScreen(surface->sceneObject()), surface->frame()};
      if (!showsClip(taken)) return false;
      shots.push_back(std::move(taken));
      return true;
    })) << "shot " << shot;
  }
  WritePng(shots.back().window, std::filesystem::path(ORVELLA_BINARY_DIR) / "desktop-poster-clip.png");  // to look at
  EXPECT_NE(shots[0].clip->rgba, shots[1].clip->rgba) << "the clip plays on";
  for (const Shot& shot : shots)
    EXPECT_GT(Distance(MeanAround(asked, shot.clipAt, 20), MeanAround(shot.window, shot.clipAt, 20)), 60)
        << "the poster's own picture was there before";
}

// The window plays a scenario script: its pages are the script's, and its
// snapshots are the window's frames.
class ScriptWindowTest : public DesktopWindowTest {
 protected:
  ScriptWindowTest() {
    options_.camera.reset();  // the script's camera is the simulated one, as in the runner
    options_.script = folder_.path() / "visit.sim";
    options_.outDir = folder_.path() / "snapshots";
  }
  void WriteScript(const std::string& text) { std::ofstream(*options_.script) << text; }
  // The script is read when the session is built.
  void Open() {
    session_ = std::make_unique<DesktopSession>(options_);
    window_ = std::make_unique<DesktopWindow>(*session_, options_);
  }
  void SetUp() override {
    if (kUnderThreadSanitizer) GTEST_SKIP() << "window tests run in the other builds";
  }
};

TEST_F(ScriptWindowTest, APageMessageFromTheScriptLeadsToMainInTheWindowsOwnFrames) {
  ASSERT_TRUE(InitGtkOnSomeDisplay());
  WriteScript("start\nwait 1.5\npage idButton=goToAR\nwait 1\nexpect scene load Main\nsnapshot main.png\n");
  Open();
  EXPECT_FALSE(world().journal().Contains("scene", "Home")) << "the script starts the app";
  EXPECT_EQ(PlayScript(*window_, *session_, *options_.script, options_.outDir), std::nullopt);
  EXPECT_TRUE(world().journal().Contains("scene", "Main"));
  EXPECT_EQ(window_->frameSeconds().size(), 75u) << "each of the script's frames is one of the window's";
  const auto shot = ReadPictureFile(options_.outDir / "main.png");
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width, 540);
  EXPECT_EQ(shot->height, 960);
}

TEST_F(ScriptWindowTest, AnExpectationThatDoesNotHoldNamesItsLine) {
  ASSERT_TRUE(InitGtkOnSomeDisplay());
  WriteScript("start\nwait 0.5\nexpect scene load Main\n");
  Open();
  const auto failure = PlayScript(*window_, *session_, *options_.script, options_.outDir);
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->line, 3);
}

}  // namespace
}  // namespace orvella::testing
