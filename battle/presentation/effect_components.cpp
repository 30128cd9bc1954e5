/*
 * Drives effect objects frame by frame from the engine's clocks and transforms. Each component
 * takes its references or starting state once, in Init, Start or Awake, and its Update then pushes
 * fresh values into a transform, particle system, material or property block. References are
 * looked up again on every use, and one that yields null is skipped.
 */
#include "battle/presentation/effect_components.h"

#include <cmath>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "platform/math/quaternion.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"

// Only stores the inputs; the stretch itself first shows at the next Update. Calling it again on a
// reused object replaces the earlier end points.
void EffectAutoScale::Init(engine::Transform* startPoint, engine::Transform* endPoint, float ratio,
                           float scale) {
    RW_PATCH(EffectAutoScale, Init, startPoint, endPoint, ratio, scale);
    mStartPoint = startPoint;
    mEndPoint = endPoint;
    mRatio = ratio;
    mScalue = scale;
}

void EffectAutoScale::Update() {
    RW_PATCH(EffectAutoScale, Update);
    engine::Transform* start = mStartPoint.Get();
    engine::Transform* end = mEndPoint.Get();
    if (!start || !end) return;
    const engine::Vector3 a = start->Position();
    const engine::Vector3 b = end->Position();
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    // Ground distance only: offsets of 3 in x and 4 in z give 5, and with a ratio of 10 the z
    // scale becomes 0.5.
    const float d = std::sqrt(dx * dx + dz * dz);
    // A ratio of 0 would give an infinite stretch: the length stays as it is then.
    const float z = mRatio != 0.0f ? d / mRatio : GetTransform()->LocalScale().z;
    GetTransform()->SetLocalScale({mScalue, mScalue, z});
    // Yaw counts from +z towards +x, in degrees. An offset of -1 in x and 0 in z gives -90, which
    // the next line turns into 270.
    float yaw = std::atan2(dx, dz) * 57.29578f;
    if (yaw < 0.0f) yaw += 360.0f;
    GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
}

void EffectNoTimeScaleMgr::Start() {
    RW_PATCH(EffectNoTimeScaleMgr, Start);
    // The list is gathered once, so particle systems added under the object later keep their own
    // speed.
    ps.clear();
    for (engine::ParticleSystem* system :
         GetGameObject()->GetComponentsInChildren<engine::ParticleSystem>(false))
        ps.emplace_back(system);
}

void EffectNoTimeScaleMgr::Update() {
    RW_PATCH(EffectNoTimeScaleMgr, Update);
    const float scale = engine::Time::TimeScale();
    // A paused game would mean dividing by zero, so the last speed stays. Otherwise the inverse
    // cancels the scale: at 0.5 the systems play at speed 2.
    if (engine::Mathf::Approximately(scale, 0.0f)) return;
    for (const auto& ref : ps)
        if (engine::ParticleSystem* system = ref.Get()) system->SetPlaybackSpeed(1.0f / scale);
}

int NoTimeScaleParticle::UseUnscaledTimeId() {
    static const int id = engine::Shader::PropertyToID("_UseUnscaledTime");
    return id;
}

int NoTimeScaleParticle::UnscaledTimeId() {
    static const int id = engine::Shader::PropertyToID("_UnscaledTime");
    return id;
}

void NoTimeScaleParticle::Awake() {
    RW_PATCH(NoTimeScaleParticle, Awake);
    _render = GetGameObject()->GetComponent<engine::Renderer>();
    // The switch is set once here; Update then only has to feed the clock.
    if (engine::Renderer* r = _render.Get())
        if (auto material = r->GetMaterial()) material->SetFloat(UseUnscaledTimeId(), 1.0f);
}

void NoTimeScaleParticle::Update() {
    RW_PATCH(NoTimeScaleParticle, Update);
    engine::Renderer* r = _render.Get();
    if (!r) return;
    if (auto material = r->GetMaterial()) material->SetFloat(UnscaledTimeId(), engine::Time::UnscaledTime());
}

int Effect_Shield::WithProperty() {
    static const int id = engine::Shader::PropertyToID("_With");
    return id;
}

void Effect_Shield::Start() {
    RW_PATCH(Effect_Shield, Start);
    block = engine::MaterialPropertyBlock();
}

void Effect_Shield::Update() {
    RW_PATCH(Effect_Shield, Update);
    time += engine::Time::DeltaTime();
    const float p = engine::Mathf::PingPong(time, 1.0f);
    // A blend from 5 to 1.48: at time 0.5 and again at 1.5 p is 0.5, which gives 3.24.
    const float v = 5.0f + (1.48f - 5.0f) * p;
    block.Clear();
    block.SetFloat(WithProperty(), v);
    if (engine::Renderer* r = renderer.Get()) r->SetPropertyBlock(block);
}
