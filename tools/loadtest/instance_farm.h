#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "server/lib/content_server.h"
#include "tools/loadtest/nginx_front.h"

namespace orvella {
class TempFolder;
}

namespace orvella::loadtest {

struct InstanceFarmOptions {
  std::string database;                // the one store every instance shares
  int instances = 1;
  std::filesystem::path contentDir;
  std::filesystem::path siteTemplate;  // server/deploy/orvella-site.conf
  std::string statisticsKey, pushAppId, pushKey, adminKey;
};

// Content servers in this process on one store, each with the same settings
// and certificate, and nginx in front of them: the deployment in
// server/deploy/ on 127.0.0.1.
class InstanceFarm {
 public:
  explicit InstanceFarm(const InstanceFarmOptions& options);
  ~InstanceFarm();
  InstanceFarm(const InstanceFarm&) = delete;
  InstanceFarm& operator=(const InstanceFarm&) = delete;

  server::ContentServer& instance(std::size_t i) { return *instances_.at(i); }
  std::size_t size() const { return instances_.size(); }
  NginxFront& front() { return *front_; }
  // The authority behind nginx's and the instances' certificate.
  const std::filesystem::path& caFile() const { return caFile_; }

 private:
  std::unique_ptr<TempFolder> certFolder_;
  std::filesystem::path caFile_;
  std::vector<std::unique_ptr<server::ContentServer>> instances_;
  std::unique_ptr<NginxFront> front_;
};

}  // namespace orvella::loadtest
