#pragma once
// Plays a dissolve on a model: after a delay the shader threshold "_Threshold" sweeps from its
// start to its end value while "_EdgeLength" holds the dissolve edge, then both go back to the
// template's defaults. Values reach the renderer through one property block shared by every
// instance, so the models keep sharing their material. Scaled game time. Main thread.

#include <optional>

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "platform/tween/ease.h"

class DissolveEffectController : public engine::MonoBehaviour {
public:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Threshold to its start value now, the sweep after DelayShowEffect, the defaults back after
    // DelayShowEffect + DissolveDuration.
    void StartShowDissolve();
    // Writes the threshold or the edge length (other ids are not written) over the renderer's
    // current block values; nothing without a renderer.
    void RefreshPropertyBlock(int ppId, float value);
    // The defaults back on the renderer and in the fields; nothing before a renderer was found.
    void ResetPropertyBlock();

    static int Threshold_Id();
    static int EdgeLength_Id();
    // The block every instance writes through (null before the first write).
    static engine::MaterialPropertyBlock* propertyBlock();

    engine::Ref<engine::Transform> TargetTransform;
    engine::Ref<engine::Renderer> tRenderer;
    float ThresholdValue = 0.0f;
    float EdgeLengthValue = 0.0f;
    float OldThresholdValue = 0.0f;
    float OldEdgeLengthValue = 0.0f;
    float DefaultThresholdValue = 0.0f;
    float DefaultEdgeLengthValue = 0.0f;
    bool UseDissove = false;
    float DelayShowEffect = 1.5f;
    float DissolveDuration = 1.5f;
    float DissolveStarValue = 1.0f;
    float DissolveEndValue = 0.0f;
    float EdgeLength = 0.1f;
    engine::Ease EaseType = engine::Ease::Linear;

private:
    // The renderer of TargetTransform, looked up until one is found.
    engine::Renderer* FindRenderer();
    static std::optional<engine::MaterialPropertyBlock>& SharedBlock();
};
