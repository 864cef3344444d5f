#include "engine/net/CertificateAuthorities.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <chrono>
#include <map>
#include <mutex>

namespace Engine {

struct CertificateAuthorities::Store {
    X509_STORE* store = X509_STORE_new();
    bool loaded = false;

    ~Store() { X509_STORE_free(store); }
};

std::shared_ptr<const CertificateAuthorities> CertificateAuthorities::For(const std::string& bundle) {
    static std::mutex guard;
    static std::map<std::string, std::shared_ptr<const CertificateAuthorities>> read;
    std::lock_guard lock(guard);
    auto& found = read[bundle];
    if (!found)
        found.reset(new CertificateAuthorities(bundle));
    return found;
}

CertificateAuthorities::CertificateAuthorities(const std::string& bundle) {
    // What libcurl itself would read, asked here rather than on the reading thread: its bundle, and
    // its folder of authorities looked up by hash (a file read when a peer names one).
    std::string file = bundle;
    std::string folder;
    if (bundle.empty()) {
        const curl_version_info_data* curl = curl_version_info(CURLVERSION_NOW);
        file = curl->cainfo ? curl->cainfo : "";
        folder = curl->capath ? curl->capath : "";
    }
    _store = std::async(std::launch::async, &CertificateAuthorities::Read, file, folder).share();
}

std::shared_ptr<CertificateAuthorities::Store> CertificateAuthorities::Read(const std::string& file,
                                                                            const std::string& folder) {
    auto read = std::make_shared<Store>();
    if (!read->store)
        return read;
    if (!file.empty())
        read->loaded = X509_STORE_load_file(read->store, file.c_str()) == 1;
    if (!folder.empty())
        read->loaded = X509_STORE_load_path(read->store, folder.c_str()) == 1 || read->loaded;
    if (file.empty() && folder.empty())
        read->loaded = X509_STORE_set_default_paths(read->store) == 1;
    return read;
}

CertificateAuthorities::~CertificateAuthorities() = default;

bool CertificateAuthorities::Ready() const {
    return _store.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool CertificateAuthorities::InstallInto(void* sslContext) const {
    const std::shared_ptr<Store>& read = _store.get();
    if (!read->loaded)
        return false;
    // Shared, not copied: each context holds a reference to the one store.
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(sslContext), read->store);
    return true;
}

}  // namespace Engine
