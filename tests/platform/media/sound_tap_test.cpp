#include "platform/media/sound_tap.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvella {
namespace {

// Stereo frames numbered from `first`: left the number, right its negation.
std::vector<float> Frames(int first, int count) {
  std::vector<float> samples;
  for (int i = first; i < first + count; ++i) {
    const auto n = static_cast<float>(i);
    samples.insert(samples.end(), {n, -n});
  }
  return samples;
}

std::vector<float> Take(SoundTap& tap, std::size_t frames, std::size_t keep) {
  std::vector<float> out(frames * SoundTap::kChannels);
  out.resize(tap.Take(out, keep) * SoundTap::kChannels);
  return out;
}

TEST(SoundTap, FramesComeOutInTheOrderTheyWentInAcrossTheRingsEnd) {
  SoundTap tap(5);
  tap.Append(Frames(0, 3));
  EXPECT_EQ(Take(tap, 2, 10), Frames(0, 2));
  tap.Append(Frames(3, 4));  // wraps round the ring's end
  EXPECT_EQ(Take(tap, 10, 10), Frames(2, 5));
  EXPECT_TRUE(Take(tap, 10, 10).empty());
  // Room for half a frame takes none: left and right never part.
  std::vector<float> half(1);
  tap.Append(Frames(7, 1));
  EXPECT_EQ(tap.Take(half, 10), 0u);
}

TEST(SoundTap, WhatNobodyTakesMakesRoomForTheNewestAndOldSoundIsDroppedOnTaking) {
  SoundTap tap(4);
  tap.Append(Frames(0, 3));
  tap.Append(Frames(3, 3));  // two more than it holds: the two oldest go
  EXPECT_EQ(Take(tap, 10, 10), Frames(2, 4));
  tap.Append(Frames(0, 9));  // more at once than it holds: its newest stay
  EXPECT_EQ(Take(tap, 10, 10), Frames(5, 4));

  tap.Append(Frames(0, 4));
  // One frame is taken and one may wait: the two oldest are too old.
  EXPECT_EQ(Take(tap, 1, 1), Frames(2, 1));
  EXPECT_EQ(Take(tap, 10, 0), Frames(3, 1));
}

}  // namespace
}  // namespace orvella
