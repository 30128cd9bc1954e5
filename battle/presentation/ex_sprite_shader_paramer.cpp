/*
 * Sends sprite-sheet settings to a renderer through a material property block, so the material
 * itself is not changed. The setters update the public fields and pass a small function to Write,
 * which loads the renderer's current block, lets the function change it and applies it again. All
 * instances share one block, so it holds meaningful values only within a single Write.
 * preStopState remembers the stop state last handled, which lets repeated calls be ignored.
 */
#include "battle/presentation/ex_sprite_shader_paramer.h"

#include "battle/presentation/presentation_random.h"
#include "platform/core/time.h"
#include "platform/render/shader.h"

std::optional<engine::MaterialPropertyBlock>& ExSpriteShaderParamer::SharedBlock() {
    static std::optional<engine::MaterialPropertyBlock> block;
    return block;
}

engine::MaterialPropertyBlock& ExSpriteShaderParamer::PropertyBlock1() {
    auto& block = SharedBlock();
    // Created on first use rather than during static initialisation.
    if (!block) block.emplace();
    return *block;
}

// The property id is looked up once and kept; the three functions below do the same for their
// names.
int ExSpriteShaderParamer::KEY_whcs() {
    static const int id = engine::Shader::PropertyToID("_whcs");
    return id;
}
int ExSpriteShaderParamer::KEY_Start() {
    static const int id = engine::Shader::PropertyToID("_Start");
    return id;
}
int ExSpriteShaderParamer::KEY_StopTime() {
    static const int id = engine::Shader::PropertyToID("_StopTime");
    return id;
}
int ExSpriteShaderParamer::KEY_OffsetTime() {
    static const int id = engine::Shader::PropertyToID("_OffsetTime");
    return id;
}

engine::Renderer* ExSpriteShaderParamer::MRender() {
    RW_PATCH(ExSpriteShaderParamer, MRender);
    if (!mRender) mRender = GetComponent<engine::Renderer>();
    return mRender.Get();
}

template <class F>
void ExSpriteShaderParamer::Write(F&& set) {
    engine::Renderer* renderer = MRender();
    // Without a renderer nothing is written, although the caller has already changed its fields;
    // Awake or a later setter has to send them.
    if (!renderer) return;
    engine::MaterialPropertyBlock& block = PropertyBlock1();
    // Loading first replaces what another instance left in the shared block and keeps properties
    // of this renderer that the setter does not touch.
    renderer->GetPropertyBlock(block);
    set(block);
    renderer->SetPropertyBlock(block);
}

float ExSpriteShaderParamer::StopTimeValue() const {
    return isStop ? static_cast<float>(engine::Time::RealtimeSinceStartup()) : 0.0f;
}

void ExSpriteShaderParamer::Awake() {
    RW_PATCH(ExSpriteShaderParamer, Awake);
    SetPropertyBlock();
}

void ExSpriteShaderParamer::SetPropertyBlock() {
    RW_PATCH(ExSpriteShaderParamer, SetPropertyBlock);
    Write([this](engine::MaterialPropertyBlock& block) {
        // Only a change writes the stop time. Rewriting it while stopped would move the frozen
        // moment forward.
        if (isStop != preStopState) {
            preStopState = isStop;
            block.SetFloat(KEY_StopTime(), StopTimeValue());
        }
        block.SetVector(KEY_whcs(), whcs);
        block.SetFloat(KEY_Start(), static_cast<float>(StartIndex));
    });
}

int ExSpriteShaderParamer::GetFrameCount() const {
    RW_PATCH(ExSpriteShaderParamer, GetFrameCount);
    return static_cast<int>(whcs.z);
}

void ExSpriteShaderParamer::SetStartIndex(int index, int count) {
    RW_PATCH(ExSpriteShaderParamer, SetStartIndex, index, count);
    // An unchanged start index returns at once, so a new count passed with it is ignored too.
    if (index == StartIndex) return;
    // With the default 4 by 8 sheet there are 32 cells: a count of 12 is taken, while 32 or more
    // leaves the current count alone.
    const int cells = static_cast<int>(whcs.x * whcs.y);
    const bool newCount = count != -1 && count < cells && count != GetFrameCount();
    StartIndex = index;
    // Uses the count that will be in force after this call, so the random phase fits the new
    // animation and not the old one.
    const int phase = PresentationRandom::Range(0, (newCount ? count : GetFrameCount()) + 1);
    if (newCount) whcs = engine::Vector4{whcs.x, whcs.y, static_cast<float>(count), whcs.w};
    Write([&](engine::MaterialPropertyBlock& block) {
        if (newCount) block.SetVector(KEY_whcs(), whcs);
        block.SetFloat(KEY_Start(), static_cast<float>(index));
        block.SetFloat(KEY_OffsetTime(), static_cast<float>(phase));
    });
}

void ExSpriteShaderParamer::SetPlaySpeed(int speed) {
    RW_PATCH(ExSpriteShaderParamer, SetPlaySpeed, speed);
    // whcs.w holds the speed as a float; comparing whole numbers avoids a write when nothing
    // changes.
    if (speed == static_cast<int>(whcs.w)) return;
    whcs.w = static_cast<float>(speed);
    Write([this](engine::MaterialPropertyBlock& block) { block.SetVector(KEY_whcs(), whcs); });
}

void ExSpriteShaderParamer::SetStopState(bool stop) {
    RW_PATCH(ExSpriteShaderParamer, SetStopState, stop);
    isStop = stop;
    // Stopping twice keeps the first stop time, so the shown frame does not jump.
    if (isStop == preStopState) return;
    preStopState = isStop;
    Write([this](engine::MaterialPropertyBlock& block) { block.SetFloat(KEY_StopTime(), StopTimeValue()); });
}
