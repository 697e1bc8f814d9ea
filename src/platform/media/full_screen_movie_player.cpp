#include "platform/media/full_screen_movie_player.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/world.h"

namespace orvella {

namespace {

std::string ColorName(const Color& c) {
  if (c.r == 0 && c.g == 0 && c.b == 0) return "black";
  if (c.r == 1 && c.g == 1 && c.b == 1) return "white";
  auto byte = [](float v) { return static_cast<int>(std::lround(v * 255)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

}  // namespace

const char* MovieControlsName(MovieControls controls) {
  switch (controls) {
    case MovieControls::Full: return "full";
    case MovieControls::Minimal: return "minimal";
    case MovieControls::Hidden: return "hidden";
  }
  return "?";
}

const char* MovieScalingName(MovieScaling scaling) {
  switch (scaling) {
    case MovieScaling::Fill: return "fill";
    case MovieScaling::Fit: return "fit";
    case MovieScaling::Crop: return "crop";
  }
  return "?";
}

FullScreenMoviePlayer& FullScreenMoviePlayer::Of(World& world) {
  auto& player = world.ClassState<FullScreenMoviePlayer>();
  if (!player.world_) {
    player.world_ = &world;
    world.AddFrameHook(FramePhase::Events, [&player] { player.EndWhenDue(); });
  }
  return player;
}

void FullScreenMoviePlayer::Play(const std::string& url, Color background, MovieControls controls,
                                 MovieScaling scaling) {
  if (playing_) return;
  Journal& journal = world_->journal();
  journal.Record(channel::kVideo, "fullscreen play " + url + " bg=" + ColorName(background) +
                              " controls=" + MovieControlsName(controls) + " scaling=" + MovieScalingName(scaling));
  const std::string path = ClipPath(url);
  const auto clip = ReadClipInfo(path);
  // A missing file is shown as an error and the player returns at once.
  if (!clip) journal.Record(channel::kVideo, "fullscreen error file not found: " + path);
  length_ = clip ? clip->length : 0;
  startedAt_ = world_->time().unscaledTime;
  playing_ = true;
  world_->SetFocus(false);
  world_->SetPaused(true);
}

void FullScreenMoviePlayer::Close() {
  if (playing_) End();
}

void FullScreenMoviePlayer::EndWhenDue() {
  if (playing_ && world_->time().unscaledTime - startedAt_ >= length_ - 1e-9) End();
}

void FullScreenMoviePlayer::End() {
  playing_ = false;
  world_->journal().Record(channel::kVideo, "fullscreen end");
  world_->SetPaused(false);
  world_->SetFocus(true);
}

}  // namespace orvella
