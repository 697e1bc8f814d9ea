#pragma once
// SDL's disk driver as the sound device, so a test hears what SDL mixes.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace orvella::testing {

inline constexpr std::size_t kDeviceBuffer = 1024 * 2;  // floats SDL mixes at a time: 1024 stereo frames

// SDL's disk driver writes what it mixes to a file, a buffer every few
// milliseconds, so a test hears the mix as the device would play it.
class SdlAudioOnDisk : public ::testing::Test {
 protected:
  std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("orvella-sdl-audio-" + std::to_string(getpid()) + ".raw");

  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    setenv("SDL_DISKAUDIODELAY", "5", 1);
  }
  void TearDown() override {
    unsetenv("SDL_AUDIODRIVER");
    std::filesystem::remove(file);
  }

  // All that was mixed once the device has written `floats` more than it
  // had; empty when it does not within ten seconds.
  std::vector<float> HeardAfter(std::size_t floats) const {
    const std::uintmax_t wanted = Size() + floats * sizeof(float);
    if (!WrittenUpTo(wanted / sizeof(float))) return {};
    return Heard(wanted / sizeof(float));
  }
  // Whether the device has written `floats` in all within ten seconds.
  bool WrittenUpTo(std::size_t floats) const {
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
         Size() < floats * sizeof(float);) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the device's own thread writes
    }
    return true;
  }
  // The first `floats` the device wrote (fewer when it has not yet).
  std::vector<float> Heard(std::size_t floats) const {
    std::ifstream in(file, std::ios::binary);
    std::vector<float> heard(std::min<std::uintmax_t>(floats, Size() / sizeof(float)));
    in.read(reinterpret_cast<char*>(heard.data()), static_cast<std::streamsize>(heard.size() * sizeof(float)));
    return heard;
  }
  // Whether the device has written `floats` more than when last asked (or
  // than now, the first time) within ten seconds: a world stepped after
  // each keeps in step with the sound, as a window would.
  bool PlayedMore(std::size_t floats) {
    paced_ = std::max(paced_, written()) + floats;
    return WrittenUpTo(paced_);
  }
  std::size_t written() const { return Size() / sizeof(float); }
  std::uintmax_t Size() const {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
  }

 private:
  std::size_t paced_ = 0;  // floats the device had written at the last PlayedMore
};

}  // namespace orvella::testing
