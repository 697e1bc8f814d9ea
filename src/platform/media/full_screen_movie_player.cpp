/*
 * Runs one full-screen movie at a time: Play gets it from the backend, takes the focus and pauses
 * the world, and End undoes this in reverse order. Holding movie_ is what counts as playing, even
 * for a movie that failed, so the per-frame check or Close is what ends it.
 */
#include "platform/media/full_screen_movie_player.h"

#include "platform/engine/world.h"
#include "platform/media/clip_path.h"

namespace orvella {

FullScreenMoviePlayer& FullScreenMoviePlayer::Of(World& world) {
  auto& player = world.ClassState<FullScreenMoviePlayer>();
  // True until the setup has succeeded, so the hook is added once. world_ is set after Require, so
  // if that throws, the next call tries again.
  if (!player.world_) {
    player.backend_ = &world.Require<VideoBackend>();  // fails here rather than at the first movie
    player.world_ = &world;
    world.AddFrameHook(FramePhase::Events, [&player] { player.EndWhenDue(); });
  }
  return player;
}

void FullScreenMoviePlayer::Play(const std::string& url, Color background, MovieControls controls,
                                 MovieScaling scaling) {
  if (playing()) return;
  const MovieStyle style{background, controls, scaling};
  Journal& journal = world_->journal();
  journal.Record(channel::kVideo, "fullscreen play " + url + " " + MovieStyleText(style));
  movie_ = backend_->PlayFullScreen(ClipPath(url), style);
  // A movie that cannot play is shown as an error and the player returns.
  if (const std::string error = movie_->error(); !error.empty())
    journal.Record(channel::kVideo, "fullscreen error " + error);
  startedAt_ = world_->time().unscaledTime;
  world_->SetFocus(false);
  world_->SetPaused(true);
}

void FullScreenMoviePlayer::Close() {
  if (playing()) End();
}

void FullScreenMoviePlayer::EndWhenDue() {
  if (playing() && movie_->Ended(world_->time().unscaledTime - startedAt_)) End();
}

void FullScreenMoviePlayer::End() {
  movie_.reset();
  world_->journal().Record(channel::kVideo, "fullscreen end");
  world_->SetPaused(false);
  world_->SetFocus(true);
}

}  // namespace orvella
