// The desktop's transport: libcurl's multi interface, moved on by each Poll without waiting.
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <stdexcept>

#include "engine/net/CertificateAuthorities.h"
#include "engine/net/HttpTransport.h"

namespace Engine {

namespace {
constexpr const char* kProtocols = "http,https";

// If the start-up throws, call_once leaves the flag unset, so the next transfer tries again.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("The HTTP library could not start");
    });
}

// libcurl calls this from inside curl_multi_perform while it sets up a TLS connection. Poll has by
// then seen the authorities Ready, so InstallInto does not wait; any result but CURLE_OK fails the
// transfer.
CURLcode UseAuthorities(CURL*, void* sslContext, void* authorities) {
    return static_cast<const CertificateAuthorities*>(authorities)->InstallInto(sslContext)
               ? CURLE_OK
               : CURLE_SSL_CACERT_BADFILE;
}

// One transfer on a multi handle of its own. The constructor only sets options; the first Poll
// that finds the authorities ready adds the easy handle, and later ones move it on. libcurl keeps
// raw pointers to this object and its members, so it must stay at one address, hence no copying.
class CurlTransport final : public HttpTransport {
public:
    CurlTransport(const HttpRequest& request, const HttpSettings& settings, HttpReceiver& receiver);
    ~CurlTransport() override;
    CurlTransport(const CurlTransport&) = delete;
    CurlTransport& operator=(const CurlTransport&) = delete;

    void Poll() override;

private:
    static size_t Write(char* data, size_t size, size_t count, void* self);
    void Finish(CURLcode code);

    /// Sets an option and refuses to go on without it: the safety options must hold, not be hoped for.
    template <class T>
    void Set(CURLoption option, T value) {
        // The option call is variadic and converts nothing, so T must be exactly the type libcurl
        // expects: long (hence 1L), curl_off_t or a pointer.
        if (CURLcode code = curl_easy_setopt(_easy, option, value); code != CURLE_OK)
            throw std::runtime_error(std::string("HTTP option refused: ") + curl_easy_strerror(code));
    }
    void AddHeader(const std::string& line);
    std::string Escape(const std::string& text);

    HttpReceiver& _receiver;
    // Held for the whole transfer, because UseAuthorities gets only the raw pointer.
    std::shared_ptr<const CertificateAuthorities> _authorities;
    CURLM* _multi = nullptr;
    CURL* _easy = nullptr;
    curl_slist* _headers = nullptr;
    std::string _form;  // libcurl reads the body from here while the transfer runs
    char _errorText[CURL_ERROR_SIZE] = {};
    bool _sent = false;
    // Set just before the receiver's End is called, so the receiver hears of one ending at most
    // and later Polls do nothing.
    bool _ended = false;
};

CurlTransport::CurlTransport(const HttpRequest& request, const HttpSettings& settings, HttpReceiver& receiver)
    : _receiver(receiver), _authorities(CertificateAuthorities::For(settings.certificateAuthorities)) {
    InitCurlOnce();
    _multi = curl_multi_init();
    _easy = curl_easy_init();
    if (!_multi || !_easy)
        throw std::runtime_error("The HTTP library could not make a transfer");

    Set(CURLOPT_URL, request.Url().c_str());
    Set(CURLOPT_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_FOLLOWLOCATION, 1L);
    Set(CURLOPT_MAXREDIRS, 5L);
    // libcurl keeps a separate protocol list for redirects; without this line its own default
    // would apply to them.
    Set(CURLOPT_REDIR_PROTOCOLS_STR, kProtocols);
    Set(CURLOPT_SSL_VERIFYPEER, 1L);
    Set(CURLOPT_SSL_VERIFYHOST, 2L);
    Set(CURLOPT_CONNECTTIMEOUT_MS, HttpSettings::Milliseconds(settings.connectTimeoutSeconds));
    Set(CURLOPT_TIMEOUT_MS, HttpSettings::Milliseconds(settings.timeoutSeconds));
    // The authorities come from the one store read in the background, never from libcurl's own
    // reading of the bundle inside a frame.
    Set(CURLOPT_CAINFO, static_cast<const char*>(nullptr));
    Set(CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    Set(CURLOPT_SSL_CTX_FUNCTION, &UseAuthorities);
    Set(CURLOPT_SSL_CTX_DATA, const_cast<void*>(static_cast<const void*>(_authorities.get())));
    // Lets libcurl give up on an answer whose announced length is over the limit. Receive still
    // counts the bytes, as an answer need not announce its length.
    Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxResponseBytes));
    Set(CURLOPT_NOSIGNAL, 1L);  // never a signal in the game's thread for name look-up time-outs
    Set(CURLOPT_ERRORBUFFER, _errorText);
    Set(CURLOPT_WRITEFUNCTION, &CurlTransport::Write);
    Set(CURLOPT_WRITEDATA, static_cast<void*>(this));

    for (const HttpRequest::Header& header : request.Headers())
        AddHeader(header.name + ": " + header.value);
    if (request.GetMethod() == HttpRequest::Method::Post) {
        for (const HttpRequest::FormField& field : request.Form()) {
            if (!_form.empty())
                _form += '&';
            // Escaping each part keeps its own '&' and '=' apart from the separators: the fields a
            // = "x y" and b = "1&2" become "a=x%20y&b=1%262".
            _form += Escape(field.name) + '=' + Escape(field.value);
        }
        Set(CURLOPT_POST, 1L);
        Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_form.size()));
        // Unlike the URL, this string is not copied by libcurl, so the form must be complete here
        // and stay unchanged until the transfer is over.
        Set(CURLOPT_POSTFIELDS, _form.c_str());
        // No "Expect: 100-continue" pause before larger bodies: servers seldom answer it.
        AddHeader("Expect:");
    }
    // The list is passed without being copied, so it is set once all headers are in and freed only
    // after the easy handle.
    if (_headers)
        Set(CURLOPT_HTTPHEADER, _headers);
}

