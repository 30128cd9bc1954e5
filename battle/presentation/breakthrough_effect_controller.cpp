/*
 * Swaps the step's texture first and restarts the effect only if that succeeded, so a refused step
 * leaves a running effect undisturbed.
 */
#include "battle/presentation/breakthrough_effect_controller.h"

#include "platform/core/game_object.h"

void BreakthroughEffectController::ShowBreakthroughStepEffect(int step) {
    RW_PATCH(BreakthroughEffectController, ShowBreakthroughStepEffect, step);
    if (!changeStepTexture(step)) return;
    // Both calls are needed: SetEffectActive skips a state the object already has, so activation
    // alone would not restart an effect already showing.
    SetEffectActive(false);
    SetEffectActive(true);
}

bool BreakthroughEffectController::changeStepTexture(int step) {
    RW_PATCH(BreakthroughEffectController, changeStepTexture, step);
    if (StepRenderers.empty() || StepTextures.empty()) return false;
    // With three textures, steps 0 to 2 pass; -1 and 3 are refused before indexing.
    if (step < 0 || step >= static_cast<int>(StepTextures.size())) return false;
    const auto& texture = StepTextures[static_cast<std::size_t>(step)];
    for (const auto& renderer : StepRenderers) {
        if (!renderer) continue;
        if (auto material = renderer->GetMaterial()) material->SetMainTexture(texture);
    }
    return true;
}

void BreakthroughEffectController::SetEffectActive(bool isShow) {
    RW_PATCH(BreakthroughEffectController, SetEffectActive, isShow);
    if (GetGameObject()->ActiveSelf() != isShow) GetGameObject()->SetActive(isShow);
}
