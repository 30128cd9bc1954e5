#pragma once
// The projectile skill actions: effects flown from the caster to the record's targets along an arc
// 3 units above the midpoint. A ballistic shot per target (locked on its entity, or a forward shot
// of fixed length), a particle emission per target on one clock, and a volley fired over time from
// the caster's formation slots in the order of the targets' bearings. Presentation only: the
// damage comes from the server. Main thread.

#include <cstdint>
#include <memory>
#include <vector>

#include <tsl/ordered_map.h>

#include "assets/pooled_class_object.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_skill_action.h"

namespace engine {
class ParticleSystem;
}

// The arc point at u of a flight from s to e (control point 3 above the midpoint).
engine::Vector3 ActSkillArc(float u, engine::Vector3 s, engine::Vector3 e);
// The flight's share done at t of T; a flight of no length or time is done (1).
float ActSkillFlightShare(float t, float T);
// Turns the effect toward p (yaw only, the given roll), then moves it there.
void ActSkillMoveProjectile(MapEffect& effect, engine::Vector3 p, float roll = 0.0f);

class BallisticItem : public Pool::PooledClassObject {
public:
    void SetData(std::shared_ptr<ArgpTarget> target, engine::Vector3 startPos, float BallSpeed,
                 float maxDistance);
    engine::Vector3 Tick(float dt);
    bool IsFinish() const { return runTime > maxTime; }
    void OnInit() override {}
    void OnRelease() override;

    Pool::PoolRef<ActEntity> lockEnemy;
    std::shared_ptr<ArgpTarget> target;
    float runTime = 0.0f;
    engine::Vector3 startPos{};
    engine::Vector3 endPos{};
    float BallSpeed = 0.0f;
    float maxTime = 0.0f;
    float maxDistance = 0.0f;

private:
    float FlightTime(float length) const;
};

class ActSkillBallisticAction : public ActSkillAction {
public:
    void OnEffectCallback() override;
    void Update(float dt) override;
    void OnRelease() override;

    tsl::ordered_map<std::shared_ptr<MapEffect>, BallisticItem*> effects;
};

class ActSkillParticleEmitAction : public ActSkillAction {
public:
    static constexpr int kEmitCount = 150;

    void OnEffectCallback() override;
    void Update(float dt) override;
    void OnRelease() override;
    void OnOverComplete(MapEffect* done);
    void OnLoadEffectCallback(MapEffect* loaded, engine::Vector3 targetPosition);
    float Trajectory(engine::ParticleSystem& ps, engine::Vector3 startPos, engine::Vector3 endPos,
                     float speed);

    float flyTime = 0.0f;
    tsl::ordered_map<std::shared_ptr<MapEffect>, std::shared_ptr<ArgpTarget>> effects;
};

class ParticleItem {
public:
    std::shared_ptr<ArgpTarget> target;
    float runTime = 0.0f;
    float maxTime = 0.0f;
    engine::Vector3 startPos{};
    engine::Vector3 endPos{};
};

class ActSkillMoreParticleEmitAction : public ActSkillAction {
public:
    static constexpr std::int32_t kMinEmissions = 4;
    static constexpr float kInterval = 0.1f;
    static constexpr float kCavalryInterval = 0.001f;

    void OnEffectCallback() override;
    void Update(float dt) override;
    // The emission timer stops with the action (it would fire into the next use).
    void OnRelease() override;
    // One projectile of the volley.
    void Emit();

    tsl::ordered_map<std::shared_ptr<MapEffect>, std::unique_ptr<ParticleItem>> effects;
    static inline std::vector<engine::Vector3> targetPosList;
    ActGameTick tick;

private:
    std::int32_t m_emitted = 0;
    std::int32_t m_startIndex = 0;
    bool m_cavalry = false;
};

// Sorts the targets by bearing from the caster ((ToAngle(sortPos - from) + 360) mod 360, ascending),
// equal bearings keeping their list order.
void ActSortByBearing(std::vector<std::shared_ptr<ArgpTarget>>& targets, engine::Vector3 from);