CurlTransport::~CurlTransport() {
    // The easy handle leaves the multi handle before either is cleaned up; if the transfer is
    // still running, this aborts it.
    if (_multi && _easy)
        curl_multi_remove_handle(_multi, _easy);
    if (_easy)
        curl_easy_cleanup(_easy);
    if (_multi)
        curl_multi_cleanup(_multi);
    curl_slist_free_all(_headers);
}

void CurlTransport::AddHeader(const std::string& line) {
    // The line is copied into the list, so callers may pass a temporary. On failure the result is
    // null and the old list remains valid, which is why it is not assigned straight to the member.
    curl_slist* grown = curl_slist_append(_headers, line.c_str());
    if (!grown)
        throw std::bad_alloc();
    _headers = grown;
}

std::string CurlTransport::Escape(const std::string& text) {
    char* escaped = curl_easy_escape(_easy, text.data(), static_cast<int>(text.size()));
    if (!escaped)
        throw std::bad_alloc();
    std::string result(escaped);
    curl_free(escaped);
    return result;
}

void CurlTransport::Poll() {
    if (_ended)
        return;
    if (!_sent) {
        // Nothing is waited for: the frame goes on and the next Poll asks again. The handle is not
        // yet added, so the transfer's time limits have not begun to run.
        if (!_authorities->Ready())
            return;
        if (curl_multi_add_handle(_multi, _easy) != CURLM_OK) {
            _ended = true;
            _receiver.End({0, "The HTTP library could not start a transfer"});
            return;
        }
        _sent = true;
    }
    int running = 0;
    // Calls Write for whatever has arrived, so the receiver may get several pieces during one
    // Poll. A failure here is the multi handle's own; a failed transfer is reported through the
    // messages read below.
    if (CURLMcode code = curl_multi_perform(_multi, &running); code != CURLM_OK) {
        _ended = true;
        _receiver.End({0, curl_multi_strerror(code)});
        return;
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &left))
        if (message->msg == CURLMSG_DONE && message->easy_handle == _easy)
            Finish(message->data.result);
}

size_t CurlTransport::Write(char* data, size_t size, size_t count, void* self) {
    size_t bytes = size * count;
    // Anything short of the whole piece makes libcurl end the transfer with a write error.
    return static_cast<CurlTransport*>(self)->_receiver.Receive(std::string_view(data, bytes)) ? bytes : 0;
}

void CurlTransport::Finish(CURLcode code) {
    _ended = true;
    HttpEnding ending;
    // The status is read even after an error, since an answer may have begun before the transfer
    // broke; it stays 0 when none came.
    curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &ending.status);
    if (code != CURLE_OK)
        ending.error = _errorText[0] ? std::string(_errorText) : std::string(curl_easy_strerror(code));
    // Here libcurl itself stopped at the size limit, perhaps before Receive saw any byte, so the
    // receiver has to be told why.
    ending.bodyOverLimit = code == CURLE_FILESIZE_EXCEEDED;
    _receiver.End(ending);
}
}  // namespace

std::unique_ptr<HttpTransport> OpenHttpTransport(const HttpRequest& request, const HttpSettings& settings,
                                                 HttpReceiver& receiver) {
    return std::make_unique<CurlTransport>(request, settings, receiver);
}

}  // namespace Engine
