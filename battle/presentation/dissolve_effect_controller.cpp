/*
 * Tweens a plain field and copies it to the renderer when it has changed. StartShowDissolve sets
 * the fields and builds the delayed sweep, Update compares them with the last written values and
 * calls RefreshPropertyBlock, and the end of the sequence calls ResetPropertyBlock, which also
 * switches Update off. The shared block is only a scratch buffer: each write reloads it from the
 * renderer first, so one model's values do not leak into another.
 */
#include "battle/presentation/dissolve_effect_controller.h"

#include "platform/core/transform.h"
#include "platform/render/shader.h"
#include "platform/tween/tween_manager.h"

std::optional<engine::MaterialPropertyBlock>& DissolveEffectController::SharedBlock() {
    static std::optional<engine::MaterialPropertyBlock> block;
    return block;
}

// The pointer stays valid once the block exists, but its contents are those of whichever instance
// used it last.
engine::MaterialPropertyBlock* DissolveEffectController::propertyBlock() {
    auto& block = SharedBlock();
    return block ? &*block : nullptr;
}

int DissolveEffectController::Threshold_Id() {
    static const int id = engine::Shader::PropertyToID("_Threshold");
    return id;
}

int DissolveEffectController::EdgeLength_Id() {
    static const int id = engine::Shader::PropertyToID("_EdgeLength");
    return id;
}

void DissolveEffectController::Awake() {
    RW_PATCH(DissolveEffectController, Awake);
    if (!TargetTransform) TargetTransform = GetTransform();
    // Starting with equal pairs keeps Update from writing before a value really changes.
    OldThresholdValue = ThresholdValue;
    OldEdgeLengthValue = EdgeLengthValue;
}

void DissolveEffectController::StartShowDissolve() {
    RW_PATCH(DissolveEffectController, StartShowDissolve);
    // With the default settings the threshold jumps to 1, holds for 1.5 s, passes 0.5 at 2.25 s
    // and reaches 0 at 3 s, when the reset runs.
    UseDissove = true;
    ThresholdValue = DissolveStarValue;
    EdgeLengthValue = EdgeLength;
    // The tween can outlive this object, so its callbacks go through a checked reference instead
    // of a bare this.
    engine::Ref<DissolveEffectController> self(this);
    auto sweep = engine::DOTween::To([self] { return self ? self->ThresholdValue : 0.0f; },
                                     [self](const float& v) {
                                         if (self) self->ThresholdValue = v;
                                     },
                                     DissolveEndValue, DissolveDuration);
    sweep->SetEase(EaseType);
    // The sweep sits inside the sequence, so the reset comes exactly when the sweep has ended.
    auto sequence = engine::DOTween::Sequence();
    sequence->AppendInterval(DelayShowEffect).Append(sweep);
    sequence->OnComplete(engine::Unowned([self] {
        if (self) self->ResetPropertyBlock();
    }));
    sequence->SetTarget(this);
}

void DissolveEffectController::Update() {
    RW_PATCH(DissolveEffectController, Update);
    // Outside a dissolve, edits to the fields do not reach the renderer.
    if (!UseDissove) return;
    if (ThresholdValue != OldThresholdValue) {
        OldThresholdValue = ThresholdValue;
        RefreshPropertyBlock(Threshold_Id(), ThresholdValue);
    }
    if (EdgeLengthValue != OldEdgeLengthValue) {
        OldEdgeLengthValue = EdgeLengthValue;
        RefreshPropertyBlock(EdgeLength_Id(), EdgeLengthValue);
    }
}

engine::Renderer* DissolveEffectController::FindRenderer() {
    if (!tRenderer && TargetTransform) tRenderer = TargetTransform->GetComponent<engine::Renderer>();
    return tRenderer.Get();
}

void DissolveEffectController::RefreshPropertyBlock(int ppId, float value) {
    RW_PATCH(DissolveEffectController, RefreshPropertyBlock, ppId, value);
    auto& block = SharedBlock();
    // Created before the renderer lookup, so propertyBlock() is non-null after the first call even
    // if no renderer was found.
    if (!block) block.emplace();
    engine::Renderer* renderer = FindRenderer();
    if (!renderer) return;
    // Reading first keeps the other properties already set on this renderer.
    renderer->GetPropertyBlock(*block);
    if (ppId == Threshold_Id() || ppId == EdgeLength_Id()) block->SetFloat(ppId, value);
    renderer->SetPropertyBlock(*block);
}

void DissolveEffectController::ResetPropertyBlock() {
    RW_PATCH(DissolveEffectController, ResetPropertyBlock);
    auto& block = SharedBlock();
    // Uses only the renderer found earlier and starts no lookup, since this also runs during
    // destruction.
    engine::Renderer* renderer = tRenderer.Get();
    if (!block || !renderer) return;
    // The block is shared: it starts from this renderer's values, not the last writer's.
    renderer->GetPropertyBlock(*block);
    block->SetFloat(Threshold_Id(), DefaultThresholdValue);
    block->SetFloat(EdgeLength_Id(), DefaultEdgeLengthValue);
    renderer->SetPropertyBlock(*block);
    UseDissove = false;
    ThresholdValue = DefaultThresholdValue;
    EdgeLengthValue = DefaultEdgeLengthValue;
    OldEdgeLengthValue = DefaultEdgeLengthValue;
}

void DissolveEffectController::OnDestroy() {
    RW_PATCH(DissolveEffectController, OnDestroy);
    // The renderer may sit on another object and outlive this controller, so it must not keep a
    // half-dissolved look.
    ResetPropertyBlock();
}
