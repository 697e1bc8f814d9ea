/*
 * Encodes pictures and sound into one MP4 file. Pictures are converted to the encoder's colours
 * and sent one per frame slot, while sound waits in a queue until it fills an encoder frame; both
 * then go through Encode, which passes finished packets to the muxer. Two running counts, nextSlot
 * and soundQueued, say where the next picture and sound belong, and gaps are filled to keep them
 * in step with the given times. The encoders must be open before the header is written and flushed
 * before the trailer.
 */
#include "platform/media/ffmpeg/mp4_writer.h"

#include <algorithm>
#include <cmath>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include "platform/media/ffmpeg/av_error.h"

namespace orvella {

struct Mp4Writer::State {
  std::string file;
  AVFormatContext* out = nullptr;
  AVCodecContext* video = nullptr;
  AVCodecContext* audio = nullptr;
  AVStream* videoStream = nullptr;
  AVStream* audioStream = nullptr;
  AVFrame* picture = av_frame_alloc();  // the last picture, in the encoder's colours
  AVFrame* sound = av_frame_alloc();
  AVPacket* packet = av_packet_alloc();
  SwsContext* scaler = nullptr;
  std::int64_t nextSlot = 0;  // the frame slot the next picture goes into
  bool havePicture = false;
  std::vector<float> pendingSound;  // interleaved, less than one encoder frame
  std::int64_t soundEncoded = 0;    // sample frames handed to the encoder

  // Also cleans up after a constructor that threw halfway, as the free calls accept null. The file
  // is closed first because freeing the format context does not close it.
  ~State() {
    sws_freeContext(scaler);
    av_packet_free(&packet);
    av_frame_free(&sound);
    av_frame_free(&picture);
    avcodec_free_context(&audio);
    avcodec_free_context(&video);
    if (out) {
      avio_closep(&out->pb);
      avformat_free_context(out);
    }
  }

  void Check(int rc, const char* doing) const {
    // FFmpeg's calls report failure as a negative code; zero and above pass.
    if (rc < 0) throw Mp4WriteError(std::string(doing) + " " + file + ": " + AvErrorText(rc));
  }

  AVCodecContext* OpenEncoder(const AVCodec* codec, AVStream*& stream, const char* name) {
    if (!codec) throw Mp4WriteError(std::string("cannot encode ") + file + ": no " + name + " encoder");
    stream = avformat_new_stream(out, nullptr);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (!stream || !context) {
      // The context is not in State yet, so its destructor would not free it. The stream belongs
      // to `out`.
      avcodec_free_context(&context);
      throw Mp4WriteError("cannot encode " + file + ": out of memory");
    }
    // MP4 keeps the codec's setup data once in the file header instead of in the packets. The flag
    // has to be set before the encoder is opened.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return context;
  }

  void OpenVideo(const RecordingFormat& format, int threads) {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    video = OpenEncoder(codec, videoStream, "H.264");
    // Integer division drops the odd pixel: 1081 / 2 * 2 is 1080. A size of 1 becomes 0 and is
    // refused below.
    video->width = format.width / 2 * 2;
    video->height = format.height / 2 * 2;
    if (video->width <= 0 || video->height <= 0 || format.frameRate <= 0)
      throw Mp4WriteError("cannot encode " + file + ": no picture size or frame rate");
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame slot, so a slot number serves directly as a timestamp.
    video->time_base = AVRational{1, format.frameRate};
    video->framerate = AVRational{format.frameRate, 1};
    video->bit_rate = format.videoBitRate;
    // Key frames exactly on the interval: none added at scene changes.
    video->gop_size = video->keyint_min =
        std::max(1, static_cast<int>(std::lround(format.keyFrameInterval * format.frameRate)));
    video->thread_count = threads;
    // Fast enough to keep up on two cores; the fixed bit rate keeps the picture.
    av_opt_set(video->priv_data, "preset", "superfast", 0);
    av_opt_set(video->priv_data, "x264-params", "scenecut=0", 0);
    Check(avcodec_open2(video, codec, nullptr), "cannot encode");
    // Copied after opening, since opening is what fills in the setup data that the header needs.
    Check(avcodec_parameters_from_context(videoStream->codecpar, video), "cannot encode");
    videoStream->time_base = video->time_base;
    picture->format = video->pix_fmt;
    picture->width = video->width;
    picture->height = video->height;
    Check(av_frame_get_buffer(picture, 0), "cannot encode");
  }

