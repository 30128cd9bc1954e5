#pragma once
// The component that attaches a root object's hooks. When it is created (or its object first
// activated) it runs the global creation listeners, looks its name up in the hook table, attaches
// every listed hook (now, or after the entry's delay on the hidden component) to the root or to
// the descendant the entry leads to, and removes itself.

#include <cstdint>
#include <string>

#include "foundation/base/delegate.h"
#include "foundation/base/event_func.h"
#include "foundation/hooks/rw_hook_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"

namespace Rw::Hook {

class RwPluginHookRoot : public engine::MonoBehaviour {
public:
    using GlobalAction = Delegate<void(engine::GameObject*)>;

    // Listeners told of every root being processed, with its object (priorities as EventFunc).
    static void RegistGlobalEvent(const GlobalAction& action, std::int32_t priority);
    static void RemoveGlobalEvent(const GlobalAction& action);
    static void ClearGlobalEvent();
    // False (nothing changes) when go's root component already goes by go's name; otherwise gets
    // or adds the root component (processing runs during the adding on an active object), names
    // it after go and answers true.
    static bool AttachRoot(engine::GameObject* go);

    // One entry: the child walk when both child_path and child_index are set, else the root
    // itself for an empty path, else the path walk.
    static void CheckAttach(const RwHookManager::AvirableDataOffset& entry, engine::GameObject* root);
    // Cuts names off the front of `path` up to the root's name, then finds the rest below the root.
    static void CheckAttachWithPath(const RwHookManager::AvirableData& data, engine::GameObject* root);
    // Follows child_index from the root (names checked against child_path), then the remaining
    // names of child_path by name.
    static void CheckWithChild(const RwHookManager::AvirableDataOffset& entry, engine::GameObject* root);

    void Awake() override;

    std::string go_name;  // the name the root looks itself up by (its object's name when empty)

    static Rw::Logic::EventFunc<GlobalAction> global_awake_evnt;
};

}  // namespace Rw::Hook
