// One drawn frame of a busy camera scene on a 1080 x 1920 screen, on Mesa's
// software rasteriser held to 2 threads (as CI's 2 cores): the camera
// picture, a video surface with its frame, 30 UI sprites with 30 labels and a
// lit 10,000-triangle model. The scene walk, the GL drawing and the wait for
// the finished frame are all in the time; reading the frame back is its own
// benchmark (what a capture pays on top). LP_NUM_THREADS is set to 2 unless
// it is set already.
// Yardstick: a frame under 16 ms, so 60 frames a second.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/renderer.h"
#include "platform/media/surface.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/screen.h"
#include "platform/render/still_camera_feed.h"
#include "platform/ui/image_slot.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

std::shared_ptr<const Picture> Pattern(int width, int height, int seed) {
  auto p = std::make_shared<Picture>();
  p->width = width;
  p->height = height;
  p->rgba.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p->rgba.insert(p->rgba.end(), {static_cast<std::uint8_t>(x * 255 / width), static_cast<std::uint8_t>(y * 255 / height),
                                      static_cast<std::uint8_t>((x ^ y ^ seed) & 0xff), 255});
  return p;
}

// A sphere of stacks x slices x 2 triangles, wound clockwise seen from outside.
std::shared_ptr<Mesh> Sphere(int stacks, int slices) {
  auto mesh = std::make_shared<Mesh>();
  for (int i = 0; i <= stacks; ++i)
    for (int j = 0; j <= slices; ++j) {
      const float polar = kPi * static_cast<float>(i) / static_cast<float>(stacks);
      const float around = 2 * kPi * static_cast<float>(j) / static_cast<float>(slices);
      mesh->vertices.push_back({std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around)});
    }
  const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(i * (slices + 1) + j); };
  for (int i = 0; i < stacks; ++i)
    for (int j = 0; j < slices; ++j)
      mesh->triangles.insert(mesh->triangles.end(),
                             {at(i, j), at(i + 1, j + 1), at(i + 1, j), at(i, j), at(i, j + 1), at(i + 1, j + 1)});
  mesh->RecalculateNormals();
  return mesh;
}

void BuildBusyScene(Scene& s) {
  SceneObject& eye = s.CreateObject("ARCamera");
  eye.SetTag(Camera::kMainTag);
  eye.transform().SetPosition({0, 0, -4});
  eye.Add<Camera>();
  SceneObject& holder = s.CreateObject("targetTemplate2D");
  SceneObject& video = s.CreateObject("m_Video", &holder);
  video.transform().SetLocalScale({1.6f, 0.9f, 1});
  video.Add<Surface>().SetFrame(Pattern(640, 360, 1));
  SceneObject& model = s.CreateObject("model", &holder);
  model.transform().SetLocalPosition({0, 1.2f, -0.5f});
  model.transform().SetLocalScale({0.6f, 0.6f, 0.6f});
  auto& look = model.Add<Renderer>();
  look.mesh = Sphere(50, 100);
  look.material.color = {0.9f, 0.6f, 0.2f, 1};
  for (int i = 0; i < 30; ++i) {
    SceneObject& icon = s.CreateObject("icon" + std::to_string(i));
    icon.transform().SetLocalPosition({-450.0f + 180.0f * static_cast<float>(i % 6), -900.0f + 120.0f * static_cast<float>(i / 6), 0});
    icon.Add<ImageSlot>().SetSprite(MakeSprite(Pattern(96, 96, i)));
    s.CreateObject("label", &icon).Add<Label>("Label " + std::to_string(i));
  }
}

struct BusyFrame {
  BusyFrame() {
    host.device().SetScreenSize({1080, 1920});
    feed.Show(Pattern(1280, 720, 7));
    host.LoadScene(BuildBusyScene);
  }
  testing::TestHost host;
  std::unique_ptr<GlRenderer> renderer = MakeHeadlessGlRenderer();
  StillCameraFeed feed;
  Screen screen{host.world(), *renderer, feed};
};

BusyFrame& Shared() {
  // llvmpipe reads its thread count once, when the first context is made.
  setenv("LP_NUM_THREADS", "2", 0);
  static BusyFrame frame;
  return frame;
}

// CPU seconds of every thread of the process: the rasteriser's workers too.
double ProcessSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// On a busy machine the workers wait for cores: "all_threads_ms" (the work
// of the frame over both workers and the main thread) shows what an idle
// 2-core machine would take at best, about half of it.
void BM_BusyCameraFrame(benchmark::State& state) {
  BusyFrame& frame = Shared();
  frame.screen.Draw();  // textures and meshes reach the GPU side once
  const double before = ProcessSeconds();
  for (auto _ : state) frame.screen.Draw();
  const double perFrame = (ProcessSeconds() - before) / static_cast<double>(state.iterations());
  state.counters["all_threads_ms"] = perFrame * 1e3;
  state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BusyCameraFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame with a live camera: a new camera picture each frame, whose
// texels the frame uploads. Making the picture is the camera's work, not the
// frame's: it is left out of the time.
void BM_BusyLiveCameraFrame(benchmark::State& state) {
  BusyFrame& frame = Shared();
  const auto still = Pattern(1280, 720, 7);
  frame.screen.Draw();
  for (auto _ : state) {
    state.PauseTiming();
    frame.feed.Show(std::make_shared<Picture>(*still));
    state.ResumeTiming();
    frame.screen.Draw();
  }
  frame.feed.Show(still);
}
BENCHMARK(BM_BusyLiveCameraFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadBackFrame(benchmark::State& state) {
  BusyFrame& frame = Shared();
  frame.screen.Draw();
  Picture pixels;
  for (auto _ : state) frame.screen.ReadFrame(pixels);
}
BENCHMARK(BM_ReadBackFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
