/*
 * Start takes the material and shows the frame at startIdx; Update then adds up elapsed time,
 * moves startIdx on by one when a period is full and wraps it to 0. Without a usable material both
 * do nothing.
 */
#include "battle/presentation/frame_anim.h"

#include "platform/core/time.h"

namespace {
constexpr const char* kTexture = "_Texture";
}

void FrameAnim::Start() {
    RW_PATCH(FrameAnim, Start);
    if (!renderer2) return;
    auto materials = renderer2->GetMaterials();
    if (materials.empty() || !materials.front()) return;
    material2 = materials.front();
    ShowFrame();
}

void FrameAnim::Update() {
    RW_PATCH(FrameAnim, Update);
    if (!material2) return;
    time = 1.0f / Speed;
    curTime += engine::Time::DeltaTime();
    if (curTime < time) return;
    // Taking off one period instead of zeroing keeps the remainder: with a period of 0.033 s, a
    // curTime of 0.05 leaves 0.017 towards the next frame.
    curTime -= time;
    ++startIdx;
    if (startIdx >= static_cast<int>(frames.size())) startIdx = 0;
    ShowFrame();
}

void FrameAnim::ShowFrame() {
    if (startIdx < 0 || startIdx >= static_cast<int>(frames.size())) return;
    material2->SetTexture(kTexture, frames[static_cast<std::size_t>(startIdx)]);
}
