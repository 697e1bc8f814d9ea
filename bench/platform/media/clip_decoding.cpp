// Decoding one frame of a demo clip into the RGBA picture a surface shows,
// as a clip's decoder thread does it: the poster's 480 x 270 H.264 clip,
// read from its content archive, decoded frame after frame and round again.
// Yardstick: far under 33 ms a frame, since a phone's main thread must never
// wait for it and several surfaces may play at once.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/engine/temp_folder.h"
#include "platform/media/ffmpeg/clip_decoder.h"
#include "recognition/zipper.h"

namespace orvella {
namespace {

void DecodeDemoClipFrame(benchmark::State& state) {
  TempFolder folder;
  Zipper::UnZip(std::filesystem::path(ORVELLA_SOURCE_DIR) / "demo/content/media/targets/poster/poster.zip", folder.path());
  ClipDecoder decoder((folder.path() / "poster.mp4").string());
  for (auto _ : state) {
    if (!decoder.DecodeNext()) {
      decoder.Seek(0);
      decoder.DecodeNext();
    }
    benchmark::DoNotOptimize(decoder.LastPicture());
  }
}

BENCHMARK(DecodeDemoClipFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvella

BENCHMARK_MAIN();
