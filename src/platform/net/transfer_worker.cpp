/*
 * Runs HTTP transfers on one background thread that drives a single curl multi handle. Start and
 * Abort leave work in queues under the mutex and wake the thread; Run takes the queues over,
 * performs the transfers and puts the results in finished_, where TakeFinished collects them. Each
 * transfer lives in an Active object that only the thread touches. unfinished_ counts a transfer
 * from Start until it has finished or been dropped, which is what WaitUntilIdle waits on.
 */
#include "platform/net/transfer_worker.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>

namespace orvella {
namespace {

constexpr int kPollMilliseconds = 1000;  // upper bound; Wake() cuts it short

// curl_global_init is meant to run once per process, however many workers are made.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

long Milliseconds(double seconds) { return static_cast<long>(seconds * 1000.0); }

// Called once per chunk, so it appends. libcurl fails the transfer if the returned count differs
// from what it passed in.
size_t AppendBody(char* data, size_t size, size_t count, void* target) {
  static_cast<std::string*>(target)->append(data, size * count);
  return size * count;
}

// Keeps the last status line: redirects and "100 Continue" come before the
// final answer.
size_t KeepStatusLine(char* data, size_t size, size_t count, void* target) {
  std::string_view line(data, size * count);
  if (line.starts_with("HTTP/")) {
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    *static_cast<std::string*>(target) = std::string(line);
  }
  return size * count;
}

TransportFailure FailureOf(CURLcode code) {
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST: return TransportFailure::HostNotFound;
    case CURLE_OPERATION_TIMEDOUT: return TransportFailure::TimedOut;
    default: return TransportFailure::Other;
  }
}

}  // namespace

// One transfer with its curl handle and buffers. curl keeps raw pointers to received, statusLine
// and error, so the object must stay at one address; Run therefore holds it through a unique_ptr.
struct TransferWorker::Active {
  RequestId id = kNoRequest;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string received;
  std::string statusLine;
  char error[CURL_ERROR_SIZE] = {};

  Active(RequestId requestId, const HttpRequest& request, const HttpSettings& settings)
      : id(requestId), easy(curl_easy_init()) {
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // Addresses come from downloaded metadata: never let one reach a local
    // file or another protocol. A redirect may only lead to https, so that a
    // request that carries a key never goes on in clear text.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    // Without this, libcurl may use signals for time-outs, which does not suit a process with
    // several threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);

    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings.caFile.empty()) {
      // The configured file is the whole trust, not an addition to the system's.
      curl_easy_setopt(easy, CURLOPT_CAINFO, settings.caFile.c_str());
      curl_easy_setopt(easy, CURLOPT_CAPATH, nullptr);
    }

    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(settings.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings.lowSpeedLimitBytes);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings.lowSpeedTimeSeconds));
    if (!request.download) curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(settings.totalTimeoutSeconds));

    if (request.method == "GET") {
      curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else {
      if (request.method == "POST") curl_easy_setopt(easy, CURLOPT_POST, 1L);
      else curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
      // A POST sets its body even when empty, or curl would ask a read callback for the data. The
      // size has to be set before COPYPOSTFIELDS, which copies that many bytes; otherwise the copy
      // would end at the first zero byte.
      if (request.method == "POST" || !request.body.empty()) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
      }
    }

    // In a curl header list "Name;" sends a header with an empty value, whereas "Name:" removes
    // the header. The "Expect:" entry below relies on the second form.
    for (const auto& [name, value] : request.headers)
      headers = curl_slist_append(headers, (value.empty() ? name + ";" : name + ": " + value).c_str());
    headers = curl_slist_append(headers, "Expect:");  // send bodies at once, no "100 Continue" round
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);

    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, KeepStatusLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &statusLine);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
  }

  ~Active() {
    // The handle goes first because it still refers to the header list.
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
  }

  // Turns curl's result into a response. It moves the buffers out, so it may run once per
  // transfer.
  FinishedTransfer Finish(CURLcode code) {
    FinishedTransfer done{id, {}};
    // CURLE_OK means a server answered, so a 404 lands here too, with its status and body.
    if (code == CURLE_OK) {
      done.response.hasResponse = true;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &done.response.status);
      done.response.statusLine = std::move(statusLine);
      done.response.body = std::move(received);
    } else if (long status = 0; code == CURLE_UNSUPPORTED_PROTOCOL &&
                                curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
                                status >= 300 && status < 400) {
      done.response.error = "redirect refused: only https addresses are followed";
      done.response.failure = TransportFailure::Other;
    } else {
      // curl's own message is the more detailed one, but the buffer can be empty; the general text
      // for the code then stands in.
      done.response.error = error[0] != '\0' ? error : curl_easy_strerror(code);
      done.response.failure = FailureOf(code);
    }
    return done;
  }
};

