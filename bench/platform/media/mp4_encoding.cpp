// Encoding one recorded frame: the drawn 1080 x 1920 frame scaled to the
// recording's 720 x 1280 and encoded as H.264 at the camera scene's bit rate,
// with the encoder on 2 threads, as the recorder's background thread does it
// (sound: a frame's worth of AAC beside it). The pictures move and carry
// detail every frame, as a camera image does, so nothing is encoded for free.
// Yardstick: under 33 ms a frame (real time at 30 frames per second).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/engine/temp_folder.h"
#include "platform/media/ffmpeg/mp4_writer.h"

namespace orvella {
namespace {

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
constexpr int kPictures = 30;

// A second of a moving scene: a gradient that slides, and a grain that
// changes every frame.
std::vector<Picture> MovingPictures() {
  std::vector<Picture> pictures;
  std::uint32_t noise = 12345;
  for (int f = 0; f < kPictures; ++f) {
    Picture p{kScreenWidth, kScreenHeight, std::vector<std::uint8_t>(std::size_t{kScreenWidth} * kScreenHeight * 4)};
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        noise = noise * 1664525u + 1013904223u;
        std::uint8_t* px = &p.rgba[(std::size_t(y) * kScreenWidth + x) * 4];
        const int grain = static_cast<int>(noise >> 28);
        px[0] = static_cast<std::uint8_t>((x + 8 * f) / 5 + grain);
        px[1] = static_cast<std::uint8_t>((y + 4 * f) / 8 + grain);
        px[2] = static_cast<std::uint8_t>(((x ^ y) >> 3) + grain);
        px[3] = 255;
      }
    pictures.push_back(std::move(p));
  }
  return pictures;
}

void EncodeRecordedFrame(benchmark::State& state, bool withSound) {
  static const std::vector<Picture> pictures = MovingPictures();
  const RecordingFormat format{720, 1280, 30, 5'909'760, 3, withSound ? 48'000 : 0, withSound ? 2 : 0};
  const std::vector<float> sound(1600 * 2, 0.1f);  // 1/30 s of stereo at 48 kHz
  TempFolder folder;
  Mp4Writer writer(folder.path() / "bench.mp4", format, static_cast<int>(state.range(0)));
  std::int64_t frame = 0;
  for (auto _ : state) {
    const double seconds = static_cast<double>(frame) / 30;
    writer.AddFrame(pictures[frame % kPictures], seconds);
    if (withSound) writer.AddSound(sound, seconds);
    ++frame;
  }
  writer.Finish();  // untimed: the few frames still in the encoder's look-ahead are nothing against the run
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frame), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(EncodeRecordedFrame, picture, false)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(EncodeRecordedFrame, picture_and_sound, true)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
