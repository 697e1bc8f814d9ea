/*
 * Makes certificate files in a temporary folder and judges them with OpenSSL as a TLS client
 * would. ReadCert loads a PEM file, and Verifies builds a trust store holding a single authority
 * and checks the server certificate against it for one host. The tests cover host names, key file
 * permissions, independence of two runs and the error for a folder that cannot be made.
 */
#include "server/lib/certificate.h"

#include <gtest/gtest.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/engine/temp_folder.h"

namespace orvella::server {
namespace {

// Returns null when the file cannot be opened or parsed. Otherwise the caller owns the certificate
// and must release it with X509_free.
X509* ReadCert(const std::filesystem::path& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return nullptr;
  X509* cert = PEM_read_X509(file, nullptr, nullptr, nullptr);
  std::fclose(file);
  return cert;
}

// Verifies the server certificate against the authority alone, with the
// given host check applied the way a TLS client would.
bool Verifies(const CertificateFiles& files, const std::string& host, bool asIp) {
  X509* ca = ReadCert(files.caFile);
  X509* leaf = ReadCert(files.certFile);
  X509_STORE* store = X509_STORE_new();
  // The store takes its own reference, so ca still has to be freed below.
  X509_STORE_add_cert(store, ca);
  X509_STORE_CTX* ctx = X509_STORE_CTX_new();
  // No intermediate certificates are passed, so the leaf must be signed by the authority itself.
  X509_STORE_CTX_init(ctx, store, leaf, nullptr);
  X509_VERIFY_PARAM* param = X509_STORE_CTX_get0_param(ctx);
  X509_VERIFY_PARAM_set_purpose(param, X509_PURPOSE_SSL_SERVER);
  if (asIp)
    X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str());
  else
    X509_VERIFY_PARAM_set1_host(param, host.c_str(), 0);
  const bool ok = X509_verify_cert(ctx) == 1;
  // The context refers to the store and the leaf, so it goes first.
  X509_STORE_CTX_free(ctx);
  X509_STORE_free(store);
  X509_free(leaf);
  X509_free(ca);
  return ok;
}

TEST(Certificate, ServerCertificateChainsToTheAuthorityForLoopbackNamesOnly) {
  TempFolder dir;
  const CertificateFiles files = MakeSelfSignedCertificate(dir.path() / "certs");
  for (const auto& path : {files.certFile, files.keyFile, files.caFile})
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;

  EXPECT_TRUE(Verifies(files, "127.0.0.1", true));
  EXPECT_TRUE(Verifies(files, "localhost", false));
  EXPECT_FALSE(Verifies(files, "10.0.0.1", true));
  EXPECT_FALSE(Verifies(files, "example.org", false));
}

TEST(Certificate, KeyFileIsReadableByItsOwnerOnly) {
  TempFolder dir;
  const CertificateFiles files = MakeSelfSignedCertificate(dir.path());
  using std::filesystem::perms;
  const perms mode = std::filesystem::status(files.keyFile).permissions();
  // Masks out the owner's bits: mode 0600 leaves none, while 0640 would leave the group's read bit
  // and fail.
  EXPECT_EQ(mode & (perms::group_all | perms::others_all), perms::none);
}

TEST(Certificate, TwoCallsMakeDifferentAuthorities) {
  TempFolder dir;
  const CertificateFiles first = MakeSelfSignedCertificate(dir.path() / "a");
  const CertificateFiles second = MakeSelfSignedCertificate(dir.path() / "b");
  X509* a = ReadCert(first.caFile);
  X509* b = ReadCert(second.caFile);
  EXPECT_NE(X509_cmp(a, b), 0);
  X509_free(a);
  X509_free(b);
  // A server certificate from one run must not verify under the other's authority.
  EXPECT_FALSE(Verifies({first.certFile, first.keyFile, second.caFile}, "127.0.0.1", true));
}

TEST(Certificate, UnwritableFolderIsAClearError) {
  TempFolder dir;
  // A regular file where a parent folder is needed makes creation fail whatever the user's rights,
  // so the test also holds when run as root.
  const auto blocker = dir.path() / "file";
  std::FILE* f = std::fopen(blocker.c_str(), "w");
  std::fclose(f);
  try {
    MakeSelfSignedCertificate(blocker / "certs");
    FAIL() << "expected an error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("certificate"), std::string::npos) << error.what();
  }
}

}  // namespace
}  // namespace orvella::server
