#pragma once
// A sunken trap: once a second (in its own time) it damages every unit standing in its trigger
// volume, by the base attack of the trap's monster row grown with the round. A unit is hit only
// while it is alive and still the unit on a collider that touches the volume: one recycled or
// reused inside the volume is dropped at the next hit, never hit in its new life. A unit with two
// colliders in the volume is listed, and hit, twice. Main thread only.

#include <cstdint>
#include <vector>

#include "battle/units/caster_ref.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_events.h"
#include "util/abs_com_mono.h"

class DamageManager;
class FakeCharacter;

class Sunkens : public AbsComMono, public engine::PhysicsReceiver {
public:
    // The monster row whose base attack the trap hits with.
    static constexpr std::int32_t kMonsterId = 300103;

    // One unit inside the volume, by the collider it entered with.
    struct Inside {
        LiveRef<FakeCharacter> unit;
        engine::Ref<engine::Collider> collider;
        ::DamageManager* damageManager = nullptr;
    };

    Sunkens();
    Sunkens(const Sunkens& other);
    ~Sunkens() override;

    // The hit for the current round; the list starts empty.
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    // The unit still stands in the volume as it entered: alive, with the same damage manager, on
    // a collider that can touch.
    static bool StillInside(const Inside& entry);

    std::vector<Inside> damageManagerList;
    float passTime = 0.0f;
    float att = 0.0f;
};
