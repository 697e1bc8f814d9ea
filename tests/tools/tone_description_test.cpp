/*
 * Checks the sounds that ToneWav makes from a JSON description of notes. The WAV text it returns
 * is read back with ReadWav, and single samples are compared with levels worked out from pitch,
 * volume and sample rate. Faulty descriptions must be refused with a message that names the sound
 * or the note at fault.
 */
#include "tools/pack/tone_description.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/bundle/wav_sound.h"
#include "tests/tools/description_refusals.h"

namespace orvella {
namespace {

// Samples of an 8-bit WAV are unsigned with silence at 128, so this gives a signed level from -128
// to 127.
int Level(const WavSound& sound, std::size_t at) { return static_cast<unsigned char>(sound.samples[at]) - 128; }

TEST(ToneDescription, NotesFollowEachOtherAsPluckedTonesAndRestsAreSilent) {
  // At 8000 samples a second the notes take 800, 400 and 800 samples: the rest covers 800 to 1199,
  // the last note starts at 1200, and 2000 samples last 0.25 s.
  const WavSound sound = ReadWav(ToneWav(R"({"sampleRate": 8000, "volume": 0.5, "notes": [
      {"hz": 400, "seconds": 0.1}, {"hz": 0, "seconds": 0.05}, {"hz": 800, "seconds": 0.1}]})"),
                                 "tone.wav");
  EXPECT_EQ(sound.sampleRate, 8000u);
  EXPECT_EQ(sound.channels, 1u);
  EXPECT_EQ(sound.bitsPerSample, 8u);
  EXPECT_DOUBLE_EQ(sound.seconds(), 0.25);

  EXPECT_EQ(Level(sound, 0), 0) << "a note starts at a zero crossing";
  // A 400 Hz wave takes 8000/400 = 20 samples, so its top is a quarter of that in, at sample 5.
  // Half of the highest level, 127, is 63.5, kept as 63.
  EXPECT_EQ(Level(sound, 5), 63) << "the top of the first 400 Hz wave, at half volume";
  int loudest = 0;
  for (std::size_t i = 0; i < 800; ++i) loudest = std::max(loudest, std::abs(Level(sound, i)));
  EXPECT_EQ(loudest, 63) << "half volume";
  EXPECT_LE(std::abs(Level(sound, 799)), 1) << "faded out by its end";
  for (std::size_t i = 800; i < 1200; ++i) ASSERT_EQ(Level(sound, i), 0) << "the rest, sample " << i;
  EXPECT_EQ(Level(sound, 1200), 0);
  EXPECT_GT(Level(sound, 1202), 0) << "the next note rises again";
}

TEST(ToneDescription, AnOddNumberOfSamplesKeepsTheFileWhole) {
  // 4000 x 0.00075 gives 3 samples, an odd count that needs one byte of padding. The volume may be
  // left out.
  const std::string wav = ToneWav(R"({"sampleRate": 4000, "notes": [{"hz": 100, "seconds": 0.00075}]})");
  EXPECT_EQ(wav.size() % 2, 0u) << "the data chunk is padded";
  EXPECT_EQ(ReadWav(wav, "odd.wav").samples.size(), 3u);
  // The size is stored with its low byte first, and 0x28 is 40. The length 4 is passed because the
  // text holds zero bytes, at which a plain literal would end.
  EXPECT_EQ(wav.substr(4, 4), std::string("\x28\x00\x00\x00", 4)) << "the RIFF size counts the padding: 36 + 3 + 1";
}

TEST(ToneDescription, AFaultIsRefusedWithItsPlace) {
  // The highest pitch is half the sample rate, so at 8000 the value 4001 is refused. Notes are
  // counted from 1 and their lengths add up: 6 s + 5 s passes 10 s in note 2.
  testing::ExpectEachRefused(ToneWav, {
      {R"({"notes": [{"hz": 440, "seconds": 1}]})", "sound: sampleRate is not a whole number from 4000 to 48000"},
      {R"({"sampleRate": 100, "notes": [{"hz": 40, "seconds": 1}]})", "sound: sampleRate is not a whole number"},
      {R"({"sampleRate": 8000, "volume": 2, "notes": [{"hz": 440, "seconds": 1}]})", "sound: volume is not a number from 0 to 1"},
      {R"({"sampleRate": 8000, "notes": []})", "sound: notes is not a list"},
      {R"({"sampleRate": 8000, "notes": [{"hz": 440, "seconds": 1}, {"hz": 4001, "seconds": 1}]})",
       "note 2: hz is not a number from 0 to 4000"},
      {R"({"sampleRate": 8000, "notes": [{"hz": 440}]})", "note 1: has no seconds"},
      {R"({"sampleRate": 8000, "notes": [{"hz": 440, "seconds": 6}, {"hz": 440, "seconds": 5}]})", "note 2: ends after 10 s"},
      {R"({"sampleRate": 8000, "notes": [{"hz": 440, "seconds": 1, "loud": true}]})", "note 1: unknown key \"loud\""},
  });
}

}  // namespace
}  // namespace orvella
