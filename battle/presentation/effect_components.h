#pragma once
// The small components effect templates carry: a stretch between two points, real-time particle
// speed under a changed time scale, an unscaled shader clock, and the shield's pulsing value.

#include <vector>

#include "platform/core/ref.h"
#include "platform/render/material_property_block.h"
#include "util/abs_com_mono.h"

namespace engine {
class ParticleSystem;
class Renderer;
class Transform;
}  // namespace engine

// Stretches its object from a start point to an end point every frame (heights ignored).
class EffectAutoScale : public engine::MonoBehaviour {
public:
    void Init(engine::Transform* startPoint, engine::Transform* endPoint, float ratio, float scale);
    void Update() override;

    engine::Ref<engine::Transform> mStartPoint;
    engine::Ref<engine::Transform> mEndPoint;
    float mRatio = 0.0f;
    float mScalue = 0.0f;
};

// Keeps the particle systems under it at real-time speed while the game's time scale changes.
class EffectNoTimeScaleMgr : public AbsComMono {
public:
    void Start() override;
    void Update() override;

    std::vector<engine::Ref<engine::ParticleSystem>> ps;
};

// Hands its material the engine's unscaled time for shaders that animate by it.
class NoTimeScaleParticle : public engine::MonoBehaviour {
public:
    void Awake() override;
    void Update() override;

    static int UseUnscaledTimeId();
    static int UnscaledTimeId();

    engine::Ref<engine::Renderer> _render;
};

// The shield's "_With" value swings from 5 down to 1.48 and back every 2 seconds of game time.
class Effect_Shield : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;

    static int WithProperty();

    engine::Ref<engine::Renderer> renderer;
    engine::MaterialPropertyBlock block;
    float time = 0.0f;
};
