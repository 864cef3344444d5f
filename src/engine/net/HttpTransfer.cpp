/*
 * Turns what a transport reports into one outcome. Poll drives the transport, which calls back
 * into Receive for body pieces and End for the result; once done, later calls change nothing. A
 * refused address is done from the start and has no transport.
 */
#include "engine/net/HttpTransfer.h"

#include <algorithm>

#include "engine/device/WebAddress.h"

namespace Engine {

HttpTransfer::HttpTransfer(const HttpRequest& request, const HttpSettings& settings)
    : HttpTransfer(request, settings, [&](HttpReceiver& receiver) {
          return OpenHttpTransport(request, settings, receiver);
      }) {}

HttpTransfer::HttpTransfer(const HttpRequest& request, const HttpSettings& settings,
                           const TransportOpener& open)
    : _maxBody(settings.maxResponseBytes) {
    // Refused before any transport sees it, so no platform's client is trusted to refuse it.
    if (!IsWebAddress(request.Url())) {
        _done = true;
        _error = "Only http and https addresses are requested: " + request.Url();
        return;
    }
    _transport = open(*this);
}

HttpTransfer::~HttpTransfer() = default;

bool HttpTransfer::Poll() {
    if (!_done && _transport)
        _transport->Poll();
    return _done;
}

bool HttpTransfer::Receive(std::string_view piece) {
    if (_done || _tooLarge)
        return false;
    // The body never exceeds the limit, so this cannot wrap. With a limit of 10 and 8 bytes held,
    // a piece of 5 adds 2 and is refused; a piece of 2 fits.
    size_t room = _maxBody - _body.size();
    _body.append(piece.substr(0, std::min(room, piece.size())));
    _tooLarge = piece.size() > room;
    return !_tooLarge;
}

void HttpTransfer::End(const HttpEnding& ending) {
    if (_done)
        return;
    _done = true;
    _status = ending.status;
    // The limit is tested first because a refused piece also makes the transport report an error
    // of its own.
    if (_tooLarge || ending.bodyOverLimit)
        _error = "The response body is larger than " + std::to_string(_maxBody) + " bytes";
    else if (!ending.error.empty())
        _error = ending.error;
    else if (_status == 0)
        _error = "The request failed or timed out";
}

}  // namespace Engine
