#pragma once

#include <cmath>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace Engine {

/// Limits that keep a dead or hostile server from holding a transfer, or memory, for ever.
struct HttpSettings {
    /// Seconds to reach the server (name lookup, connection, TLS handshake); the page's client has
    /// only the whole transfer's time-out.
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

/// How a transport's transfer ended.
struct HttpEnding {
    /// The HTTP status of the answer; 0 when none came.
    long status = 0;
    /// The transport's own text when it failed; empty when it completed.
    std::string error;
    /// The transport found the body over the limit before reading it (a declared length).
    bool bodyOverLimit = false;
};

/// What a transport tells as the answer comes in (HttpTransfer, which keeps the rules).
class HttpReceiver {
public:
    /// A piece of the body; false when the transfer must stop, which the transport then ends.
    virtual bool Receive(std::string_view piece) = 0;
    /// Once, when the transfer has ended, however it ended.
    virtual void End(const HttpEnding& ending) = 0;

protected:
    ~HttpReceiver() = default;
};

/// The platform's HTTP client moving one request's bytes; the rules of what they mean are
/// HttpTransfer's. Destroying a transport aborts its transfer without telling the receiver.
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    /// Moves the transfer on without waiting; a transport its platform moves between frames does nothing.
    virtual void Poll() = 0;
};

/// The platform's transport for an http or https `request`: libcurl on the desktop, the page's
/// fetch in the browser. It tells `receiver`, which outlives it.
std::unique_ptr<HttpTransport> OpenHttpTransport(const HttpRequest& request, const HttpSettings& settings,
                                                 HttpReceiver& receiver);

}  // namespace Engine
