#pragma once
// A zone of the battle scene that puts its buff on every unit that enters it, and ends the buff's
// lasting effect on a unit that leaves. Its trigger follows the battle's environment switch. It is
// a component caster (the buff's caster) but stays out of the caster cache. Main thread only.

#include <cstdint>
#include <memory>

#include "battle/units/caster.h"
#include "platform/core/ref.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_events.h"

class Buff;

class Trap : public Caster, public engine::PhysicsReceiver {
public:
    Trap();
    // A copy keeps the buff id only.
    Trap(const Trap& other);
    ~Trap() override;

    // Spawns the buff with the trap as caster and switches the trigger off.
    void Awake() override;
    // The trigger on exactly while the environment switch is.
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    std::int32_t buffId = 0;
    std::shared_ptr<::Buff> mBuff;
    engine::Ref<engine::Collider> mCollider;
};