  void OpenAudio(const RecordingFormat& format) {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    audio = OpenEncoder(codec, audioStream, "AAC");
    if (format.audioChannels <= 0) throw Mp4WriteError("cannot encode " + file + ": sound with no channels");
    // Planar floats, one array per channel, which is why EncodeSound takes the interleaved samples
    // apart.
    audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio->sample_rate = format.audioSampleRate;
    av_channel_layout_default(&audio->ch_layout, format.audioChannels);
    // The format's rate is per channel: 64000 with two channels gives 128000.
    audio->bit_rate = static_cast<std::int64_t>(format.audioBitRate) * format.audioChannels;
    audio->time_base = AVRational{1, format.audioSampleRate};
    Check(avcodec_open2(audio, codec, nullptr), "cannot encode");
    Check(avcodec_parameters_from_context(audioStream->codecpar, audio), "cannot encode");
    audioStream->time_base = audio->time_base;
    sound->format = audio->sample_fmt;
    sound->sample_rate = audio->sample_rate;
    Check(av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout), "cannot encode");
    // The encoder's frame size is known only once it is open, and it must be set here because it
    // decides how large a buffer the next call allocates.
    sound->nb_samples = audio->frame_size;
    Check(av_frame_get_buffer(sound, 0), "cannot encode");
  }

  // Hands `frame` (none: the end) to `codec` and writes what comes out.
  void Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame) {
    Check(avcodec_send_frame(codec, frame), "cannot encode");
    for (;;) {
      const int rc = avcodec_receive_packet(codec, packet);
      // Neither is a failure, though both are negative: the encoder wants more input, or it has
      // been flushed empty. So they are tested before Check.
      if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF) return;
      Check(rc, "cannot encode");
      if (codec == video) packet->duration = 1;  // one frame slot: the last frame's length is known too
      // The muxer may choose a finer time base when it writes the header: one tick of 1/30 would
      // become 512 ticks of 1/15360.
      av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
      packet->stream_index = stream->index;
      // Takes over the packet's data and leaves the packet blank for the next round; it may hold
      // packets back to put sound and picture in time order.
      Check(av_interleaved_write_frame(out, packet), "cannot write");
    }
  }

  void EncodePictureInSlot() {
    picture->pts = nextSlot++;
    Encode(video, videoStream, picture);
  }

  int channels() const { return audio->ch_layout.nb_channels; }

  // Encodes `count` sample frames (at most one encoder frame) from the front
  // of pendingSound.
  void EncodeSound(int count) {
    // Restores the full size first, because a new buffer made by the next call is sized by this
    // field and must hold a whole encoder frame.
    sound->nb_samples = audio->frame_size;
    Check(av_frame_make_writable(sound), "cannot encode");
    sound->nb_samples = count;
    const int n = channels();
    for (int c = 0; c < n; ++c) {
      auto* plane = reinterpret_cast<float*>(sound->data[c]);
      // With two channels, sample 3 of channel 1 comes from index 3 * 2 + 1 = 7.
      for (int i = 0; i < count; ++i) plane[i] = pendingSound[static_cast<std::size_t>(i) * n + c];
    }
    pendingSound.erase(pendingSound.begin(), pendingSound.begin() + static_cast<std::ptrdiff_t>(count) * n);
    // Timestamps count sample frames, matching the time base of one over the sample rate.
    sound->pts = soundEncoded;
    soundEncoded += count;
    Encode(audio, audioStream, sound);
  }

  // Where the sound received so far ends, in sample frames, silence included: 1024 encoded and 600
  // stereo floats pending make 1324. Needs an open audio encoder.
  std::int64_t soundQueued() const { return soundEncoded + static_cast<std::int64_t>(pendingSound.size()) / channels(); }

  void QueueSound(std::span<const float> samples) {
    pendingSound.insert(pendingSound.end(), samples.begin(), samples.end());
    const int frameSize = audio->frame_size;
    while (pendingSound.size() >= static_cast<std::size_t>(frameSize) * channels()) EncodeSound(frameSize);
  }
};

Mp4Writer::Mp4Writer(const std::filesystem::path& file, const RecordingFormat& format, int threads)
    : state_(std::make_unique<State>()) {
  QuietFfmpegLog();
  State& s = *state_;
  s.file = file.string();
  if (!s.picture || !s.sound || !s.packet) throw Mp4WriteError("cannot encode " + s.file + ": out of memory");
  s.Check(avformat_alloc_output_context2(&s.out, nullptr, "mp4", s.file.c_str()), "cannot write");
  s.OpenVideo(format, threads);
  if (format.audioSampleRate > 0) s.OpenAudio(format);
  s.Check(avio_open(&s.out->pb, s.file.c_str(), AVIO_FLAG_WRITE), "cannot write");
  s.Check(avformat_write_header(s.out, nullptr), "cannot write");
}

