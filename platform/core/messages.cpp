/*
 * Delivers a named message to the components of one object and finds an object by its tag. A send
 * works from a snapshot of Refs, so handlers may change the component list while it runs.
 */
#include "platform/core/messages.h"

#include <exception>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"

namespace engine {

int SendMessage(GameObject* go, std::string_view name) {
    if (!go || go->IsMarkedForDestroy()) return 0;
    // A component freed by an earlier handler reads null through its Ref and is skipped; one added
    // by a handler doesn't hear this message.
    std::vector<Ref<Component>> snapshot;
    snapshot.reserve(static_cast<std::size_t>(go->ComponentCount()));
    for (int i = 0, n = go->ComponentCount(); i < n; ++i)
        snapshot.emplace_back(go->GetComponentAt(i));
    int heard = 0;
    for (const Ref<Component>& ref : snapshot) {
        Component* component = ref.Get();
        if (!component) continue;
        auto* behaviour = dynamic_cast<MonoBehaviour*>(component);
        // Only behaviours have to be awake: a receiver that is some other kind of component passes
        // straight through.
        if (behaviour && (!behaviour->AwakeCalled() || behaviour->IsMarkedForDestroy())) continue;
        auto* receiver = dynamic_cast<IMessageReceiver*>(component);
        if (!receiver) continue;
        try {
            if (receiver->OnMessage(name)) ++heard;
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
    return heard;
}

GameObject* FindWithTag(std::string_view tag) {
    Player* player = Player::Current();
    if (!player) return nullptr;
    for (GameObject* go : player->GetScene().AllObjects())
        if (go && go->ActiveInHierarchy() && !go->IsMarkedForDestroy() && go->CompareTag(tag)) return go;
    return nullptr;
}

}  // namespace engine
