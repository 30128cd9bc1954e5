#pragma once
// Flip-book animation: the renderer's own copy of its first material shows the textures of
// `frames` one after another in its "_Texture", `Speed` frames a second, at most one frame per
// engine frame. Scaled game time. Main thread.

#include <memory>
#include <vector>

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"

class FrameAnim : public engine::MonoBehaviour {
public:
    void Start() override;
    void Update() override;

    engine::Ref<engine::Renderer> renderer2;
    std::shared_ptr<engine::Material> material2;
    std::vector<std::shared_ptr<engine::Texture2D>> frames;
    int startIdx = 0;
    float Speed = 30.0f;
    float time = 0.0f;
    float curTime = 0.0f;

private:
    // "_Texture" = frames[startIdx]; an index outside the frames shows nothing new.
    void ShowFrame();
};
