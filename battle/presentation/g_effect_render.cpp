/*
 * Hands out a pooled effect handle and holds its playback back until it is ready. Play stores the
 * parameters and runs _Play at once only when isReady is set; Ready sets the flag and runs _Play
 * itself.
 */
#include "battle/presentation/g_effect_render.h"

#include "foundation/patch/patch_hook.h"

namespace Assets::Game::Scripts::GRender {

std::shared_ptr<GEffectRender> GEffectRender::CreateEffectRender(const std::string& prebpath) {
    RW_PATCH_STATIC(GEffectRender, CreateEffectRender, prebpath);
    if (GEffectRender_Pool.empty()) return nullptr;
    std::shared_ptr<GEffectRender> handle = GEffectRender_Pool.front();
    if (!handle) return nullptr;
    handle->Prebpath = prebpath;
    handle->LoadPreb();
    return handle;
}

void GEffectRender::Play(const GEffectParams& data) {
    RW_PATCH(GEffectRender, Play, data);
    // Stored before the readiness check, so a Play made too early is not lost: Ready starts it
    // later, with the parameters stored last.
    EffectParams = data;
    if (isReady) _Play();
}

void GEffectRender::Ready() {
    RW_PATCH(GEffectRender, Ready);
    isReady = true;
    _Play();
}

// The steps below have no body of their own; script patches supply them.
void GEffectRender::LoadPreb() {
    RW_PATCH(GEffectRender, LoadPreb);
}
void GEffectRender::_Play() {
    RW_PATCH(GEffectRender, _Play);
}
void GEffectRender::ClearMemory() {
    RW_PATCH(GEffectRender, ClearMemory);
}
void GEffectRender::Recycle() {
    RW_PATCH(GEffectRender, Recycle);
}
void GEffectRender::Update(float detalTime) {
    RW_PATCH(GEffectRender, Update, detalTime);
}

}  // namespace Assets::Game::Scripts::GRender
