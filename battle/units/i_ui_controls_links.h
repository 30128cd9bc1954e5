#pragma once
// The units' seam to the UI controls (BattleLinks::UIControls).

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"

// UI controls.
class IUIControlsLinks {
public:
    virtual ~IUIControlsLinks() = default;
    // UIFix.SetSliderValue: sets the value unless it differs from the current one by less than
    // accuracy; a value that is not a number logs "请检查 设置数据为NaN" and sets 0. Nothing
    // without a slider.
    virtual void SetSliderValue(engine::Slider* slider, float value, float accuracy);
    // SceneLoadWindow.instance.CloseView(callback) and SceneLoadWindow.CloseFightLoadView(). The
    // base has no window: it records the call ("SceneLoadWindow.CloseView") and runs the callback.
    virtual void SceneLoadWindowCloseView(std::function<void()> callback);
    virtual void CloseFightLoadView();
    // The calls the base was given, oldest first (the last kKept).
    static constexpr std::size_t kKept = 64;
    const std::deque<std::string>& Calls() const { return m_calls; }
    // BattleArrayWindow.ShowView() and BattleArrayWindow.IsShowArrayView(show); the base records
    // "BattleArrayWindow.ShowView" and "BattleArrayWindow.IsShowArrayView <0|1>".
    virtual void BattleArrayWindowShowView();
    virtual void BattleArrayWindowIsShowArrayView(bool show);
    // SceneLoadWindow.ShowJpgView(callback, autoCloseDelay, clearHpPanels); the base records
    // "SceneLoadWindow.ShowJpgView <delay> <0|1>" and shows nothing.
    virtual void SceneLoadWindowShowJpgView(std::function<void()> callback, float autoCloseDelay,
                                            bool clearHpPanels);
    // SceneLoadWindow.instance.ClearCloudOpenView(); the base records "SceneLoadWindow.ClearCloudOpenView".
    virtual void ClearCloudOpenView();

protected:
    void Record(std::string call);

private:
    std::deque<std::string> m_calls;
};
