// HttpTransfer in the browser: the page's own HTTP client through emscripten_fetch (libcurl does
// not build there). The browser follows redirects and checks TLS peers itself; a cross-origin
// server must allow the signing headers (CORS), as browsers require of any page.
#include <emscripten/fetch.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string_view>

#include "engine/device/WebAddress.h"
#include "engine/net/HttpTransfer.h"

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
}  // namespace

struct HttpTransfer::Transport {
    emscripten_fetch_t* fetch = nullptr;
    std::string form;                      // the browser copies the body when the request is sent
    std::vector<std::string> headerTexts;  // kept while the fetch starts
    bool closing = false;

    ~Transport() {
        // Closing a fetch in flight aborts it (and calls its error callback once, at once).
        closing = true;
        if (fetch)
            emscripten_fetch_close(fetch);
    }
};

HttpTransfer::HttpTransfer(const HttpRequest& request, const HttpSettings& settings)
    : _transport(std::make_unique<Transport>()), _maxBody(settings.maxResponseBytes) {
    if (!IsWebAddress(request.Url())) {
        _done = true;
        _error = "Only http and https addresses are requested: " + request.Url();
        return;
    }
    Transport& t = *_transport;
    emscripten_fetch_attr_t attributes;
    emscripten_fetch_attr_init(&attributes);
    bool post = request.GetMethod() == HttpRequest::Method::Post;
    std::strcpy(attributes.requestMethod, post ? "POST" : "GET");
    attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_REPLACE;
    // The page's client has one time-out for the whole transfer.
    attributes.timeoutMSecs = static_cast<unsigned long>(HttpSettings::Milliseconds(settings.timeoutSeconds));
    attributes.userData = this;

    for (const HttpRequest::Header& header : request.Headers()) {
        t.headerTexts.push_back(header.name);
        t.headerTexts.push_back(header.value);
    }
    if (post) {
        for (const HttpRequest::FormField& field : request.Form()) {
            if (!t.form.empty())
                t.form += '&';
            t.form += Escape(field.name) + '=' + Escape(field.value);
        }
        t.headerTexts.push_back("Content-Type");
        t.headerTexts.push_back("application/x-www-form-urlencoded");
        attributes.requestData = t.form.data();
        attributes.requestDataSize = t.form.size();
    }
    std::vector<const char*> headers;
    for (const std::string& text : t.headerTexts)
        headers.push_back(text.c_str());
    headers.push_back(nullptr);
    attributes.requestHeaders = headers.data();

    auto finished = [](emscripten_fetch_t* fetch) {
        auto* self = static_cast<HttpTransfer*>(fetch->userData);
        if (self->_transport->closing)
            return;
        self->Finish(fetch->status);
    };
    attributes.onsuccess = finished;
    attributes.onerror = finished;
    t.fetch = emscripten_fetch(&attributes, request.Url().c_str());
    if (!t.fetch)
        throw std::runtime_error("The browser could not start a request");
    _sent = true;  // fetch sends at once; the first Poll only reports
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::Poll() {
    // The browser moves the transfer on between frames; the callbacks have already said whether it ended.
    return _done;
}

size_t HttpTransfer::Write(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<HttpTransfer*>(self);
    size_t bytes = size * count;
    if (transfer._body.size() + bytes > transfer._maxBody) {
        transfer._tooLarge = true;
        bytes = transfer._maxBody - transfer._body.size();
    }
    transfer._body.append(data, bytes);
    return bytes;
}

void HttpTransfer::Finish(int status) {
    _done = true;
    emscripten_fetch_t* fetch = _transport->fetch;
    _status = status;
    // Any HTTP status is an answer; none (0) is a network failure or a time-out.
    if (fetch->data && fetch->numBytes > 0)
        Write(const_cast<char*>(fetch->data), 1, static_cast<size_t>(fetch->numBytes), this);
    if (_tooLarge)
        _error = "The response body is larger than " + std::to_string(_maxBody) + " bytes";
    else if (status == 0)
        _error = fetch->statusText[0] ? std::string(fetch->statusText)
                                      : std::string("The request failed or timed out");
}

}  // namespace Engine
