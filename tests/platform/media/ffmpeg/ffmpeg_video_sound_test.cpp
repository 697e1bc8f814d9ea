// A clip's sound on the FFmpeg media stack, heard through an output the test
// plays by hand: each frame it takes a frame's worth of samples, as a sound
// device in step with the game clock would. The clip's tone starts at every
// whole second, so where a start is heard tells the clip time heard, to be
// held against the picture shown at that moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/media/ffmpeg/decoding_clip.h"
#include "platform/media/ffmpeg/ffmpeg_video.h"
#include "platform/media/sound_feed.h"
#include "platform/media/surface.h"
#include "platform/media/video_player.h"
#include "tests/platform/media/ffmpeg/numbered_clip.h"
#include "tests/support/test_host.h"

namespace orvella {
namespace {

using testing::FrameNumber;

constexpr int kClipRate = 30;
constexpr double kClipSeconds = 3;
constexpr double kFrame = 1.0 / 30;  // the game's frame, and the output's share of it
constexpr std::size_t kFrameFloats = SoundFeed::kRate / 30 * SoundFeed::kChannels;

// Streams feeds and nothing else; the test mixes them.
class HandPlayedOutput final : public AudioBackend {
 public:
  std::unique_ptr<AudioVoice> Start(const AudioClip&, double) override { return nullptr; }
  std::unique_ptr<AudioVoice> Stream(std::shared_ptr<SoundFeed> feed) override {
    feeds_.push_back(feed);
    return std::make_unique<Voice>(*this, feed.get());
  }
  int streaming() const { return static_cast<int>(feeds_.size()); }
  double heardUpTo() const { return feeds_.front()->heardUpTo(); }
  std::vector<float> Play(std::size_t floats) {
    std::vector<float> out(floats, 0.0f);
    for (const auto& feed : feeds_) feed->MixInto(out.data(), out.size());
    return out;
  }

 private:
  class Voice final : public AudioVoice {
   public:
    Voice(HandPlayedOutput& output, const SoundFeed* feed) : output_(output), feed_(feed) {}
    ~Voice() override {
      std::erase_if(output_.feeds_, [this](const auto& f) { return f.get() == feed_; });
    }

