#include "ui/framework/windows/window_path.h"

#include <array>
#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "util/p.h"

namespace {

constexpr std::array<std::string_view, 15> kWindowIdNames = {
    "NotifyWindow",           "FightMainWindow",       "BagSystemWindow",
    "ActorInterfaceWindow",   "MallInterfaceWindow",   "CheckPointRewardWindow",
    "CheckPointFinishWindow", "CheckPointStartWindow", "CheckPointStopWindow",
    "RestartWindow",          "GameMainWindow",        "CheckPointWindow",
    "PropTipsWindow",         "AdvanceWindow",         "ChartsWindow"};

}  // namespace

std::optional<std::string> WindowPath::GetUIPath(WindowID id) {
    RW_PATCH_STATIC(WindowPath, GetUIPath, id);
    const auto n = static_cast<std::int32_t>(id);
    if (n >= 0 && n < static_cast<std::int32_t>(kWindowIdNames.size()))
        return std::string(kWindowIdNames[static_cast<std::size_t>(n)]);
    P::LogError("没有找到窗口路径 " + std::to_string(n));
    return std::nullopt;
}
