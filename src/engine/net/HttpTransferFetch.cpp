// The browser's transport: the page's own HTTP client through emscripten_fetch (libcurl does not
// build there). The browser follows redirects and checks TLS peers itself; a cross-origin server
// must allow the signing headers (CORS), as browsers require of any page.
#include <emscripten/fetch.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/net/HttpTransport.h"

namespace Engine {

namespace {

/// Percent-encoding of everything but the unreserved characters, as libcurl's escape does.
std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += c;
        } else {
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", byte);
            out += code;
        }
    }
    return out;
}

class FetchTransport final : public HttpTransport {
public:
    FetchTransport(const HttpRequest& request, const HttpSettings& settings, HttpReceiver& receiver);
    ~FetchTransport() override;
    FetchTransport(const FetchTransport&) = delete;
    FetchTransport& operator=(const FetchTransport&) = delete;

    /// The browser moves the transfer on between frames; its callbacks tell the receiver.
    void Poll() override {}

private:
    static void Finished(emscripten_fetch_t* fetch);

    HttpReceiver& _receiver;
    emscripten_fetch_t* _fetch = nullptr;
    std::string _form;                      // the browser copies the body when the request is sent
    std::vector<std::string> _headerTexts;  // kept while the fetch starts
    bool _closing = false;
};

FetchTransport::FetchTransport(const HttpRequest& request, const HttpSettings& settings,
                               HttpReceiver& receiver)
    : _receiver(receiver) {
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    bool post = request.GetMethod() == HttpRequest::Method::Post;
    std::strcpy(attributes.requestMethod, post ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    // The page's client has one time-out for the whole transfer.
    attributes.timeoutMSecs = static_cast<unsigned long>(HttpSettings::Milliseconds(settings.timeoutSeconds));
    attributes.userData = this;

    for (const HttpRequest::Header& header : request.Headers()) {
        _headerTexts.push_back(header.name);
        _headerTexts.push_back(header.value);
    }
    if (post) {
        for (const HttpRequest::FormField& field : request.Form()) {
            if (!_form.empty())
                _form += '&';
            _form += Escape(field.name) + '=' + Escape(field.value);
        }
        _headerTexts.push_back("Content-Type");
        _headerTexts.push_back("application/x-www-form-urlencoded");
        attributes.requestData = _form.data();
        attributes.requestDataSize = _form.size();
    }
    std::vector<const char*> headers;
    for (const std::string& text : _headerTexts)
        headers.push_back(text.c_str());
    headers.push_back(nullptr);
    attributes.requestHeaders = headers.data();
    attributes.onsuccess = &FetchTransport::Finished;
    attributes.onerror = &FetchTransport::Finished;
    _fetch = emscripten_fetch(&attributes, request.Url().c_str());
    if (!_fetch)
        throw std::runtime_error("The browser could not start a request");
}

FetchTransport::~FetchTransport() {
    // Closing a fetch in flight aborts it (and calls its error callback once, at once).
    _closing = true;
    if (_fetch)
        emscripten_fetch_close(_fetch);
}

void FetchTransport::Finished(emscripten_fetch_t* fetch) {
    auto* self = static_cast<FetchTransport*>(fetch->userData);
    if (self->_closing)
        return;
    // The whole body arrives at once; the receiver keeps what the limit allows.
    if (fetch->data && fetch->numBytes > 0)
        self->_receiver.Receive(std::string_view(fetch->data, static_cast<size_t>(fetch->numBytes)));
    HttpEnding ending;
    ending.status = fetch->status;
    // Any HTTP status is an answer; none (0) is a network failure or a time-out.
    if (fetch->status == 0)
        ending.error = fetch->statusText;
    self->_receiver.End(ending);
}
}  // namespace

std::unique_ptr<HttpTransport> OpenHttpTransport(const HttpRequest& request, const HttpSettings& settings,
                                                 HttpReceiver& receiver) {
    return std::make_unique<FetchTransport>(request, settings, receiver);
}

}  // namespace Engine
