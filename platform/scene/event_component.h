#pragma once
// The application framework's event component: handlers subscribed by event id, each subscribed
// once; an event fired now calls the handlers of its id in the order they subscribed. Handlers
// compare by identity (the same member function of the same object, or the same free function), so
// a subscriber can test whether it is subscribed already. Main thread only.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

// The object that fired an event (a framework component); compared, never called.
using EventSender = const void*;

class GameEventArgs {
public:
    virtual ~GameEventArgs() = default;
    virtual int Id() const = 0;
};

class EventHandler {
public:
    using Function = void (*)(EventSender sender, const GameEventArgs& e);

    EventHandler() = default;
    EventHandler(Function fn) : m_call(fn ? &CallFree : nullptr) { Store(fn); }
    // A member function of obj; obj must unsubscribe before it goes.
    template <class T>
    EventHandler(T* obj, void (T::*fn)(EventSender, const GameEventArgs&)) {
        if (!obj || !fn) return;
        m_target = obj;
        m_call = &CallMember<T>;
        Store(fn);
    }

    explicit operator bool() const { return m_call != nullptr; }
    void operator()(EventSender sender, const GameEventArgs& e) const { m_call(*this, sender, e); }

    friend bool operator==(const EventHandler& a, const EventHandler& b) {
        return a.m_call == b.m_call && a.m_target == b.m_target &&
               std::memcmp(a.m_fn, b.m_fn, sizeof a.m_fn) == 0;
    }

private:
    using Call = void (*)(const EventHandler&, EventSender, const GameEventArgs&);

    template <class F>
    void Store(F fn) {
        static_assert(sizeof(F) <= sizeof(m_fn), "function pointer does not fit");
        std::memcpy(m_fn, &fn, sizeof fn);
    }
    static void CallFree(const EventHandler& h, EventSender sender, const GameEventArgs& e) {
        Function fn;
        std::memcpy(&fn, h.m_fn, sizeof fn);
        fn(sender, e);
    }
    template <class T>
    static void CallMember(const EventHandler& h, EventSender sender, const GameEventArgs& e) {
        void (T::*fn)(EventSender, const GameEventArgs&);
        std::memcpy(&fn, h.m_fn, sizeof fn);
        (static_cast<T*>(h.m_target)->*fn)(sender, e);
    }

    Call m_call = nullptr;
    void* m_target = nullptr;
    alignas(std::max_align_t) unsigned char m_fn[2 * sizeof(void*)] = {};
};

class EventComponent {
public:
    // Whether handler is subscribed to id.
    bool Check(int id, const EventHandler& handler) const;
    // False (and nothing changes) for an empty handler or one subscribed to id already.
    bool Subscribe(int id, const EventHandler& handler);
    // False when handler was not subscribed to id.
    bool Unsubscribe(int id, const EventHandler& handler);
    int Count(int id) const;
    // Calls the handlers of e.Id() that are subscribed when it starts and still are when their turn
    // comes; one that throws is logged and the others still run.
    void FireNow(EventSender sender, const GameEventArgs& e);

private:
    struct Entry {
        EventHandler handler;
        bool removed = false;
    };
    std::unordered_map<int, std::vector<std::shared_ptr<Entry>>> m_handlers;
};

}  // namespace engine
