#pragma once
// Listener list ordered by priority: positive priorities from highest to lowest (equal ones in the
// order they were last registered), then every entry of priority 0 or below in registration order.
// Callers walk a snapshot (GetActions), so a listener may register or remove others meanwhile.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "foundation/base/delegate.h"

namespace Rw::Logic {

template <class T>
class EventFunc {
public:
    static constexpr const char* Tag = "EventFunc";

    struct EventPriority {
        T act;
        std::int32_t priority = 0;
    };

    // Adds t, or moves it behind the entries of its new priority when that changed; the same
    // action with the same priority keeps its place.
    void Regist(const T& t, std::int32_t priority) {
        auto found = Find(t);
        EventPriority entry{t, priority};
        if (found != list.end()) {
            if (found->priority == priority) return;
            entry = std::move(*found);
            entry.priority = priority;
            list.erase(found);
        }
        if (priority > 0) {
            auto lower = std::find_if(list.begin(), list.end(),
                                      [priority](const EventPriority& e) { return e.priority < priority; });
            list.insert(lower, std::move(entry));
            return;
        }
        list.push_back(std::move(entry));
    }

    bool Remove(const T& t) {
        auto found = Find(t);
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    }

    std::vector<T> GetActions() const {
        std::vector<T> actions;
        actions.reserve(list.size());
        for (const EventPriority& e : list)
            actions.push_back(e.act);
        return actions;
    }

    // Calls `action` with each listener of a snapshot. A listener that throws is logged and the
    // next one still runs; the list itself is never left half-walked.
    void Invoke(const std::function<void(const T&)>& action) const {
        if (!action) return;
        const std::vector<T> actions = GetActions();
        for (const T& t : actions) {
            try {
                action(t);
            } catch (...) {
                Rw::ReportCallbackError(std::current_exception());
            }
        }
    }

    void Clear() { list.clear(); }

    std::vector<EventPriority> list;

private:
    typename std::vector<EventPriority>::iterator Find(const T& t) {
        return std::find_if(list.begin(), list.end(), [&t](const EventPriority& e) { return e.act == t; });
    }
};

}  // namespace Rw::Logic
