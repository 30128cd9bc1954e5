#pragma once
// Shows a breakthrough step: every step renderer's own material gets the step's texture as its
// main texture and the effect restarts (its object deactivated and activated again). Main thread.

#include <memory>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

class BreakthroughEffectController : public engine::MonoBehaviour {
public:
    // Nothing changes when the textures cannot be swapped.
    void ShowBreakthroughStepEffect(int step);
    // False without renderers, without textures or with step outside the textures.
    bool changeStepTexture(int step);
    void SetEffectActive(bool isShow);

    std::vector<engine::Ref<engine::Renderer>> StepRenderers;
    std::vector<std::shared_ptr<engine::Texture2D>> StepTextures;
};
