/*
 * Flies a thrown shell, looks up named launch points and fits a 3D effect to the map. SetPosition
 * stores a throw and hands over to SetThrowData, which solves the launch velocity; after that
 * Update advances the shell through Step with the frame time. The point map is filled in Awake, so
 * a lookup before it finds nothing.
 */
#include "worldmap/battle/skill_effect_components.h"

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/render/particle_system.h"
#include "worldmap/core/map/world_map_util.h"

void SkillCurveEffect::SetPosition(engine::Vector3 StartPosition_, engine::Vector3 EndPosition_,
                                   float finishTime_) {
    RW_PATCH(SkillCurveEffect, SetPosition, StartPosition_, EndPosition_, finishTime_);
    StartPosition = StartPosition_;
    EndPosition = EndPosition_;
    finishTime = finishTime_;
    SetThrowData();
}

void SkillCurveEffect::SetThrowData() {
    RW_PATCH(SkillCurveEffect, SetThrowData);
    const float T = finishTime;
    // The y term makes up for the fall: with g -7.5, T 2 and equal heights speed.y is 7.5, which
    // climbs 15 while gravity takes 15 back.
    speed = engine::Vector3{(EndPosition.x - StartPosition.x) / T,
                            (EndPosition.y - StartPosition.y) / T - 0.5f * g * T,
                            (EndPosition.z - StartPosition.z) / T};
    Gravity = engine::Vector3{};
    dTime = 0.0f;
    GetGameObject()->SetActive(true);
    GetTransform()->SetPosition(StartPosition);
    Step(engine::Time::DeltaTime());
}

void SkillCurveEffect::Step(float dt) {
    RW_PATCH(SkillCurveEffect, Step, dt);
    dTime += dt;
    Gravity.y = g * dTime;
    engine::Transform* t = GetTransform();
    t->SetPosition(t->Position() + (speed + Gravity) * dt);
}

void SkillCurveEffect::Update() {
    Step(engine::Time::DeltaTime());
}

void SkillCurvePoint::Awake() {
    RW_PATCH(SkillCurvePoint, Awake);
    _points.clear();
    if (trans.size() != posNames.size()) return;
    for (std::size_t i = 0; i < trans.size(); ++i)
        if (trans[i] && !_points.contains(posNames[i])) _points.emplace(posNames[i], trans[i]);
}

bool SkillCurvePoint::GetPoint(const std::string& name_, engine::Transform*& val) const {
    RW_PATCH(SkillCurvePoint, GetPoint, name_, val);
    const auto it = _points.find(name_);
    // A point destroyed since Awake gives true with a null val, so a caller has to test both.
    val = it == _points.end() ? nullptr : it->second.Get();
    return it != _points.end();
}

void WorldMapBorrowEffect::Init(int layer, float size) {
    RW_PATCH(WorldMapBorrowEffect, Init, layer, size);
    if (layer >= 0) WorldMapUtil::SetGoLayer(GetTransform(), layer);
    for (engine::ParticleSystem* ps : GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(false))
        if (ps->Main().scalingMode == engine::ParticleSystem::ScalingMode::Local) {
            engine::Transform* t = ps->GetTransform();
            // Local scaling ignores the parents' scale, so the root's size would not reach these
            // systems. A second Init would multiply them again.
            t->SetLocalScale(t->LocalScale() * size);
        }
    GetTransform()->SetLocalScale(engine::Vector3{size, size, size});
}
