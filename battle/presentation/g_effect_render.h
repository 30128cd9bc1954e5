#pragma once
// A pooled effect-render handle whose loading, playing and recycling steps are left empty for
// script patches to fill.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/delegate.h"

namespace Assets::Game::Scripts::GRender {

struct GEffectParams {
    std::int32_t PlayTimes = 0;
    Delegate<void()> Callback;
    std::vector<std::any> CallBackParams;
    bool IsAutoRecyle = false;
    float duration = 0.0f;
};

class IGEffectRender {
public:
    virtual ~IGEffectRender() = default;
    virtual void Play(const GEffectParams& data) = 0;
    virtual void Ready() = 0;
    virtual void ClearMemory() = 0;
    virtual void Recycle() = 0;
    virtual void Update(float detalTime) = 0;
};

class GEffectRender : public IGEffectRender {
public:
    // The first pooled handle with the template path set and its load started; null when the
    // pool is empty (nothing in the game fills it: script patches do).
    static std::shared_ptr<GEffectRender> CreateEffectRender(const std::string& prebpath);

    void Play(const GEffectParams& data) override;
    void Ready() override;
    void LoadPreb();
    void _Play();
    void ClearMemory() override;
    void Recycle() override;
    void Update(float detalTime) override;

    std::string Prebpath;
    bool isReady = false;
    GEffectParams EffectParams;

    static inline std::vector<std::shared_ptr<GEffectRender>> GEffectRender_Pool;
};

}  // namespace Assets::Game::Scripts::GRender
