#pragma once
// The units' seam to the start-up loading screen (BattleLinks::Boot).

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"

// Boot (ResLoading, the start-up loading screen). The base has no screen and records each call
// ("ResLoading.fSetLoadPro <progress> <tip> <isAdd>", "ResLoading.Close", "ResLoading.SetVersion").
class IBootLinks {
public:
    static constexpr std::size_t kKept = 64;

    virtual ~IBootLinks() = default;
    virtual void fSetLoadPro(float progress, const std::string& tip, bool isAdd);
    virtual void Close();
    const std::deque<std::string>& Calls() const { return m_calls; }
    // ResLoading.SetVersion: the loading screen shows the application version.
    virtual void SetVersion();
    // The scene loading screen's transitions: the cloud (LoadingAni), the fire (LoadingFireAni) and
    // the newer one (LoadingNewAni). The base plays none: it records each call
    // ("LoadingAni.ShowCloudCloseAni", ...) and runs a given callback at once.
    virtual void ShowCloudCloseAni(std::function<void()> callBack, engine::Transform* parent);
    virtual void ShowCloudOpenAni();
    virtual void stopShowTimeTcik();
    virtual void ShowFireOpenAni(std::function<void()> callBack);
    // delayTime: the auto-close delay when given.
    virtual void ShowNewLoadingOpenAni(std::function<void()> callBack, bool isAutoClose,
                                       std::optional<float> delayTime);
    virtual void CloseAni();
    // ResLoading.screenSacle: the screen scale the boot stored (width / height); the base answers
    // the screen's width divided by its height.
    virtual float screenSacle();

protected:
    void Record(std::string call);

private:
    std::deque<std::string> m_calls;
};
