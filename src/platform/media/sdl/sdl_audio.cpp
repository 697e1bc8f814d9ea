/*
 * Plays clips, streamed feeds and taps through one SDL output device. Start, Stream and Listen
 * each put a Playing entry into the shared State and return a Voice; dropping the Voice removes
 * the entry. SDL's audio thread calls State::Mix, which sums the entries under the mutex. Clips
 * are converted to the device's format on the main thread beforehand, so mixing them is plain
 * addition. Voices share ownership of State and may outlive the SdlAudio.
 */
#include "platform/media/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/bundle/wav_sound.h"
#include "platform/media/sound_feed.h"
#include "platform/media/sound_tap.h"

namespace orvella {
namespace {

// The format clips' sound feeds come in, so they mix as they are.
constexpr int kRate = SoundFeed::kRate;
constexpr int kChannels = SoundFeed::kChannels;

// Samples of a clip in the device's format: interleaved stereo floats.
using Samples = std::vector<float>;

// Empty when SDL cannot convert the format.
std::shared_ptr<const Samples> ToDeviceSamples(SDL_AudioFormat format, int channels, int rate, const Uint8* bytes,
                                               size_t length) {
  SDL_AudioCVT cvt;
  auto samples = std::make_shared<Samples>();
  if (channels < 1 || channels > 255 || length > static_cast<size_t>(INT32_MAX / 8)) return samples;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, kChannels, kRate) >= 0) {
    // SDL converts in place, so the buffer needs room for the largest size on the way, len_mult
    // times the input.
    std::vector<Uint8> buffer(length * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::copy_n(bytes, length, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
      // Without a conversion SDL_ConvertAudio is skipped and len_cvt has no result, so the input
      // length stands.
      const size_t converted = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
      samples->resize(converted / sizeof(float));
      std::copy_n(buffer.data(), samples->size() * sizeof(float), reinterpret_cast<Uint8*>(samples->data()));
    }
  }
  return samples;
}

// None when SDL cannot load the file; a loaded file that cannot be converted gives an empty list
// instead.
std::shared_ptr<const Samples> ReadWavFile(const std::filesystem::path& file) {
  SDL_AudioSpec spec;
  Uint8* bytes = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &bytes, &length)) return nullptr;
  auto samples = ToDeviceSamples(spec.format, spec.channels, spec.freq, bytes, length);
  SDL_FreeWAV(bytes);
  return samples;
}

std::shared_ptr<const Samples> WavSamples(const WavSound& wav) {
  // PCM WAV: unsigned bytes, else little-endian signed integers; SDL has no
  // 24-bit format, so those are widened to 32 bits.
  std::string widened;
  if (wav.bitsPerSample == 24) {
    widened.reserve(wav.samples.size() / 3 * 4);
    // The zero byte goes in front, lowest in little-endian order: 56 34 12 becomes 00 56 34 12, so
    // 0x123456 turns into 0x12345600 and keeps its share of full scale. An incomplete last sample
    // is dropped.
    for (size_t at = 0; at + 3 <= wav.samples.size(); at += 3) widened.append(1, '\0').append(wav.samples, at, 3);
  }
  const std::string& bytes = wav.bitsPerSample == 24 ? widened : wav.samples;
  const SDL_AudioFormat format = wav.bitsPerSample == 8                              ? AUDIO_U8
                                 : wav.bitsPerSample == 16                           ? AUDIO_S16LSB
                                 : wav.bitsPerSample == 24 || wav.bitsPerSample == 32 ? AUDIO_S32LSB
                                                                                      : 0;
  if (format == 0 || wav.sampleRate > static_cast<std::uint32_t>(INT32_MAX)) return std::make_shared<Samples>();
  return ToDeviceSamples(format, wav.channels, static_cast<int>(wav.sampleRate),
                         reinterpret_cast<const Uint8*>(bytes.data()), bytes.size());
}

}  // namespace

struct SdlAudio::State {
  std::filesystem::path folder;
  SDL_AudioDeviceID device = 0;
  std::map<std::string, std::shared_ptr<const Samples>> clips;  // misses kept as none (main thread)
  // A bundle's sounds, converted once while the bundle's clips hold them (main thread).
  std::vector<std::pair<std::weak_ptr<const WavSound>, std::shared_ptr<const Samples>>> wavs;

  struct Playing {
    const void* voice = nullptr;
    std::shared_ptr<const Samples> samples;  // none: silent
    size_t next = 0;                         // the next sample to mix
    std::shared_ptr<SoundFeed> feed;         // a streamed sound, instead of samples
    std::shared_ptr<SoundTap> tap;           // a listener: hears the mix, adds nothing
  };
  mutable std::mutex mutex;  // guards playing against the audio thread
  std::vector<Playing> playing;