Mp4Writer::~Mp4Writer() = default;

void Mp4Writer::AddFrame(const Picture& picture, double seconds) {
  State& s = *state_;
  // The nearest slot: at 30 frames a second, 0.5 s is slot 15, and 0.51 s rounds to 15 too, so the
  // second picture is dropped.
  const std::int64_t slot = std::llround(seconds * s.video->framerate.num);
  if (s.havePicture && slot < s.nextSlot) return;
  if (picture.width <= 0 || picture.height <= 0 ||
      picture.rgba.size() < static_cast<std::size_t>(picture.width) * picture.height * 4)
    return;  // nothing to show: the last picture goes on
  while (s.havePicture && s.nextSlot < slot) s.EncodePictureInSlot();
  // The skipped slots were filled just above, while `picture` still held the old image that they
  // repeat. The scaler is reused as long as the sizes stay the same.
  s.scaler = sws_getCachedContext(s.scaler, picture.width, picture.height, AV_PIX_FMT_RGBA, s.video->width,
                                  s.video->height, s.video->pix_fmt, SWS_FAST_BILINEAR, nullptr, nullptr, nullptr);
  if (!s.scaler) throw Mp4WriteError("cannot encode " + s.file + ": cannot scale the picture");
  // The encoder may still hold a reference to the last picture's buffers; writing into them would
  // change a frame already sent.
  s.Check(av_frame_make_writable(s.picture), "cannot encode");
  const std::uint8_t* rows[4] = {picture.rgba.data(), nullptr, nullptr, nullptr};
  const int strides[4] = {picture.width * 4, 0, 0, 0};
  sws_scale(s.scaler, rows, strides, 0, picture.height, s.picture->data, s.picture->linesize);
  while (s.nextSlot < slot) s.EncodePictureInSlot();  // the first picture shows from the start
  s.havePicture = true;
  s.EncodePictureInSlot();
}

void Mp4Writer::AddSound(std::span<const float> samples, double seconds) {
  State& s = *state_;
  if (!s.audio) return;
  const auto channels = static_cast<std::size_t>(s.channels());
  const std::int64_t at = std::llround(seconds * s.audio->sample_rate);
  const std::int64_t queued = s.soundQueued();
  // At 48000 Hz with 4800 sample frames queued, sound for 0.2 s belongs at 9600, so 4800 frames of
  // silence go in first.
  if (at > queued) s.QueueSound(std::vector<float>(static_cast<std::size_t>(at - queued) * channels, 0.f));
  // Counted in floats: new stereo sound at 4000 with 4800 queued loses its first 1600 values.
  // After a gap this is zero.
  const auto overlap = static_cast<std::size_t>(std::max<std::int64_t>(queued - at, 0)) * channels;
  if (overlap >= samples.size()) return;
  // Cuts off an incomplete last sample frame, which would shift the channels of all later sound.
  s.QueueSound(samples.subspan(overlap, (samples.size() - overlap) / channels * channels));
}

void Mp4Writer::Finish() {
  State& s = *state_;
  if (!s.havePicture) throw Mp4WriteError("cannot encode " + s.file + ": no picture was recorded");
  if (s.audio) {
    // The picture's end in sample frames: 45 slots at 30 a second are 72000 at 48000 Hz.
    const std::int64_t end = av_rescale_q(s.nextSlot, s.video->time_base, s.audio->time_base);
    if (end > s.soundQueued())
      s.QueueSound(std::vector<float>(static_cast<std::size_t>(end - s.soundQueued()) * s.channels(), 0.f));
    // Less than a full encoder frame is left here, and only the last frame may be short, so this
    // has to come just before the flush.
    if (!s.pendingSound.empty()) s.EncodeSound(static_cast<int>(s.pendingSound.size() / s.channels()));
    s.Encode(s.audio, s.audioStream, nullptr);
  }
  s.Encode(s.video, s.videoStream, nullptr);
  s.Check(av_write_trailer(s.out), "cannot write");
  // Closing here rather than in the destructor lets a failed last write be reported; it also
  // clears the pointer, so the destructor has nothing left to close.
  s.Check(avio_closep(&s.out->pb), "cannot write");
}

}  // namespace orvella
