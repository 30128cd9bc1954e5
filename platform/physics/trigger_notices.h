#pragma once
// The trigger pass's notices: each object's receivers of contact notices, found once and kept
// while ComponentStateChanges() (platform/core/state_changes.h) stays where it was when they were
// found, so a step's notices do not walk and cast every component of both objects again. A
// component joining or leaving an object, or an object made, freed, activated or deactivated,
// moves that count, and the kept lists are made again on their next use; the handles say whether
// each receiver is still there and its lifecycle is read at each notice, as for any notice.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/physics/physics_events.h"

namespace engine {

class Component;
class GameObject;
class MonoBehaviour;

// Made for the running player by the trigger pass's first notice.
class TriggerNoticeTakers : public PlayerService {
public:
    struct Taker {
        Ref<Component> component;
        MonoBehaviour* behaviour = nullptr;
        PhysicsReceiver* receiver = nullptr;
    };
    using List = std::shared_ptr<const std::vector<Taker>>;

    // go's receivers in component order (shared: a notice may make the kept lists anew meanwhile).
    List Of(GameObject* go);

private:
    std::unordered_map<const GameObject*, List> m_lists;
    std::uint64_t m_at = 0;  // ComponentStateChanges() when m_lists was begun
};

namespace physics_detail {

// PhysicsEvents::TriggerEnter, TriggerStay or TriggerExit, each side's receivers from `takers`
// (without, found as PhysicsEvents finds them).
void TriggerNotice(PhysicsEvents::Phase phase, Collider* a, Collider* b, TriggerNoticeTakers* takers);

}  // namespace physics_detail

}  // namespace engine