TransferWorker::TransferWorker(HttpSettings settings) : settings_(std::move(settings)) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  // Started last, since Run uses multi_ straight away.
  thread_ = std::thread([this] { Run(); });
}

// The order matters: the flag is set before the wake-up so that Run sees it, and the multi handle
// is freed only after the thread that uses it has ended. Transfers still running are dropped
// without a result.
TransferWorker::~TransferWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  Wake();
  thread_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void TransferWorker::Start(RequestId id, HttpRequest request) {
  {
    std::lock_guard lock(mutex_);
    queued_.push_back({id, std::move(request)});
    ++unfinished_;
  }
  Wake();
}

// Handles the stages a transfer can be in. A finished one just loses its result, as it was already
// counted off; a queued one is removed and counted off here; any other id is left to the thread. A
// transfer that completes before the thread reads the abort can still show up in TakeFinished, so
// the caller must ignore ids it has given up, as HttpClient::DeliverCompleted does.
void TransferWorker::Abort(RequestId id) {
  {
    std::lock_guard lock(mutex_);
    if (std::erase_if(finished_, [id](const FinishedTransfer& f) { return f.id == id; }) > 0) return;
    auto queued = std::find_if(queued_.begin(), queued_.end(), [id](const Queued& q) { return q.id == id; });
    if (queued != queued_.end()) {
      queued_.erase(queued);
      if (--unfinished_ == 0) idle_.notify_all();
      return;
    }
    aborts_.push_back(id);
  }
  Wake();
}

std::vector<FinishedTransfer> TransferWorker::TakeFinished() {
  std::lock_guard lock(mutex_);
  return std::exchange(finished_, {});
}

// Results not yet taken do not count as unfinished, so this can return true while finished_ is
// full.
bool TransferWorker::WaitUntilIdle(double maxSeconds) {
  std::unique_lock lock(mutex_);
  return idle_.wait_for(lock, std::chrono::duration<double>(maxSeconds), [this] { return unfinished_ == 0; });
}

// curl_multi_wakeup may be called from another thread. If no poll is waiting, the next one returns
// at once, so a wake-up between two polls is not lost.
void TransferWorker::Wake() { curl_multi_wakeup(static_cast<CURLM*>(multi_)); }

void TransferWorker::Run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Active>> active;
  while (true) {
    std::deque<Queued> starting;
    std::vector<RequestId> aborting;
    {
      // The queues are only swapped out under the lock, so Start and Abort do not wait for network
      // work.
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      starting.swap(queued_);
      aborting.swap(aborts_);
    }
    for (const Queued& q : starting) {
      auto transfer = std::make_unique<Active>(q.id, q.request, settings_);
      curl_multi_add_handle(multi, transfer->easy);
      // Keyed by the curl handle, because that is what a completion message carries.
      active.emplace(transfer->easy, std::move(transfer));
    }
    size_t dropped = 0;
    for (RequestId id : aborting) {
      auto it = std::find_if(active.begin(), active.end(), [id](const auto& a) { return a.second->id == id; });
      if (it == active.end()) continue;  // finished meanwhile
      curl_multi_remove_handle(multi, it->first);
      active.erase(it);
      ++dropped;
    }

    int running = 0;
    curl_multi_perform(multi, &running);
    std::vector<FinishedTransfer> done;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      auto it = active.find(message->easy_handle);
      // The result is read before the handle is removed, as removal invalidates the message.
      done.push_back(it->second->Finish(message->data.result));
      curl_multi_remove_handle(multi, it->first);
      active.erase(it);
    }
    if (!done.empty() || dropped > 0) {
      std::lock_guard lock(mutex_);
      // The count and the results change under one lock, so whoever sees zero also finds the
      // results in finished_. With 3 unfinished, 1 done and 1 dropped, 1 remains.
      unfinished_ -= done.size() + dropped;
      std::move(done.begin(), done.end(), std::back_inserter(finished_));
      if (unfinished_ == 0) idle_.notify_all();
    }
    // Sleeps until a socket is ready, curl has a timer due, Wake is called or the limit passes.
    curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
  }
  // Handles must leave the multi handle before the Active destructors clean them up, which happens
  // when active goes out of scope.
  for (const auto& entry : active) curl_multi_remove_handle(multi, entry.first);
}

}  // namespace orvella
