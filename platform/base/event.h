#pragma once
// A list of listeners that an engine component calls back (a button's click, an input field's
// edits). AddListener hands back an id that RemoveListener takes. Invoke calls the listeners in
// the order added, over a copy of the list: one added during the call runs from the next Invoke,
// one removed during the call is not called any more. A listener that throws is logged and the
// others still run. Listeners configured on a template (AddPersistentListener) are kept apart
// from those added at run time: they run first, a copy keeps them, and RemoveAllListeners leaves
// them. A listener is handed with its owner (engine::Owned, deferred.h) and skipped once the owner
// is gone. Main thread only.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/base/deferred.h"

namespace engine {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = Deferred<void(Args...)>;

    Event() = default;
    // A copy starts without listeners, as a copied component does: listeners added at run time
    // belong to the object they were added on (they usually capture it).
    Event(const Event& other) : m_persistent(CopyOf(other.m_persistent)) {}
    Event& operator=(const Event& other) {
        if (this != &other) {
            RemoveAllListeners();
            m_persistent = CopyOf(other.m_persistent);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    // A running Invoke (the owner destroyed from a listener) calls no further listeners.
    ~Event() {
        RemoveAllListeners();
        for (auto& entry : m_persistent)
            entry->removed = true;
    }
    // The listeners replaced are gone for a running Invoke too.
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            RemoveAllListeners();
            m_listeners = std::move(other.m_listeners);
            other.m_listeners.clear();
            m_persistent = std::move(other.m_persistent);
            other.m_persistent.clear();
            m_nextId = m_nextId > other.m_nextId ? m_nextId : other.m_nextId;
        }
        return *this;
    }

    // An empty listener is not added (0 is never an id).
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        const ListenerId id = m_nextId++;
        m_listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), false}));
        return id;
    }
    // A template's listener: not removed by RemoveListener or RemoveAllListeners.
    void AddPersistentListener(Listener listener) {
        if (listener) m_persistent.push_back(std::make_shared<Entry>(Entry{0, std::move(listener), false}));
    }
    int PersistentListenerCount() const { return static_cast<int>(m_persistent.size()); }
    // False when no listener has that id.
    bool RemoveListener(ListenerId id) {
        for (auto it = m_listeners.begin(); it != m_listeners.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                m_listeners.erase(it);
                return true;
            }
        }
        return false;
    }
    // The run-time listeners only.
    void RemoveAllListeners() {
        for (auto& entry : m_listeners)
            entry->removed = true;
        m_listeners.clear();
    }
    // The run-time listeners.
    int ListenerCount() const { return static_cast<int>(m_listeners.size()); }

    void Invoke(Args... args) const {
        auto snapshot = m_persistent;
        snapshot.insert(snapshot.end(), m_listeners.begin(), m_listeners.end());
        for (const auto& entry : snapshot) {
            if (entry->removed) continue;
            try {
                entry->listener(args...);
            } catch (...) {
                Debug::LogException(std::current_exception());
            }
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed;
    };
    // Entries of one's own: a removed flag is never shared between two events.
    static std::vector<std::shared_ptr<Entry>> CopyOf(const std::vector<std::shared_ptr<Entry>>& entries) {
        std::vector<std::shared_ptr<Entry>> copy;
        for (const auto& entry : entries)
            copy.push_back(std::make_shared<Entry>(Entry{0, entry->listener, false}));
        return copy;
    }

    std::vector<std::shared_ptr<Entry>> m_persistent;  // the template's
    std::vector<std::shared_ptr<Entry>> m_listeners;   // shared with a running Invoke's copy
    ListenerId m_nextId = 1;
};

}  // namespace engine
