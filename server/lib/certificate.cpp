/*
 * Makes a P-256 authority key and certificate, then a server key and a certificate signed by that
 * authority, and writes three PEM files. OpenSSL failures go through Fail, which throws
 * std::runtime_error, while the unique_ptr owners release keys, certificates and files during
 * unwinding. The authority's private key is not written out, so once the call returns nothing more
 * can be signed under that authority.
 */
#include "server/lib/certificate.h"

#include <openssl/bn.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orvella::server {
namespace {

struct KeyFree { void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); } };
struct CertFree { void operator()(X509* c) const { X509_free(c); } };
struct FileClose { void operator()(FILE* f) const { std::fclose(f); } };
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;
using File = std::unique_ptr<FILE, FileClose>;

[[noreturn]] void Fail(const std::string& what) {
  std::string message = "certificate: " + what;
  // Takes the earliest queued OpenSSL error for the message. The queue is cleared afterwards so
  // that a later failure does not quote a stale entry.
  if (unsigned long code = ERR_get_error()) {
    char text[256];
    ERR_error_string_n(code, text, sizeof text);
    message += " (" + std::string(text) + ")";
  }
  ERR_clear_error();
  throw std::runtime_error(message);
}

// Fits OpenSSL calls that return exactly 1 on success; 0 and negative results both count as
// failure.
void Check(int ok, const char* what) {
  if (ok != 1) Fail(what);
}

Key MakeKey() {
  Key key(EVP_EC_gen("P-256"));
  if (!key) Fail("cannot make a key");
  return key;
}

void SetRandomSerial(X509* cert) {
  unsigned char bytes[16];
  Check(RAND_bytes(bytes, sizeof bytes), "cannot draw a serial number");
  bytes[0] &= 0x7f;  // keep the serial positive
  BIGNUM* serial = BN_bin2bn(bytes, sizeof bytes, nullptr);
  if (!serial) Fail("cannot make a serial number");
  // This pointer belongs to the certificate: the number is written into it in place, and it must
  // not be freed here.
  ASN1_INTEGER* field = X509_get_serialNumber(cert);
  const bool ok = BN_to_ASN1_INTEGER(serial, field) != nullptr;
  // Freed before the result is looked at, because Fail throws and this raw pointer has no owner.
  BN_free(serial);
  if (!ok) Fail("cannot set the serial number");
}

void AddExtension(X509* cert, X509V3_CTX* ctx, int nid, const char* value) {
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, ctx, nid, value);
  if (!ext) Fail(std::string("cannot make extension ") + OBJ_nid2sn(nid));
  // X509_add_ext stores a copy and -1 appends it, so ext is freed here whether or not the call
  // worked, before Check can throw.
  const int ok = X509_add_ext(cert, ext, -1);
  X509_EXTENSION_free(ext);
  Check(ok, "cannot add an extension");
}

// A certificate for subjectKey named commonName, signed by issuerKey under
// issuer (the certificate itself when issuer is null).
Cert MakeCert(EVP_PKEY* subjectKey, const char* commonName, EVP_PKEY* issuerKey, X509* issuer,
              bool authority) {
  Cert cert(X509_new());
  if (!cert) Fail("cannot allocate a certificate");
  // X.509 counts versions from zero: 2 means v3, the version that allows extensions.
  Check(X509_set_version(cert.get(), 2), "cannot set the version");
  SetRandomSerial(cert.get());
  // Start a day back so clocks a little behind still accept it.
  if (!X509_gmtime_adj(X509_getm_notBefore(cert.get()), -24L * 3600) ||
      !X509_gmtime_adj(X509_getm_notAfter(cert.get()), 825L * 24 * 3600))
    Fail("cannot set the validity");
  X509_NAME* name = X509_get_subject_name(cert.get());
  Check(X509_NAME_add_entry_by_txt(name, "O", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("Orvella"), -1, -1, 0),
        "cannot set the organisation");
  Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0),
        "cannot set the common name");
  // A self-signed certificate takes its issuer name from its own subject, so both name entries
  // must be in place before this point.
  X509* signer = issuer ? issuer : cert.get();
  Check(X509_set_issuer_name(cert.get(), X509_get_subject_name(signer)), "cannot set the issuer");
  Check(X509_set_pubkey(cert.get(), subjectKey), "cannot set the public key");

  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, signer, cert.get(), nullptr, nullptr, 0);
  // "hash" derives the identifier from the certificate's public key, so the key has to be set
  // first.
  AddExtension(cert.get(), &ctx, NID_subject_key_identifier, "hash");
  if (authority) {
    AddExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), &ctx, NID_key_usage, "critical,keyCertSign,cRLSign");
  } else {
    // Copies the issuer's subject key identifier, which the authority received when it was made;
    // "always" makes a missing one an error.
    AddExtension(cert.get(), &ctx, NID_authority_key_identifier, "keyid:always");
    AddExtension(cert.get(), &ctx, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(cert.get(), &ctx, NID_key_usage, "critical,digitalSignature,keyEncipherment");
    AddExtension(cert.get(), &ctx, NID_ext_key_usage, "serverAuth");
    // Clients match the host against these entries. The address needs its own IP entry, as a DNS
    // entry does not cover a connection to 127.0.0.1.
    AddExtension(cert.get(), &ctx, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
  }
  // Signing comes last because the signature covers everything set above. Success returns the
  // signature's size, not 1, so Check would not fit.
  if (X509_sign(cert.get(), issuerKey, EVP_sha256()) <= 0) Fail("cannot sign a certificate");
  return cert;
}

File OpenForWriting(const std::filesystem::path& path) {
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) Fail("cannot write " + path.string());
  return file;
}

void WriteCert(const std::filesystem::path& path, X509* cert) {
  File file = OpenForWriting(path);
  Check(PEM_write_X509(file.get(), cert), "cannot write the certificate");
}

void WriteKey(const std::filesystem::path& path, EVP_PKEY* key) {
  {
    // Create it empty first so the key never sits in a readable file.
    File file = OpenForWriting(path);
  }
  std::error_code ec;
  std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::replace, ec);
  if (ec) Fail("cannot restrict " + path.string() + ": " + ec.message());
  // Reopening truncates the file but keeps its mode, so the key goes into a file already limited
  // to its owner.
  File file = OpenForWriting(path);
  Check(PEM_write_PrivateKey(file.get(), key, nullptr, nullptr, 0, nullptr, nullptr),
        "cannot write the key");
}

}  // namespace

CertificateFiles MakeSelfSignedCertificate(const std::filesystem::path& dir) {
  std::error_code ec;
  // A folder that already exists is no error here, and existing PEM files of the same names are
  // overwritten below.
  std::filesystem::create_directories(dir, ec);
  if (ec) throw std::runtime_error("certificate: cannot create " + dir.string() + ": " + ec.message());

  Key caKey = MakeKey();
  // The null issuer makes this certificate its own signer, so it is signed with the key it
  // carries.
  Cert ca = MakeCert(caKey.get(), "Orvella test authority", caKey.get(), nullptr, true);
  Key serverKey = MakeKey();
  Cert server = MakeCert(serverKey.get(), "localhost", caKey.get(), ca.get(), false);

  CertificateFiles files{dir / "server-cert.pem", dir / "server-key.pem", dir / "ca-cert.pem"};
  WriteCert(files.caFile, ca.get());
  WriteCert(files.certFile, server.get());
  WriteKey(files.keyFile, serverKey.get());
  return files;
}

}  // namespace orvella::server
