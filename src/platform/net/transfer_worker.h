#pragma once
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/net/http_types.h"

namespace orvella {

struct FinishedTransfer {
  RequestId id = kNoRequest;
  HttpResponse response;
};

// Runs HTTP transfers on one background thread (libcurl multi interface).
// It never calls back: finished transfers wait in a list that the owner takes.
// Every member function may be called from any thread.
class TransferWorker {
 public:
  explicit TransferWorker(HttpSettings settings);
  ~TransferWorker();  // drops every unfinished transfer and joins the thread
  TransferWorker(const TransferWorker&) = delete;
  TransferWorker& operator=(const TransferWorker&) = delete;

  void Start(RequestId id, HttpRequest request);
  void Abort(RequestId id);  // no result will be listed for it
  std::vector<FinishedTransfer> TakeFinished();
  // Blocks until no transfer is queued or running, or the time is up.
  bool WaitUntilIdle(double maxSeconds);

 private:
  struct Queued {
    RequestId id;
    HttpRequest request;
  };
  struct Active;

  void Run();
  void Wake();

  const HttpSettings settings_;
  void* multi_ = nullptr;  // CURLM*, kept out of the header

  std::mutex mutex_;
  std::condition_variable idle_;
  std::deque<Queued> queued_;
  std::vector<RequestId> aborts_;
  std::vector<FinishedTransfer> finished_;
  size_t unfinished_ = 0;  // queued or running
  bool stopping_ = false;

  std::thread thread_;  // last: starts after everything above exists
};

}  // namespace orvella
