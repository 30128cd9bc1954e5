/*
 * Runs the open connection as two independent chains on the I/O thread: Read restarts itself after
 * each message, and WriteNext after each completed write. An error in either ends the connection.
 */
#include "net/http/client_web_socket_detail.h"

namespace beast = boost::beast;
namespace asio = boost::asio;

void ClientWebSocket::Impl::Read() {
    ws->async_read(readBuffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) return self->EndConnection();
        const auto data = self->readBuffer.data();
        std::vector<std::uint8_t> bytes(static_cast<const std::uint8_t*>(data.data()),
                                        static_cast<const std::uint8_t*>(data.data()) + data.size());
        // async_read appends, so without this the next message would begin with the old one.
        self->readBuffer.consume(self->readBuffer.size());
        auto onMessage = self->events.onMessage;
        self->Raise([onMessage, bytes = std::move(bytes)]() mutable {
            if (onMessage) onMessage(std::move(bytes));
        });
        self->Read();
    });
}

void ClientWebSocket::Impl::WriteNext() {
    // Beast allows one write at a time, hence the writing flag. The front entry must stay queued
    // until completion because the buffer only refers to its bytes; adding to the back of a deque
    // does not move it.
    if (writing || !open || outgoing.empty()) return;
    writing = true;
    ws->async_write(asio::buffer(outgoing.front().first),
                    [self = shared_from_this()](beast::error_code ec, std::size_t) {
                        self->writing = false;
                        auto done = std::move(self->outgoing.front().second);
                        self->outgoing.pop_front();
                        if (ec) return self->EndConnection();
                        self->Raise(std::move(done));
                        self->WriteNext();
                    });
}

void ClientWebSocket::Impl::CloseNormally() {
    if (!open || ended) {
        // Setting ended first keeps the aborted attempt from raising onFail, so closing while
        // connecting raises no event.
        if (!ended && ws) {
            // Still connecting: the attempt just stops.
            ended = true;
            beast::error_code ignored;
            beast::get_lowest_layer(*ws).socket().close(ignored);
            resolver.cancel();
        }
        return;
    }
    ws->async_close(beast::websocket::close_code::normal,
                    [self = shared_from_this()](beast::error_code) { self->EndConnection(); });
}
