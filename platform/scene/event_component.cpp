/*
 * Keeps a list of shared entries for each event id and calls them in order. Subscribe uses Check
 * to keep a handler from being listed twice. FireNow and Unsubscribe cooperate through the removed
 * flag, which both reach through the same shared entry.
 */
#include "platform/scene/event_component.h"

#include <algorithm>
#include <exception>

#include "platform/base/debug_log.h"

namespace engine {

bool EventComponent::Check(int id, const EventHandler& handler) const {
    auto it = m_handlers.find(id);
    if (it == m_handlers.end()) return false;
    return std::any_of(it->second.begin(), it->second.end(),
                       [&handler](const auto& entry) { return entry->handler == handler; });
}

bool EventComponent::Subscribe(int id, const EventHandler& handler) {
    if (!handler || Check(id, handler)) return false;
    m_handlers[id].push_back(std::make_shared<Entry>(Entry{handler, false}));
    return true;
}

bool EventComponent::Unsubscribe(int id, const EventHandler& handler) {
    auto it = m_handlers.find(id);
    if (it == m_handlers.end()) return false;
    auto& list = it->second;
    auto found = std::find_if(list.begin(), list.end(),
                              [&handler](const auto& entry) { return entry->handler == handler; });
    if (found == list.end()) return false;
    (*found)->removed = true;
    // Erasing alone would not stop a FireNow in progress, since its copy of the list still holds
    // this entry; the flag set above does.
    list.erase(found);
    return true;
}

int EventComponent::Count(int id) const {
    auto it = m_handlers.find(id);
    return it == m_handlers.end() ? 0 : static_cast<int>(it->second.size());
}

void EventComponent::FireNow(EventSender sender, const GameEventArgs& e) {
    auto it = m_handlers.find(e.Id());
    if (it == m_handlers.end()) return;
    // Copying the pointers keeps the entries alive and the loop valid. A handler subscribed during
    // the call waits for the next event.
    const auto snapshot = it->second;  // handlers may subscribe or unsubscribe meanwhile
    for (const auto& entry : snapshot) {
        if (entry->removed) continue;
        try {
            entry->handler(sender, e);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

}  // namespace engine
