#pragma once
#include <filesystem>

namespace orvella::server {

// PEM files of a freshly made test authority and a server certificate it signed.
struct CertificateFiles {
  std::filesystem::path certFile;  // server certificate for 127.0.0.1 and localhost
  std::filesystem::path keyFile;   // its private key (owner read/write only)
  std::filesystem::path caFile;    // the authority's certificate, for clients to trust
};

// Makes a self-signed authority and a server certificate valid for
// IP 127.0.0.1 and DNS localhost, and writes them into dir (created when
// missing). Throws std::runtime_error with a message on any failure.
CertificateFiles MakeSelfSignedCertificate(const std::filesystem::path& dir);

}  // namespace orvella::server
