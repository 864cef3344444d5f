#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpTransport.h"

namespace Engine {

/// One HTTP request in flight. Nothing here waits: `Poll` does the work that is ready and returns,
/// so the frame loop calls it once a frame. Only http and https are spoken, redirects included, and
/// TLS peers are always checked against the system's certificates and the host name (on the
/// desktop those are read in the background when the first transfer is made; until they are, Poll
/// sends nothing). The platform's transport moves the bytes; what they mean is decided here, the
/// same on every platform:
///
/// | outcome                                  | Failed() | Error()              | Body()            |
/// |------------------------------------------|----------|----------------------|-------------------|
/// | an answer, any HTTP status (500 too)     | false    | empty                | the body          |
/// | unreachable, refused, timed out, broken  | true     | the transfer's text  | what came         |
/// | not an http or https address             | true     | names the address    | empty, none sent  |
/// | body over `maxResponseBytes`             | true     | names the limit      | the limit's worth |
class HttpTransfer final : private HttpReceiver {
public:
    /// Makes the transport for a request (tests give a fake one).
    using TransportOpener = std::function<std::unique_ptr<HttpTransport>(HttpReceiver&)>;

    /// Starts the transfer on the platform's transport; the first Poll sends it.
    HttpTransfer(const HttpRequest& request, const HttpSettings& settings);
    HttpTransfer(const HttpRequest& request, const HttpSettings& settings, const TransportOpener& open);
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
    bool Receive(std::string_view piece) override;
    void End(const HttpEnding& ending) override;

    size_t _maxBody;
    bool _tooLarge = false;
    bool _done = false;
    long _status = 0;
    std::string _body;
    std::string _error;
    /// Last, so it goes first: nothing it might still say reaches a half-destroyed transfer.
    std::unique_ptr<HttpTransport> _transport;
};

}  // namespace Engine
