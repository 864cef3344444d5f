#pragma once

#include <future>
#include <memory>
#include <string>

namespace Engine {

/// The certificates TLS peers are checked against, read once per process on a thread of their own:
/// parsing the system's bundle of some hundred and fifty authorities takes tens of milliseconds,
/// which no frame may spend, and libcurl would otherwise parse it again for every transfer.
class CertificateAuthorities {
public:
    /// The authorities of `bundle`, a PEM file (empty: the system's, the one libcurl was built to
    /// use); the first call for a bundle starts reading it in the background.
    static std::shared_ptr<const CertificateAuthorities> For(const std::string& bundle);

    ~CertificateAuthorities();
    CertificateAuthorities(const CertificateAuthorities&) = delete;
    CertificateAuthorities& operator=(const CertificateAuthorities&) = delete;

    /// Whether the reading is over, without waiting for it.
    bool Ready() const;
    /// Makes a TLS context (an OpenSSL SSL_CTX) check peers against these authorities; false when
    /// there are none (the bundle could not be read). Only once Ready.
    bool InstallInto(void* sslContext) const;

private:
    explicit CertificateAuthorities(const std::string& bundle);

    struct Store;
    static std::shared_ptr<Store> Read(const std::string& file, const std::string& folder);

    std::shared_future<std::shared_ptr<Store>> _store;
};

}  // namespace Engine
