#pragma once
// Collectable items: the collect module watches the own role's distance and tells the scripts
// when a gathering may start, is stopped or should have finished (the server runs it); the model
// module loads a plain model with the item's glow; the effect-model module shows a trap as one
// map effect that follows it. Main thread.

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/mono/map_cs_update_mgr.h"
#include "modes/action/act_base_module.h"

class Arpg_gather;
class IResCache;
class MapEffect;

class ActCollectModule : public ActBaseModule, public IActCollectModule, public ICsFixedUpdate {
public:
    static constexpr std::string_view kModuleName = IActCollectModule::kModuleName;
    ~ActCollectModule() override;
    std::string_view ModuleName() const override { return kModuleName; }

    void Show() override;
    void Hide() override;
    void FixedUpdate(float dt) override;
    void SetState(CollectState state, std::int64_t remainTime) override;

    CollectState collectState = CollectState::DEFAULT_CollectType;
    const Arpg_gather* gatherConf = nullptr;
    float collectFar = 0.0f;
    std::int64_t remainTime = 0;

    // Notices given since the process started (a figure of the demo run).
    static inline std::int64_t NoticeCount = 0;

private:
    void Notify(CollectState state, std::int32_t gatherTime);
    bool m_registered = false;
};

class ActModelModule : public ActBaseModule {
public:
    static constexpr std::string_view kModuleName = "ActModelModule";
    std::string_view ModuleName() const override { return kModuleName; }
    void Show() override;
    void Hide() override;
    void OnLoadComplete(IResCache* cache);
    void OnRecycle(IResCache* cache);
    void OnRefreshDirection();

    IResCache* resCache = nullptr;
    std::shared_ptr<MapEffect> modeEffect;

private:
    std::shared_ptr<int> m_loadToken;
};

class ActEffModelModule : public ActBaseModule, public IActEffModelModule {
public:
    static constexpr std::string_view kModuleName = IActEffModelModule::kModuleName;
    std::string_view ModuleName() const override { return kModuleName; }
    void Show() override;
    void Hide() override;
    void OnRefreshPosition();
    void OnRefreshDirection();
    void RefreshPosition() override { OnRefreshPosition(); }
    void RefreshDirection() override { OnRefreshDirection(); }

    std::shared_ptr<MapEffect> effModel;
};
