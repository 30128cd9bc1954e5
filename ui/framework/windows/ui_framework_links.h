#pragma once
// The battle's window-manager seam answered by WindowManager, and the framework's start-up: the
// seam, the component classes templates name, the template fields of a window, the script
// surface. Without a manager (the headless battle run has no UI root) the seam's base answers.

#include <functional>
#include <optional>
#include <string>

#include "battle/units/i_ui_framework_links.h"

class UIFrameworkLinks : public IUIFrameworkLinks {
public:
    void ClearHistoryWindow() override;
    bool IsWindowOpen(const std::string& windowName) override;
    void OutWorldScene() override;
    std::optional<std::string> CurrentWindowId() override;
    void OpenWindow(const std::string& windowName) override;
    // `opened` runs once the open is answered, whether the window opened or not.
    void OpenWindowAsync(const std::string& windowName, std::function<void()> opened) override;
};

namespace UIFramework {

// The seam, the component classes and their template fields, the script surface (once per
// process, before the scripts start).
void Startup();
// The seam back to its base (tests).
void Reset();

}  // namespace UIFramework
