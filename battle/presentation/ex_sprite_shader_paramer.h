#pragma once
// Drives a sprite-sheet shader through one property block shared by every instance: "_whcs"
// (columns, rows, frame count, play speed), "_Start" (first frame), "_StopTime" (the real time the
// animation stopped at, 0 while running) and "_OffsetTime" (a random phase so that sprites started
// together do not play in step). Each write starts from the renderer's current block values and
// only values that changed are written. The shader computes the frame itself. Main thread.

#include <optional>

#include "foundation/patch/patch_hook.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector4.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"

class ExSpriteShaderParamer : public engine::MonoBehaviour {
public:
    void Awake() override;

    // A new start frame; with count not -1, below columns x rows and different from the current
    // count, a new frame count. Then a random phase from 0 to the frame count. Nothing when index
    // is the current start frame.
    void SetStartIndex(int index, int count);
    void SetPlaySpeed(int speed);
    // whcs.z as a whole number.
    int GetFrameCount() const;
    void SetStopState(bool isStop);
    // Writes the stop time when the stop state changed, and always "_whcs" and "_Start".
    void SetPropertyBlock();

    static engine::MaterialPropertyBlock& PropertyBlock1();
    static int KEY_whcs();
    static int KEY_Start();
    static int KEY_StopTime();
    static int KEY_OffsetTime();
    // The renderer on this object (looked up until found).
    engine::Renderer* MRender();

    int StartIndex = 0;
    bool isStop = false;
    bool preStopState = false;
    engine::Vector4 whcs{4.0f, 8.0f, 32.0f, 10.0f};
    engine::Ref<engine::Renderer> mRender;

private:
    // Reads the renderer's block into the shared one, lets `set` fill it, applies it.
    template <class F>
    void Write(F&& set);
    float StopTimeValue() const;
    static std::optional<engine::MaterialPropertyBlock>& SharedBlock();
};
