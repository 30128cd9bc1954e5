// The UI-framework seam's base: no windows but those it opened itself; each call is recorded.

#include "battle/units/i_ui_framework_links.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "battle/units/battle_links_slot.h"
#include "foundation/base/delegate.h"
#include "foundation/mono/coroutine_manager.h"

void IUIFrameworkLinks::ClearHistoryWindow() {
    Record("WindowManager.ClearHistoryWindow");
}

// The question itself is recorded too, so asking often pushes older entries out of the kept calls.
bool IUIFrameworkLinks::IsWindowOpen(const std::string& windowName) {
    Record("WindowManager.IsWindowOpen " + windowName);
    return std::find(m_open->begin(), m_open->end(), windowName) != m_open->end();
}

void IUIFrameworkLinks::OutWorldScene() {
    Record("WindowManager.OutWorldScene");
}

std::optional<std::string> IUIFrameworkLinks::CurrentWindowId() {
    return std::nullopt;
}

// Only recorded: the name does not join m_open, so IsWindowOpen stays false for a window requested
// this way.
void IUIFrameworkLinks::OpenWindow(const std::string& windowName) {
    Record("WindowManager.OpenWindow " + windowName);
}

void IUIFrameworkLinks::OpenWindowAsync(const std::string& windowName, std::function<void()> opened) {
    Record("WindowManager.OpenWindowAsync " + windowName);
    // The lambda holds its own share of the window list and no pointer to this object, so the
    // timer can still fire after these links have been replaced and destroyed.
    auto open = [windows = m_open, windowName, opened = std::move(opened)] {
        // Two openings of the same name may be pending together; the second finds the name listed
        // and adds no duplicate, but its callback still runs.
        if (std::find(windows->begin(), windows->end(), windowName) == windows->end())
            windows->push_back(windowName);
        // Called after the name is listed, so IsWindowOpen already answers true inside the
        // callback.
        if (opened) opened();
    };
    Rw::Mono::CoroutineManager::StartTimer(Delegate<void()>::FromCallable(std::move(open)), 0.0f, true);
}

void IUIFrameworkLinks::Record(std::string call) {
    battle_links_detail::Keep(m_calls, std::move(call), kKept);
}

void BattleLinks::SetUIFramework(std::shared_ptr<IUIFrameworkLinks> links) {
    battle_links_detail::Install(std::move(links));
}
IUIFrameworkLinks& BattleLinks::UIFramework() {
    return battle_links_detail::Current<IUIFrameworkLinks>();
}
