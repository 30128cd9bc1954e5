#pragma once
// The callbacks of a socket manager: replaced by the main thread, read by whichever thread raises
// them, so each read is a copy taken under the lock and called outside it.

#include <array>
#include <memory>
#include <mutex>

#include "net/socket/i_socket_manager.h"

class SocketCallbacks {
public:
    enum Slot { Sucess, Outtime, Closed, Fail, ReConnect, Count };

    SocketAction Get(Slot slot) const {
        std::lock_guard lock(m_lock);
        return m_actions[slot];
    }
    void Set(Slot slot, SocketAction action) {
        std::lock_guard lock(m_lock);
        m_actions[slot] = std::move(action);
    }
    // Raises the callback when set.
    void Raise(Slot slot) const {
        if (SocketAction action = Get(slot)) action();
    }
    // Shared, so a receive pass holds it without copying the function.
    std::shared_ptr<const NetFunction> Receive() const {
        std::lock_guard lock(m_lock);
        return m_receive;
    }
    void SetReceive(NetFunction receive) {
        auto shared = receive ? std::make_shared<const NetFunction>(std::move(receive)) : nullptr;
        std::lock_guard lock(m_lock);
        m_receive = std::move(shared);
    }

private:
    mutable std::mutex m_lock;
    std::array<SocketAction, Count> m_actions;
    std::shared_ptr<const NetFunction> m_receive;
};
