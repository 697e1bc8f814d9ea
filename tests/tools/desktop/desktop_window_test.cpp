// The desktop program's window under X (Xvfb when there is no display): the
// app on the demo pack with real WebKit pages over the drawn camera view.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <memory>

#include "platform/engine/temp_folder.h"
#include "platform/render/png_file.h"
#include "platform/web/web_view.h"
#include "platform/web/webkit/webkit_page_host.h"
#include "tests/support/test_host.h"
#include "tests/tools/desktop/x_display.h"
#include "tools/desktop/desktop_window.h"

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

class DesktopWindowTest : public ::testing::Test {
 protected:
  DesktopWindowTest() {
    Picture camera{64, 64, {}};
    for (int i = 0; i < 64 * 64; ++i) camera.rgba.insert(camera.rgba.end(), {kCamera[0], kCamera[1], kCamera[2], 255});
    options_.content = std::filesystem::path(ORVELLA_SOURCE_DIR) / "demo" / "content";
    options_.camera = folder_.path() / "camera.png";
    WritePng(camera, *options_.camera);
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
  for (int i = 0; i < 30; ++i) window_->Step(kFrame);  // WebKit paints a little after the load
  const Picture shot = window_->Capture();
  WritePng(shot, std::filesystem::path(ORVELLA_BINARY_DIR) / "desktop-window.png");  // to look at after a failure
  ASSERT_EQ(shot.width, 540);
  ASSERT_EQ(shot.height, 960);
  EXPECT_LT(CameraShare(shot, 0, 480), 0.01) << "the page covers the upper half";
  EXPECT_TRUE(HasDarkPixels(shot, 0, 120)) << "WebKit drew the page's heading";
  EXPECT_GT(CameraShare(shot, 480, 960), 0.5) << "the camera shows below it";
}

TEST_F(DesktopWindowTest, EscapeInMainWithNoPageShownIsTheBackKeyThatQuits) {
  ASSERT_TRUE(window_);
  WebView* home = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    home = ShownView();
    return home && !home->loading();
  }));
  window_->pages().RunScript(*home, "document.querySelector(\"a[href*='goToAR']\").click()");
  ASSERT_TRUE(RunUntil([&] { return world().journal().Contains("scene", "Main"); }));
  window_->Step(kFrame);
  ASSERT_EQ(ShownView(), nullptr);
  window_->ReleaseKey(GDK_KEY_Escape);
  ASSERT_TRUE(RunUntil([&] { return world().device().quitRequested(); }));
  EXPECT_TRUE(world().journal().Contains("app", "quit"));
}

}  // namespace
}  // namespace orvella::testing
