// The UI-controls seam's base: sliders are set, the window calls are recorded.

#include "battle/units/i_ui_controls_links.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "battle/units/battle_links_slot.h"
#include "platform/ui/slider.h"
#include "util/p.h"

void IUIControlsLinks::SetSliderValue(engine::Slider* slider, float value, float accuracy) {
    if (!slider) return;
    // This has to come before the accuracy test: any comparison with NaN is false, so a NaN would
    // pass that test and be written to the slider.
    if (std::isnan(value)) {
        P::LogError("请检查 设置数据为NaN");
        slider->SetValue(0.0f);
        return;
    }
    // With accuracy 0.01 and the slider at 0.5, a value of 0.505 is skipped and 0.52 is set. The
    // comparison is strict, so an accuracy of 0 sets the value each time.
    if (std::fabs(slider->value() - value) < accuracy) return;
    slider->SetValue(value);
}

void IUIControlsLinks::SceneLoadWindowCloseView(std::function<void()> callback) {
    Record("SceneLoadWindow.CloseView");
    // Runs synchronously, after the call is recorded, so a flow waiting for the window to close
    // goes on at once.
    if (callback) callback();
}

void IUIControlsLinks::CloseFightLoadView() {
    Record("SceneLoadWindow.CloseFightLoadView");
}

void IUIControlsLinks::BattleArrayWindowShowView() {
    Record("BattleArrayWindow.ShowView");
}

void IUIControlsLinks::BattleArrayWindowIsShowArrayView(bool show) {
    Record(std::string("BattleArrayWindow.IsShowArrayView ") + (show ? "1" : "0"));
}

// The callback is unnamed and does not run in the base. A delay of 1.5 with clearHpPanels true is
// recorded as "SceneLoadWindow.ShowJpgView 1.5 1".
void IUIControlsLinks::SceneLoadWindowShowJpgView(std::function<void()>, float autoCloseDelay,
                                                  bool clearHpPanels) {
    Record("SceneLoadWindow.ShowJpgView " + fmt::format("{}", autoCloseDelay) + " " +
           (clearHpPanels ? "1" : "0"));
}

void IUIControlsLinks::ClearCloudOpenView() {
    Record("SceneLoadWindow.ClearCloudOpenView");
}

void IUIControlsLinks::Record(std::string call) {
    battle_links_detail::Keep(m_calls, std::move(call), kKept);
}

void BattleLinks::SetUIControls(std::shared_ptr<IUIControlsLinks> links) {
    battle_links_detail::Install(std::move(links));
}
IUIControlsLinks& BattleLinks::UIControls() {
    return battle_links_detail::Current<IUIControlsLinks>();
}
