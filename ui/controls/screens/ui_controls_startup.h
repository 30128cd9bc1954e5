#pragma once
// The controls' start-up: the busy indicator answers the window framework's seam, the component
// classes templates name, the script surface.

#include "ui/framework/ui_links.h"

// The framework's busy indicator, answered by UILoading.Instance (nothing without one).
class UILoadingIndicator : public IBusyIndicator {
public:
    void Show() override;
    void Hide() override;
    bool IsShowing() const override;
};

namespace UIControls {

void Startup();
void Reset();

}  // namespace UIControls
