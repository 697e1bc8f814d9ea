/*
 * Opens a file with libavformat, copies the codec parameters of its video and audio streams into a
 * plain struct, then walks the packets once to count pictures and collect key frame times. A
 * caller looks at `opened` first: while it is false, the other fields still hold their defaults.
 */
#pragma once
// What FFmpeg reads back from an MP4 file, for the recorder's tests.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace orvella::testing {

struct Mp4Facts {
  bool opened = false;
  std::string videoCodec, audioCodec;  // empty without such a track
  int width = 0, height = 0;
  double frameRate = 0;      // frames per second, on average
  double videoSeconds = 0;   // the picture's length
  std::int64_t frames = 0;
  std::vector<double> keyFrameTimes;
  std::int64_t bitRate = 0;  // of the picture, as the file states it
  int sampleRate = 0, channels = 0;
  double audioSeconds = 0;
};

// Each stream counts in its own time base: 45000 ticks of 1/15000 are 3 seconds.
inline double Seconds(std::int64_t ticks, AVRational base) { return ticks * av_q2d(base); }

inline Mp4Facts ReadMp4(const std::filesystem::path& file) {
  Mp4Facts facts;
  AVFormatContext* format = nullptr;
  // A failed open frees the context itself, so this return has nothing to close.
  if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return facts;
  if (avformat_find_stream_info(format, nullptr) >= 0) {
    facts.opened = true;
    AVPacket* packet = av_packet_alloc();
    int video = -1;
    // A later stream of the same kind overwrites an earlier one, so the picture's facts and the
    // packets counted below belong to the same, last video stream.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      const AVStream* s = format->streams[i];
      const AVCodecParameters* p = s->codecpar;
      if (p->codec_type == AVMEDIA_TYPE_VIDEO) {
        video = static_cast<int>(i);
        facts.videoCodec = avcodec_get_name(p->codec_id);
        facts.width = p->width;
        facts.height = p->height;
        facts.frameRate = av_q2d(s->avg_frame_rate);
        facts.videoSeconds = Seconds(s->duration, s->time_base);
        facts.bitRate = p->bit_rate;
      } else if (p->codec_type == AVMEDIA_TYPE_AUDIO) {
        facts.audioCodec = avcodec_get_name(p->codec_id);
        facts.sampleRate = p->sample_rate;
        facts.channels = p->ch_layout.nb_channels;
        facts.audioSeconds = Seconds(s->duration, s->time_base);
      }
    }
    // The end of the file and a read error both end the loop, so `frames` counts what was readable
    // up to there.
    while (packet && av_read_frame(format, packet) >= 0) {
      if (packet->stream_index == video) {
        ++facts.frames;
        if (packet->flags & AV_PKT_FLAG_KEY)
          facts.keyFrameTimes.push_back(Seconds(packet->pts, format->streams[video]->time_base));
      }
      // Sound packets are released here too, before the next read reuses the packet.
      av_packet_unref(packet);
    }
    av_packet_free(&packet);
  }
  avformat_close_input(&format);
  return facts;
}

}  // namespace orvella::testing
