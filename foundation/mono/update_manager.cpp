/*
 * Keeps per-frame actions in one shared registry: an ordered list and, beside it, a record of
 * which actions each group added. After a change, the list's current actions are handed to
 * RwSingleMono, which runs them. The group record lets a whole group be removed in one call.
 */
#include "foundation/mono/update_manager.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "foundation/base/event_func.h"
#include "foundation/mono/rw_single_mono.h"

namespace Rw::Mono {

namespace {

struct Registry {
    Rw::Logic::EventFunc<UpdateManager::Action> list_update;
    std::unordered_map<const void*, std::vector<UpdateManager::Action>> dic_group;

    void Publish() const { RwSingleMono::RegistUpdate(list_update.GetActions()); }
};

Registry& State() {
    // Built on first use, so it is ready even for a caller that runs during static initialization.
    static Registry registry;
    return registry;
}

}  // namespace

void UpdateManager::Regist(const Action& action, int priority, const void* group) {
    RwSingleMono::CreateMono();
    Registry& state = State();
    if (group) state.dic_group[group].push_back(action);
    state.list_update.Regist(action, priority);
    state.Publish();
}

// Removing needs no host: it may run while the scene is being torn down.
void UpdateManager::Unregist(const Action& action, const void* group) {
    Registry& state = State();
    if (group) {
        if (auto it = state.dic_group.find(group); it != state.dic_group.end()) {
            auto& actions = it->second;
            if (auto a = std::find(actions.begin(), actions.end(), action); a != actions.end())
                actions.erase(a);
        }
    }
    // Depends on the list alone, so an action is removed even if `group` does not hold it.
    if (state.list_update.Remove(action)) state.Publish();
}

void UpdateManager::UnregistGroup(const void* group) {
    Registry& state = State();
    auto it = state.dic_group.find(group);
    if (it == state.dic_group.end()) return;
    // The loop reads the group's own vector, so the group is erased only afterwards; publishing
    // once covers all the removals.
    for (const auto& action : it->second)
        state.list_update.Remove(action);
    state.Publish();
    state.dic_group.erase(it);
}

}  // namespace Rw::Mono
