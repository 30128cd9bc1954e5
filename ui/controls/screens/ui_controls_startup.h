#pragma once
// The controls' start-up: the busy indicator answers the window framework's seam, the loading
// screen the battle's UI-controls seam, the component classes templates name, the script surface.

#include <functional>
#include <memory>

#include "battle/units/i_ui_controls_links.h"
#include "ui/controls/misc/ui_controls_links.h"
#include "ui/framework/ui_links.h"

// The framework's busy indicator, answered by UILoading.Instance (nothing without one).
class UILoadingIndicator : public IBusyIndicator {
public:
    void Show() override;
    void Hide() override;
    bool IsShowing() const override;
};

// The battle's UI-controls seam: the loading screen's calls reach SceneLoadWindow.instance (the
// base without one); the sliders go through UIFix and the battle-array window's calls to it.
class SceneLoadWindowLinks : public UIControlsLinks {
public:
    SceneLoadWindowLinks();
    void SceneLoadWindowShowJpgView(std::function<void()> callback, float autoCloseDelay,
                                    bool clearHpPanels) override;
    void SceneLoadWindowCloseView(std::function<void()> callback) override;
    void CloseFightLoadView() override;
    void ClearCloudOpenView() override;
};

// The loading screen's component class and template fields (scene_load_window_scripts.cpp).
void RegisterSceneLoadWindow();

namespace UIControls {

void Startup();
void Reset();

}  // namespace UIControls
