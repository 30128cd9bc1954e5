#pragma once
// A zone of the battle scene that summons enemies once, when the first unit enters it: each
// summoned enemy lives for summonTime seconds and shows an effect when it appears. Its trigger is
// on while the battle's environment switch is and it has not fired; having fired it destroys
// itself. It is no caster. Main thread only.

#include <cstdint>

#include "platform/core/ref.h"
#include "platform/math/vector3.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_events.h"
#include "util/abs_com_mono.h"

class monster;

class MonsterSpawn : public AbsComMono, public engine::PhysicsReceiver {
public:
    MonsterSpawn();
    // A copy keeps the settings only.
    MonsterSpawn(const MonsterSpawn& other);
    ~MonsterSpawn() override;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

    // One summoned model: an enemy of the record at the given place, living `summonTime` seconds.
    static void OnSummoned(engine::GameObject* model, const ::monster* record, float summonTime,
                           std::int32_t effectId, engine::Vector3 position, engine::Vector3 forward);

    std::int32_t monsterId = 101;
    float summonTime = 10.0f;
    std::int32_t effectId = 500002;
    std::int32_t summonCount = 1;
    const ::monster* mMonsterData = nullptr;
    engine::Ref<engine::Collider> mCollider;
    bool bSpawned = false;
};
