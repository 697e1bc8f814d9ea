/*
 * Gives each accepted connection to the worker pool; one the pool does not take runs at once on
 * the calling thread, as a refused connection.
 */
#include "server/lib/connection_queue.h"

#include <httplib.h>

#include "server/lib/connection_watch.h"
#include "server/lib/worker_pool.h"

namespace orvella::server {
namespace {

class ConnectionQueue final : public httplib::TaskQueue {
 public:
  ConnectionQueue(std::size_t maxConnections, ConnectionWatch& watch) : workers_(maxConnections), watch_(watch) {}

  void enqueue(std::function<void()> connection) override {
    if (!workers_.TryRun(connection)) watch_.RunRefused(connection);
  }

  void shutdown() override {
    // Cut first: a worker blocked reading from an idle peer could otherwise hold on until
    // requestTime runs out.
    watch_.CutWaiting();
    workers_.Shutdown();
  }

 private:
  WorkerPool workers_;
  ConnectionWatch& watch_;
};

}  // namespace

httplib::TaskQueue* NewConnectionQueue(std::size_t maxConnections, ConnectionWatch& watch) {
  return new ConnectionQueue(maxConnections, watch);
}

}  // namespace orvella::server
