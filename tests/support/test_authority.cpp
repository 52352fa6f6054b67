/*
 * Makes a throwaway authority and lets it issue server certificates as PEM files in a temporary
 * folder. A `Party` holds a key with its certificate, and is signed either by itself or by the
 * issuer it is given. Its constructors add their own extensions first and call `Certify` last,
 * which fills in the rest and signs. The issuing methods differ only in the issuer and the host
 * names.
 */
#include "tests/support/test_authority.h"

#include <stdexcept>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include "platform/random.h"

namespace keyfold {
namespace {

constexpr const char* kLoopbackNames = "IP:127.0.0.1,DNS:localhost";
constexpr long kSecondsPerDay = 86'400;

// The deleter is a function pointer, so each owner must be given the matching OpenSSL function
// when it is made.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

void Require(bool succeeded) {
    if (!succeeded)
        throw std::runtime_error("cannot make a test certificate");
}

Owned<BIO> CreateFile(const std::filesystem::path& file) {
    return {BIO_new_file(file.c_str(), "w"), BIO_free_all};
}

}  // namespace

/// A key and its certificate.
class TestAuthority::Party {
public:
    /// An authority, which vouches for itself.
    Party() {
        Extend(NID_basic_constraints, "critical,CA:TRUE", *this);
        Extend(NID_key_usage, "critical,keyCertSign", *this);
        Certify(*this);
    }

    /// A server.
    Party(const Party& issuer, const char* names) {
        Extend(NID_subject_alt_name, names, issuer);
        // Copies the issuer's subject key identifier, so the issuer must have been through
        // `Certify` already.
        Extend(NID_authority_key_identifier, "keyid", issuer);
        Certify(issuer);
    }

    void SaveCertificate(const std::filesystem::path& file) const {
        Require(PEM_write_bio_X509(CreateFile(file).get(), certificate_.get()) == 1);
    }

    [[nodiscard]] ServerIdentity Save(const std::filesystem::path& folder) const {
        // The random name keeps the files of several identities apart in one folder.
        ServerIdentity identity{.certificate = folder / (name_ + ".pem"), .key = folder / (name_ + ".key")};
        SaveCertificate(identity.certificate);
        // Without a cipher or a passphrase, the key is written unencrypted, so a server can load
        // it unattended.
        Require(PEM_write_bio_PrivateKey(CreateFile(identity.key).get(), key_.get(), nullptr, nullptr, 0,
                                         nullptr, nullptr) == 1);
        return identity;
    }

private:
    void Extend(int kind, const char* value, const Party& issuer) {
        X509V3_CTX context{};
        // Values such as "hash" and "keyid" are computed from the certificates in this context,
        // not from the text alone.
        X509V3_set_ctx(&context, issuer.certificate_.get(), certificate_.get(), nullptr, nullptr, 0);
        const Owned<X509_EXTENSION> extension(X509V3_EXT_conf_nid(nullptr, &context, kind, value),
                                              X509_EXTENSION_free);
        Require(extension && X509_add_ext(certificate_.get(), extension.get(), -1) == 1);
    }

    void Certify(const Party& issuer) {
        X509* const certificate = certificate_.get();
        X509_set_version(certificate, X509_VERSION_3);
        ASN1_INTEGER_set(X509_get_serialNumber(certificate), Random::Range(1, INT_MAX));
        // Valid from a day before now to a day after, so a clock that is a few hours off still
        // accepts it.
        X509_gmtime_adj(X509_getm_notBefore(certificate), -kSecondsPerDay);
        X509_gmtime_adj(X509_getm_notAfter(certificate), kSecondsPerDay);
        X509_NAME_add_entry_by_NID(X509_get_subject_name(certificate), NID_commonName, MBSTRING_ASC,
                                   AsBytes(name_).data(), static_cast<int>(name_.size()), -1, 0);
        // Must follow the subject name: an authority is its own issuer and copies here what was
        // just set.
        X509_set_issuer_name(certificate, X509_get_subject_name(issuer.certificate_.get()));
        X509_set_pubkey(certificate, key_.get());
        // Hashes the public key, which therefore has to be set first.
        Extend(NID_subject_key_identifier, "hash", issuer);
        // The signature covers all fields, so nothing may change after it. Success is the
        // signature's length, not 1.
        Require(X509_sign(certificate, issuer.key_.get(), EVP_sha256()) > 0);
    }

    std::string name_ = Random::Guid();
    Owned<EVP_PKEY> key_{EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"), EVP_PKEY_free};
    Owned<X509> certificate_{X509_new(), X509_free};
};

TestAuthority::TestAuthority() : root_(std::make_unique<Party>()) {
    root_->SaveCertificate(CaFile());
}

// Defined here because destroying `root_` needs the complete `Party`.
TestAuthority::~TestAuthority() = default;

ServerIdentity TestAuthority::Issue() const {
    return Party(*root_, kLoopbackNames).Save(folder_.Path());
}

ServerIdentity TestAuthority::IssueForWrongHost() const {
    // The trusted root signs it, so only the host name is wrong.
    return Party(*root_, "DNS:elsewhere.invalid").Save(folder_.Path());
}

ServerIdentity TestAuthority::IssueUntrusted() const {
    // The inner authority is new and its certificate is never saved. It lives until the end of
    // this statement, long enough to sign. The names are right, so only the trust is missing.
    return Party(Party(), kLoopbackNames).Save(folder_.Path());
}

}  // namespace keyfold
