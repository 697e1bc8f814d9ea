#include "platform/engine/world.h"
#include "platform/media/full_screen_movie_player.h"
#include "presenters/video/cloud_reco_trackable_event_handler.h"

namespace orvella {

void CloudRecoTrackableEventHandler::PlayFullScreen(const std::string& url) { StartTask(FullScreenTask(url)); }

// The phone's player wants landscape; the camera view is portrait only.
Task CloudRecoTrackableEventHandler::FullScreenTask(std::string url) {
  Device& device = world().device();
  device.SetOrientation(ScreenOrientation::LandscapeLeft);
  co_await EndOfFrame{};
  co_await WaitSeconds{0.3};
  FullScreenMoviePlayer& movie = FullScreenMoviePlayer::Of(world());
  movie.Play(url, Color{0, 0, 0, 1}, MovieControls::Full, MovieScaling::Fill);
  // The phone's player holds the app until the movie ends.
  co_await movie.Finished();
  co_await EndOfFrame{};
  co_await EndOfFrame{};
  device.SetAutorotation(/*toPortrait=*/true, /*toPortraitUpsideDown=*/false, /*toLandscapeLeft=*/false,
                         /*toLandscapeRight=*/false);
  device.SetOrientation(ScreenOrientation::LandscapeLeft);
  co_await WaitSeconds{0.7};
  device.SetOrientation(ScreenOrientation::Portrait);
}

}  // namespace orvella
