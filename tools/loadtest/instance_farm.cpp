/*
 * Brings up content servers and nginx in the order their settings depend on each other. The front
 * port is fixed first because every instance's public URL carries it; the instances then start,
 * and their ports go into nginx's options before nginx itself is started.
 */
#include "tools/loadtest/instance_farm.h"

#include "platform/engine/temp_folder.h"
#include "server/lib/certificate.h"
#include "tools/loadtest/free_port.h"

namespace orvella::loadtest {

InstanceFarm::InstanceFarm(const InstanceFarmOptions& options) : certFolder_(std::make_unique<TempFolder>()) {
  const server::CertificateFiles cert = server::MakeSelfSignedCertificate(certFolder_->path());
  caFile_ = cert.caFile;
  // Held until nginx starts: an instance binding a port of its own could
  // otherwise be handed this one, and answer in nginx's place.
  ReservedLoopbackPort reserved;
  const int frontPort = reserved.port();

  NginxFrontOptions front{frontPort, options.siteTemplate, options.contentDir, {}, cert.certFile, cert.keyFile,
                          cert.caFile};
  for (int i = 0; i < options.instances; ++i) {
    server::ContentServerOptions o;
    o.contentDir = options.contentDir;
    o.database = options.database;
    o.publicUrl = "https://127.0.0.1:" + std::to_string(frontPort);
    o.statisticsKey = options.statisticsKey;
    o.pushAppId = options.pushAppId;
    o.pushKey = options.pushKey;
    o.adminKey = options.adminKey;
    o.certFile = cert.certFile;
    o.keyFile = cert.keyFile;
    auto instance = std::make_unique<server::ContentServer>(o);
    instance->Start();
    front.instancePorts.push_back(instance->port());
    instances_.push_back(std::move(instance));
  }
  // nginx cannot bind the port while it is still held here.
  reserved.Release();
  front_ = std::make_unique<NginxFront>(front);
}

// Members go in reverse order: nginx stops first, then the instances, and the certificate folder
// last.
InstanceFarm::~InstanceFarm() = default;

}  // namespace orvella::loadtest
