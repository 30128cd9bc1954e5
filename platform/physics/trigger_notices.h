#pragma once
// The trigger pass's notices: each object's receivers of contact notices, found once and kept
// while ComponentStateChanges() (platform/core/state_changes.h) stays where it was when they were
// found, so a step's notices do not walk and cast every component of both objects again. A
// component joining or leaving an object, or an object made, freed, activated or deactivated,
// moves that count; a kept list is then checked against its object's components (the same ones,
// by address and instance id, in the same order) on its next use and made again where they
// differ (a receiver's cast depends only on its class); the handles say whether
// each receiver is still there and its lifecycle is read at each notice, as for any notice.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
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

    // go's receivers in component order. The reference holds until the next call: whoever tells
    // them copies the list first (a notice may make the kept lists anew meanwhile).
    const List& Of(GameObject* go);

private:
    struct Kept {
        List list;
        std::uint64_t at = 0;  // ComponentStateChanges() when the list was last known good
        // The object's components the list was made from, with their instance ids.
        std::vector<std::pair<const Component*, int>> from;
    };
    static bool MadeFrom(const GameObject& go, const Kept& kept);
    // By object, each list good while ComponentStateChanges() stays where it was when it was made
    // (an object made or freed moves it, so an entry a freed object left is made anew before it is
    // read again); all dropped when a new object comes to a full table.
    std::unordered_map<const GameObject*, Kept> m_lists;
    // The entries last read, a slot by a multiplicative hash of the object's address (objects lie
    // a fixed size apart, so its low bits alone would crowd a few slots), in front of the table (its
    // nodes stay where they are until the table is dropped, which empties these too).
    struct Recent {
        const GameObject* go = nullptr;
        Kept* kept = nullptr;
    };
    static constexpr int kRecentBits = 6;
    static constexpr std::size_t kRecent = std::size_t{1} << kRecentBits;
    std::array<Recent, kRecent> m_recent{};
};

namespace physics_detail {

// PhysicsEvents::TriggerEnter, TriggerStay or TriggerExit for the colliders of the handles a and b
// (kept by the caller until it returns: the notices read them, not copies), each side's receivers
// from `takers` (without, found as PhysicsEvents finds them).
void TriggerNotice(PhysicsEvents::Phase phase, const Ref<Collider>& a, const Ref<Collider>& b,
                   TriggerNoticeTakers* takers);

}  // namespace physics_detail

}  // namespace engine
