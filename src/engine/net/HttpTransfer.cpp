#include "engine/net/HttpTransfer.h"

#include <curl/curl.h>

#include <cmath>
#include <mutex>
#include <stdexcept>

namespace Engine {

namespace {
constexpr const char* kProtocols = "http,https";

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("The HTTP library could not start");
    });
}

CURLcode UseAuthorities(CURL*, void* sslContext, void* authorities) {
    return static_cast<const CertificateAuthorities*>(authorities)->InstallInto(sslContext)
               ? CURLE_OK
               : CURLE_SSL_CACERT_BADFILE;
}
}  // namespace

struct HttpTransfer::Transport {
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string form;  // libcurl reads the body from here while the transfer runs
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transport() {
        if (multi && easy)
            curl_multi_remove_handle(multi, easy);
        if (easy)
            curl_easy_cleanup(easy);
        if (multi)
            curl_multi_cleanup(multi);
        curl_slist_free_all(headers);
    }

    /// Sets an option and refuses to go on without it: the safety options must hold, not be hoped for.
    template <class T>
    void Set(CURLoption option, T value) {
        if (CURLcode code = curl_easy_setopt(easy, option, value); code != CURLE_OK)
            throw std::runtime_error(std::string("HTTP option refused: ") + curl_easy_strerror(code));
    }

    void AddHeader(const std::string& line) {
        curl_slist* grown = curl_slist_append(headers, line.c_str());
        if (!grown)
            throw std::bad_alloc();
        headers = grown;
    }

    std::string Escape(const std::string& text) {
        char* escaped = curl_easy_escape(easy, text.data(), static_cast<int>(text.size()));
        if (!escaped)
            throw std::bad_alloc();
        std::string result(escaped);
        curl_free(escaped);
        return result;
    }
};

HttpTransfer::HttpTransfer(const HttpRequest& request, const HttpSettings& settings)
    : _transport(std::make_unique<Transport>()),
      _authorities(CertificateAuthorities::For(settings.certificateAuthorities)),
      _maxBody(settings.maxResponseBytes) {
    InitCurlOnce();
    Transport& c = *_transport;
    c.multi = curl_multi_init();
    c.easy = curl_easy_init();
    if (!c.multi || !c.easy)
        throw std::runtime_error("The HTTP library could not make a transfer");

    c.Set(CURLOPT_URL, request.Url().c_str());
    c.Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    c.Set(CURLOPT_FOLLOWLOCATION, 1L);
    c.Set(CURLOPT_MAXREDIRS, 5L);
    c.Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    c.Set(CURLOPT_SSL_VERIFYPEER, 1L);
    c.Set(CURLOPT_SSL_VERIFYHOST, 2L);
    c.Set(CURLOPT_CONNECTTIMEOUT_MS, HttpSettings::Milliseconds(settings.connectTimeoutSeconds));
    c.Set(CURLOPT_TIMEOUT_MS, HttpSettings::Milliseconds(settings.timeoutSeconds));
    // The authorities come from the one store read in the background, never from libcurl's own
    // reading of the bundle inside a frame.
    c.Set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    c.Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    c.Set(CURLOPT_SSL_CTX_FUNCTION, &UseAuthorities);
    c.Set(CURLOPT_SSL_CTX_DATA, const_cast<void*>(static_cast<const void*>(_authorities.get())));
    c.Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxResponseBytes));
    c.Set(CURLOPT_NOSIGNAL, 1L);  // never a signal in the game's thread for name look-up time-outs
    c.Set(CURLOPT_ERRORBUFFER, c.errorText);
    c.Set(CURLOPT_WRITEFUNCTION, &HttpTransfer::Write);
    c.Set(CURLOPT_WRITEDATA, static_cast<void*>(this));

    for (const HttpRequest::Header& header : request.Headers())
        c.AddHeader(header.name + ": " + header.value);
    if (request.GetMethod() == HttpRequest::Method::Post) {
        for (const HttpRequest::FormField& field : request.Form()) {
            if (!c.form.empty())
                c.form += '&';
            c.form += c.Escape(field.name) + '=' + c.Escape(field.value);
        }
        c.Set(CURLOPT_POST, 1L);
        c.Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(c.form.size()));
        c.Set(CURLOPT_POSTFIELDS, c.form.c_str());
        // No "Expect: 100-continue" pause before larger bodies: servers seldom answer it.
        c.AddHeader("Expect:");
    }
    if (c.headers)
        c.Set(CURLOPT_HTTPHEADER, c.headers);
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::Poll() {
    if (_done)
        return true;
    if (!_sent) {
        if (!_authorities->Ready())
            return false;
        if (curl_multi_add_handle(_transport->multi, _transport->easy) != CURLM_OK) {
            _error = "The HTTP library could not start a transfer";
            _done = true;
            return true;
        }
        _sent = true;
    }
    int running = 0;
    if (CURLMcode code = curl_multi_perform(_transport->multi, &running); code != CURLM_OK) {
        _error = curl_multi_strerror(code);
        _done = true;
        return true;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_transport->multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == _transport->easy)
            Finish(message->data.result);
    return _done;
}

size_t HttpTransfer::Write(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    size_t bytes = size * count;
    if (transfer._body.size() + bytes > transfer._maxBody) {
        transfer._tooLarge = true;
        return 0;  // libcurl ends the transfer with a write error
    }
    transfer._body.append(data, bytes);
    return bytes;
}

void HttpTransfer::Finish(int result) {
    _done = true;
    auto code = static_cast<CURLcode>(result);
    curl_easy_getinfo(_transport->easy, CURLINFO_RESPONSE_CODE, &_status);
    if (code == CURLE_OK)
        return;
    if (_tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        _error = "The response body is larger than " + std::to_string(_maxBody) + " bytes";
    else if (_transport->errorText[0])
        _error = _transport->errorText;
    else
        _error = curl_easy_strerror(code);
}

}  // namespace Engine
