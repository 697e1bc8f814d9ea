/*
 * Sends frames one at a time and turns each response into a reply or an error. Send records the
 * request and its time, which Due checks; the response or Cancel clears the request.
 */
#include "platform/ar/opencv/recognition_queries.h"

namespace orvella {

bool RecognitionQueries::Due(double seconds) const {
  // After a send at 10.0 s, 10.5 s is due; the 1e-9 absorbs rounding in the difference.
  return !underWay() && (!lastSent_ || seconds - *lastSent_ >= kSpacingSeconds - 1e-9);
}

void RecognitionQueries::Send(std::string jpeg, double seconds, Answer answer) {
  if (!Due(seconds)) return;
  // Counted from sending, and left alone by Cancel, so cancelling does not shorten the spacing.
  lastSent_ = seconds;
  HttpRequest request;
  request.method = "POST";
  request.url = url_;
  request.headers = {{"Content-Type", "image/jpeg"}, {"Authorization", "Bearer" + key_.Reveal()}};
  request.body = std::move(jpeg);
  underWay_ = http_.Send(std::move(request), [this, answer = std::move(answer)](const HttpResponse& response) {
    // Cleared before the answer runs, so the callback already sees no query under way.
    underWay_ = kNoRequest;
    QueryOutcome outcome;
    if (response.hasResponse && response.status == 200) outcome.reply = ReadQueryReply(response.body);
    // A 200 whose body is not understood fails too, and QueryFailure makes it ServiceNotAvailable.
    if (!outcome.reply.understood) outcome.error = QueryFailure(response);
    answer(outcome);
  });
}

void RecognitionQueries::Cancel() {
  if (!underWay()) return;
  http_.Cancel(underWay_);
  underWay_ = kNoRequest;
}

UpdateError QueryFailure(const HttpResponse& response) {
  if (!response.hasResponse) {
    if (response.failure == TransportFailure::Offline) return UpdateError::NoNetworkConnection;
    if (response.failure == TransportFailure::TimedOut) return UpdateError::RequestTimeout;
    return UpdateError::ServiceNotAvailable;
  }
  if (response.status == 401 || response.status == 403) return UpdateError::AuthorizationFailed;
  if (response.status == 400 || response.status == 413) return UpdateError::BadFrameQuality;
  return UpdateError::ServiceNotAvailable;
}

}  // namespace orvella
