#include "platform/net/http_client.h"

#include "platform/net/http_journal_text.h"
#include "platform/net/reserved_host.h"

#include <optional>

namespace orvella {

HttpClient::HttpClient(HttpSettings settings, Journal& journal, const Device& device)
    : journal_(journal), device_(device), worker_(std::move(settings)) {}

RequestId HttpClient::Send(HttpRequest request, Completion onDone) {
  RequestId id = ++lastId_;
  pending_.emplace(id, Pending{JournalRequestText(request), std::move(onDone)});
  if (device_.reachability == Reachability::None) {
    HttpResponse offline;
    offline.error = "offline";
    offline.failure = TransportFailure::Offline;
    failedAtOnce_.push_back({id, std::move(offline)});
  } else if (std::optional<std::string> host = ReservedInvalidHost(request.url)) {
    // Such a name never resolves: answer without asking a name server.
    HttpResponse unknown;
    unknown.error = "Could not resolve host: " + *host;
    unknown.failure = TransportFailure::HostNotFound;
    failedAtOnce_.push_back({id, std::move(unknown)});
  } else {
    worker_.Start(id, std::move(request));
  }
  return id;
}

void HttpClient::Cancel(RequestId id) {
  auto it = pending_.find(id);
  if (it == pending_.end()) return;
  journal_.Record("http", it->second.journalText + " -> cancelled");
  pending_.erase(it);
  worker_.Abort(id);
}

void HttpClient::DeliverCompleted() {
  std::vector<FinishedTransfer> finished = std::exchange(failedAtOnce_, {});
  for (FinishedTransfer& done : worker_.TakeFinished()) finished.push_back(std::move(done));
  for (const FinishedTransfer& done : finished) {
    // A callback earlier in this loop may have cancelled this one.
    auto it = pending_.find(done.id);
    if (it == pending_.end()) continue;
    Pending pending = std::move(it->second);
    pending_.erase(it);
    journal_.Record("http", pending.journalText + " -> " + JournalOutcomeText(done.response));
    if (pending.onDone) pending.onDone(done.response);
  }
}

}  // namespace orvella
