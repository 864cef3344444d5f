#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/net/CertificateAuthorities.h"
#include "engine/net/HttpRequest.h"

namespace Engine {

/// Limits that keep a dead or hostile server from holding a transfer, or memory, for ever.
struct HttpSettings {
    /// Seconds to reach the server (name lookup, connection, TLS handshake).
    float connectTimeoutSeconds = 10;
    /// Seconds for the whole transfer, connection included.
    float timeoutSeconds = 30;
    /// A longer response body ends the transfer with an error.
    size_t maxResponseBytes = 1 << 20;
    /// The PEM file of the authorities TLS peers are checked against; empty: the system's.
    std::string certificateAuthorities;

    /// A time-out in whole milliseconds, at least 1: the transfer libraries read 0 as "no time-out",
    /// so a tiny one must not round down to it.
    static long Milliseconds(float seconds) {
        double milliseconds = std::round(static_cast<double>(seconds) * 1000.0);
        return !(milliseconds >= 1) ? 1 : milliseconds > 1e9 ? 1000000000L : static_cast<long>(milliseconds);
    }
};

/// One HTTP request in flight. Nothing here waits: `Poll` does the work that is ready and returns,
/// so the frame loop calls it once a frame. Only http and https are spoken, redirects included, and
/// TLS peers are always checked against the system's certificates and the host name. Those are read
/// in the background when the first transfer is made; until they are, Poll sends nothing.
///
/// | outcome                                  | Failed() | Error()              | Body()        |
/// |------------------------------------------|----------|----------------------|---------------|
/// | an answer, any HTTP status (500 too)     | false    | empty                | the body      |
/// | unreachable, refused, timed out, broken  | true     | the transfer's text  | what came     |
/// | body over `maxResponseBytes`             | true     | names the limit      | cut short     |
class HttpTransfer {
public:
    /// Starts the transfer; the first Poll sends it.
    HttpTransfer(const HttpRequest& request, const HttpSettings& settings);
    /// Aborts the transfer if it is still running.
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// Advances the transfer without waiting; true once it has completed.
    bool Poll();
    bool IsDone() const { return _done; }

    /// Whether it ended with a network error. An HTTP error status is an answer, not a failure.
    bool Failed() const { return !_error.empty(); }
    const std::string& Error() const { return _error; }
    /// The HTTP status of the answer (0 when none came).
    long Status() const { return _status; }
    const std::string& Body() const { return _body; }

private:
    struct Transport;  // the platform's HTTP client: libcurl on the desktop, fetch in the browser
    static size_t Write(char* data, size_t size, size_t count, void* self);
    void Finish(int result);

    std::unique_ptr<Transport> _transport;
    std::shared_ptr<const CertificateAuthorities> _authorities;
    bool _sent = false;
    size_t _maxBody;
    bool _tooLarge = false;
    bool _done = false;
    long _status = 0;
    std::string _body;
    std::string _error;
};

}  // namespace Engine