  std::shared_ptr<const Samples> ClipSamples(const std::string& name) {
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    std::shared_ptr<const Samples> found;
    // A name is a file name in the folder, never a path out of it.
    if (!name.empty() && name.find('/') == std::string::npos && name != "." && name != "..") {
      // The exact name goes first; ".wav" is tried when that is missing or cannot be loaded, so
      // "rain" may find "rain.wav".
      for (const std::string& file : {name, name + ".wav"})
        if (!found && std::filesystem::is_regular_file(folder / file)) found = ReadWavFile(folder / file);
    }
    return clips[name] = found;
  }

  std::shared_ptr<const Samples> WavClipSamples(const std::shared_ptr<const WavSound>& wav) {
    // Expired entries go first; the match is then by object, not by content. Voices still playing
    // keep their samples through their own pointer.
    std::erase_if(wavs, [](const auto& known) { return known.first.expired(); });
    for (const auto& [known, samples] : wavs)
      if (known.lock() == wav) return samples;
    return wavs.emplace_back(wav, WavSamples(*wav)).second;
  }

  void Mix(float* out, size_t count) {
    std::fill_n(out, count, 0.0f);
    std::lock_guard lock(mutex);
    for (Playing& p : playing) {
      if (p.feed) p.feed->MixInto(out, count);
      if (!p.samples) continue;
      // The inner min stops the subtraction from wrapping when a start position lies past the end:
      // size 100 and next 140 leave 0. A finished clip stays in the list, silent, until its Voice
      // goes.
      const size_t n = std::min(count, p.samples->size() - std::min(p.next, p.samples->size()));
      for (size_t i = 0; i < n; ++i) out[i] += (*p.samples)[p.next + i];
      p.next += n;
    }
    // Clamped only after the whole sum, so voices may cancel out: 0.8 + 0.7 - 0.6 comes to 0.9,
    // not 0.4.
    for (size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    // A second pass, so that a tap hears the finished mix whatever its place in the list.
    for (Playing& p : playing)
      if (p.tap) p.tap->Append({out, count});
  }
};

class SdlAudio::Voice final : public AudioVoice {
 public:
  // The samples were loaded before this call, which keeps file reading outside the lock that the
  // audio thread needs.
  Voice(std::shared_ptr<State> state, State::Playing playing) : state_(std::move(state)) {
    playing.voice = this;
    std::lock_guard lock(state_->mutex);
    state_->playing.push_back(std::move(playing));
  }
  // Holding the lock means Mix is not running; after the erase it no longer reaches this voice's
  // samples, feed or tap.
  ~Voice() override {
    std::lock_guard lock(state_->mutex);
    std::erase_if(state_->playing, [this](const State::Playing& p) { return p.voice == this; });
  }

 private:
  std::shared_ptr<State> state_;
};

SdlAudio::SdlAudio(std::filesystem::path soundFolder) : state_(std::make_shared<State>()) {
  state_->folder = std::move(soundFolder);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    // No sound device or server: the dummy driver still takes the voices.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
      throw std::runtime_error(std::string("cannot start SDL audio: ") + SDL_GetError());
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  // A bare pointer: state_ keeps the State alive until the destructor has closed the device.
  want.userdata = state_.get();
  want.callback = [](void* userdata, Uint8* stream, int bytes) {
    static_cast<State*>(userdata)->Mix(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float));
  };
  // With 0 allowed changes SDL adapts to the hardware itself, so Mix can count on floats at kRate
  // and kChannels.
  state_->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (!state_->device) {
    // SDL picks its driver at initialisation, so the subsystem is restarted for the hint to take
    // effect.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) state_->device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!state_->device) throw std::runtime_error(std::string("cannot open a sound output: ") + SDL_GetError());
  }
  SDL_PauseAudioDevice(state_->device, 0);
}

SdlAudio::~SdlAudio() {
  SDL_CloseAudioDevice(state_->device);  // the audio thread has stopped when this returns
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<AudioVoice> SdlAudio::Start(const AudioClip& clip, double position) {
  // Cut to whole frames before the channel factor, so the channels stay in place: with two
  // channels, 10.7 frames starts at sample 20. A negative position starts at 0.
  const size_t start = static_cast<size_t>(std::max(position, 0.0) * kRate) * kChannels;
  return std::make_unique<Voice>(
      state_, State::Playing{.samples = clip.wav ? state_->WavClipSamples(clip.wav) : state_->ClipSamples(clip.name),
                             .next = start});
}

std::unique_ptr<AudioVoice> SdlAudio::Stream(std::shared_ptr<SoundFeed> feed) {
  return std::make_unique<Voice>(state_, State::Playing{.feed = std::move(feed)});
}

std::unique_ptr<AudioVoice> SdlAudio::Listen(std::shared_ptr<SoundTap> tap) {
  return std::make_unique<Voice>(state_, State::Playing{.tap = std::move(tap)});
}

std::string SdlAudio::driver() const {
  const char* name = SDL_GetCurrentAudioDriver();
  return name ? name : "";
}

// Taps are left out; voices whose clip has ended or was not found still count.
int SdlAudio::voiceCount() const {
  std::lock_guard lock(state_->mutex);
  return static_cast<int>(std::ranges::count_if(state_->playing, [](const State::Playing& p) { return !p.tap; }));
}

}  // namespace orvella
