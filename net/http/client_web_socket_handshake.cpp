/*
 * Upgrades the connected stream to WebSocket within the time left, then starts the read loop and
 * the queued writes.
 */
#include "net/http/client_web_socket_detail.h"

namespace beast = boost::beast;

void ClientWebSocket::Impl::Handshake() {
    auto& lowest = beast::get_lowest_layer(*ws);
    lowest.expires_at(deadline);
    const std::string host = target.host + ":" + target.port;
    ws->async_handshake(host, target.target, [self = shared_from_this()](beast::error_code ec) {
        if (ec) return self->EndAttempt(ec);
        // Otherwise the connect deadline would later cut off the open connection.
        beast::get_lowest_layer(*self->ws).expires_never();
        self->ws->text(true);
        // WriteNext requires this flag, and onOpen is posted before Read can post a message.
        self->open = true;
        self->Raise(self->events.onOpen);
        self->Read();
        self->WriteNext();
    });
}