   private:
    HandPlayedOutput& output_;
    const SoundFeed* feed_;
  };
  std::vector<std::shared_ptr<SoundFeed>> feeds_;
};

// One game frame as heard: where the output's frame of sound started, as
// the picture the world drew at its end tells it (that picture less a
// frame), and whether the player was playing.
struct HeardFrame {
  double pictureTime = 0;
  bool playing = false;
  std::vector<float> samples;
};

double Loudness(const std::vector<float>& samples) {
  double sum = 0;
  for (const float s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

// The picture times at which a tone starts after a fifth of a second of
// quiet play; frames the player holds do not count.
std::vector<double> ToneStarts(const std::vector<HeardFrame>& heard) {
  std::vector<double> starts;
  std::size_t quiet = SoundFeed::kRate;  // listening starts after quiet
  for (const HeardFrame& f : heard)
    for (std::size_t i = 0; f.playing && i < f.samples.size(); i += SoundFeed::kChannels) {
      if (std::abs(f.samples[i]) < 0.1f) {
        ++quiet;
        continue;
      }
      if (quiet > SoundFeed::kRate / 5)
        starts.push_back(f.pictureTime + static_cast<double>(i / SoundFeed::kChannels) / SoundFeed::kRate);
      quiet = 0;
    }
  return starts;
}

class FfmpegVideoSoundTest : public ::testing::Test {
 protected:
  HandPlayedOutput output;  // outlives the backend's clips
  FfmpegVideo video;
  testing::TestHost host{kFrame};
  VideoPlayer* player = nullptr;
  Surface* surface = nullptr;

  void SetUp() override {
    video.PlaySoundThrough(&output);
    host.world().SetService<VideoBackend>(&video);
    // As a run on the virtual clock does: each frame shows what is due.
    host.world().AddFrameHook(FramePhase::Tweens, [this] { Settle(); });
    host.LoadScene([this](Scene& s) {
      SceneObject& target = s.CreateObject("Target");
      player = &s.CreateObject("Player", &target).Add<VideoPlayer>();
      surface = &s.CreateObject("Video", &target).Add<Surface>();
    });
    player->SetTargetSurface(surface);
  }

  std::string Clip(const testing::ClipSound& sound) {
    const auto file = host.storage() / "clip.mp4";
    testing::WriteNumberedClip(file, kClipSeconds, kClipRate, sound);
    return file.string();
  }

  void Settle() {
    testing::WaitWithinLimit([this](double limit) { return video.WaitUntilSettled(limit); }, "the decoder");
  }

  void Prepared(const std::string& url) {
    player->SetUrl(url);
    player->Prepare();
    host.Step();
    host.Step();
    ASSERT_TRUE(player->isPrepared());
  }

  double PictureTime() const { return surface->frame() ? FrameNumber(*surface->frame()) * (1.0 / kClipRate) : -1; }

  // `frames` game frames: the output plays one frame's worth, then the
  // world steps, drawing the picture due at the end of what was played.
  void Listen(int frames, std::vector<HeardFrame>& heard) {
    for (int i = 0; i < frames; ++i) {
      Settle();
      HeardFrame frame{0, player->isPlaying(), output.Play(kFrameFloats)};
      host.Step();
      frame.pictureTime = PictureTime() - kFrame;
      heard.push_back(std::move(frame));
    }
  }
};

TEST_F(FfmpegVideoSoundTest, TheSoundPlaysInStepWithThePictureThroughPausesSeeksAndLoops) {
  struct Case {
    const char* what;
    std::function<void(std::vector<HeardFrame>&)> play;
    std::vector<double> starts;  // picture times at which the tone is heard starting
  };
  const Case cases[] = {
      {"played through", [this](std::vector<HeardFrame>& heard) { Listen(100, heard); }, {0, 1, 2}},
      {"paused inside a tone and played on",
       [this](std::vector<HeardFrame>& heard) {
         Listen(8, heard);
         player->Pause();
         Listen(15, heard);
         player->Play();
         Listen(90, heard);
       },
       {0, 1, 2}},
      {"sought forward while playing",
       [this](std::vector<HeardFrame>& heard) {
         Listen(20, heard);
         player->SetTime(1.25);
         Listen(60, heard);
       },
       {0, 2}},
      {"looping past its end",
       [this](std::vector<HeardFrame>& heard) {
         player->SetLooping(true);
         Listen(130, heard);
       },
       {0, 1, 2, 0, 1}},
      {"stopped and played again",
       [this](std::vector<HeardFrame>& heard) {
         Listen(55, heard);
         player->Stop();
         Listen(10, heard);
         player->Play();
         Listen(40, heard);
       },
       {0, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Prepared(Clip(testing::ToneEachSecond));
    player->SetLooping(false);
    std::vector<HeardFrame> heard;
    Listen(10, heard);  // prepared, not playing: nothing heard
    player->Play();
    c.play(heard);
    ASSERT_EQ(output.streaming(), 1);

    const std::vector<double> starts = ToneStarts(heard);
    ASSERT_EQ(starts.size(), c.starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i)
      EXPECT_NEAR(starts[i], c.starts[i], 1.5 * kFrame) << "tone " << i << " starts off the picture";
    for (std::size_t i = 0; i < heard.size(); ++i) {
      const HeardFrame& f = heard[i];
      if (!f.playing) {
        EXPECT_EQ(Loudness(f.samples), 0) << "frame " << i << " is heard while the player is held";
        continue;
      }
      // Well inside a tone or a silence of the picture's second.
      const double into = f.pictureTime - std::floor(f.pictureTime);
      if (into > 0.1 && into < 0.4) {
        EXPECT_GT(Loudness(f.samples), 0.15) << "frame " << i << " at " << f.pictureTime;
      } else if (into > 0.6 && into < 0.9) {
        EXPECT_LT(Loudness(f.samples), 0.02) << "frame " << i << " at " << f.pictureTime;
      }
    }
    player->SetUrl("");  // the next case opens its clip afresh
  }
}

TEST_F(FfmpegVideoSoundTest, AnOutputRunningApartFromTheGameClockIsBroughtBackToThePicture) {
  for (const double speed : {0.5, 2.0}) {
    SCOPED_TRACE(speed);
    Prepared(Clip(testing::ToneEachSecond));
    player->Play();
    double furthest = 0;
    for (int frame = 0; frame < 60; ++frame) {
      Settle();
      output.Play(static_cast<std::size_t>(kFrameFloats * speed));
      host.Step();
      furthest = std::max(furthest, std::abs(output.heardUpTo() - player->time()));
    }
    EXPECT_LE(furthest, DecodingClip::kSoundDrift + 2 * kFrame * speed);
    player->SetUrl("");
  }
}

TEST_F(FfmpegVideoSoundTest, AClipWithoutSoundPlaysItsPictureAndStreamsNothing) {
  Prepared(Clip(nullptr));
  player->Play();
  std::vector<HeardFrame> heard;
  Listen(45, heard);
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(PictureTime(), 45 * kFrame, 1.5 * kFrame);
  EXPECT_EQ(output.streaming(), 0);
}

TEST_F(FfmpegVideoSoundTest, ADroppedClipFallsSilentAtOnce) {
  Prepared(Clip(testing::ToneEachSecond));
  player->Play();
  std::vector<HeardFrame> heard;
  Listen(5, heard);
  ASSERT_EQ(output.streaming(), 1);
  player->SetUrl("");
  EXPECT_EQ(output.streaming(), 0);
}

}  // namespace
}  // namespace orvella
