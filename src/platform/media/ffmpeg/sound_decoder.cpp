/*
 * Decodes a file's sound into blocks of interleaved floats, each stamped with its time from the
 * start of the picture. The constructor works out the tick length and the origin; DecodeNext uses
 * them to turn stream ticks into clip seconds, and Seek to go the other way. The resampler is
 * built from the first usable frame and dropped at each seek, so its settings come from the frames
 * that follow.
 */
#include "platform/media/ffmpeg/sound_decoder.h"

#include <algorithm>

extern "C" {
#include <libswresample/swresample.h>
}

#include "platform/media/ffmpeg/av_stream.h"
#include "platform/media/ffmpeg/clip_decoder.h"
#include "platform/media/sound_feed.h"

namespace orvella {

struct SoundDecoder::State {
  explicit State(const std::string& path) : sound(path, AVMEDIA_TYPE_AUDIO, "no sound in " + path) {}
  ~State() { swr_free(&resampler); }

  // Made for the first frame after an opening or a seek; false when the
  // frame's format converts to nothing.
  bool MakeResampler() {
    const AVFrame* frame = sound.frame;
    AVChannelLayout in{};
    // A frame may give only a channel count without saying which speakers they are; the usual
    // layout for that count is then assumed.
    if (frame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC || av_channel_layout_copy(&in, &frame->ch_layout) < 0)
      av_channel_layout_default(&in, frame->ch_layout.nb_channels);
    AVChannelLayout out{};
    av_channel_layout_default(&out, SoundFeed::kChannels);
    const int rc = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_FLT, SoundFeed::kRate, &in,
                                       static_cast<AVSampleFormat>(frame->format), frame->sample_rate, 0, nullptr);
    av_channel_layout_uninit(&in);
    av_channel_layout_uninit(&out);
    if (rc < 0 || swr_init(resampler) < 0) {
      swr_free(&resampler);
      return false;
    }
    return true;
  }

  AvStream sound;
  SwrContext* resampler = nullptr;
  double timeBase = 0;  // seconds per stream tick
  double origin = 0;    // seconds of the picture's start on the stream's time line
};

SoundDecoder::SoundDecoder(const std::string& path) : state_(std::make_unique<State>(path)) {
  State& s = *state_;
  AVFormatContext* format = s.sound.format;
  s.timeBase = AvSeconds(s.sound.stream()->time_base);
  if (s.timeBase <= 0) throw ClipReadError("no time base for the sound in " + path);
  // This demuxer reads the sound only.
  for (unsigned i = 0; i < format->nb_streams; ++i)
    if (static_cast<int>(i) != s.sound.index) format->streams[i]->discard = AVDISCARD_ALL;
  // Sound and picture may start at different times in the file, so times are measured from the
  // picture's start. Without a picture or a known start, the origin stays 0.
  if (const int picture = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0); picture >= 0) {
    const AVStream* video = format->streams[picture];
    if (video->start_time != AV_NOPTS_VALUE) s.origin = video->start_time * AvSeconds(video->time_base);
  }
}

SoundDecoder::~SoundDecoder() = default;

std::optional<SoundDecoder::Samples> SoundDecoder::DecodeNext() {
  State& s = *state_;
  for (;;) {
    const std::optional<std::int64_t> ticks = s.sound.DecodeNext();
    if (!ticks) return std::nullopt;
    const AVFrame* frame = s.sound.frame;
    if (frame->sample_rate <= 0) continue;  // no rate, no place in time
    if (!s.resampler && !s.MakeResampler()) return std::nullopt;  // a format nothing converts: silent from here
    // With ticks of 1/48000 s and an origin of 0.5, tick 96000 is 2.0 - 0.5 = 1.5 s.
    Samples samples{*ticks * s.timeBase - s.origin, {}};
    // An upper bound on what the conversion can give, so the buffer is made this large and cut to
    // the real count afterwards.
    const int room = swr_get_out_samples(s.resampler, frame->nb_samples);
    samples.values.resize(static_cast<std::size_t>(std::max(room, 0)) * SoundFeed::kChannels);
    auto* out = reinterpret_cast<std::uint8_t*>(samples.values.data());
    const int made = swr_convert(s.resampler, &out, room, const_cast<const std::uint8_t**>(frame->extended_data),
                                 frame->nb_samples);
    samples.values.resize(static_cast<std::size_t>(std::max(made, 0)) * SoundFeed::kChannels);
    return samples;
  }
}

void SoundDecoder::Seek(double seconds) {
  State& s = *state_;
  s.sound.Seek(static_cast<std::int64_t>((seconds + s.origin) / s.timeBase));
  swr_free(&s.resampler);  // what it holds belongs to the old place
}

}  // namespace orvella
