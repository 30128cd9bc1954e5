#pragma once
// The units' seam to the window manager (BattleLinks::UIFramework).

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/battle_links_fwd.h"

// UI framework (WindowManager). The base has no windows: no window is open, nothing is current,
// and each call is recorded ("WindowManager.ClearHistoryWindow", "WindowManager.IsWindowOpen
// <name>").
class IUIFrameworkLinks {
public:
    static constexpr std::size_t kKept = 64;

    virtual ~IUIFrameworkLinks() = default;
    virtual void ClearHistoryWindow();
    virtual bool IsWindowOpen(const std::string& windowName);
    // WindowManager.OutWorldScene: leaving the world-map scene.
    virtual void OutWorldScene();
    // WindowManager.GetCurrentWindow's id: none while no window is current (the base).
    virtual std::optional<std::string> CurrentWindowId();
    // WindowManager.OpenWindow without arguments (recorded: "WindowManager.OpenWindow <name>").
    virtual void OpenWindow(const std::string& windowName);
    const std::deque<std::string>& Calls() const { return m_calls; }
    // WindowManager.OpenWindowAsync without arguments: the base records "WindowManager.
    // OpenWindowAsync <name>" and opens the window in the next frame: from then on IsWindowOpen
    // answers true for it, and `opened` runs.
    virtual void OpenWindowAsync(const std::string& windowName, std::function<void()> opened);

protected:
    void Record(std::string call);

private:
    std::deque<std::string> m_calls;
    // Windows the base opened, oldest first (shared with the opening still to come).
    std::shared_ptr<std::vector<std::string>> m_open = std::make_shared<std::vector<std::string>>();
};
