#pragma once
// The window id table: each id names its own window.

#include <cstdint>
#include <optional>
#include <string>

enum class WindowID : std::int32_t {
    NotifyWindow = 0,
    FightMainWindow = 1,
    BagSystemWindow = 2,
    ActorInterfaceWindow = 3,
    MallInterfaceWindow = 4,
    CheckPointRewardWindow = 5,
    CheckPointFinishWindow = 6,
    CheckPointStartWindow = 7,
    CheckPointStopWindow = 8,
    RestartWindow = 9,
    GameMainWindow = 10,
    CheckPointWindow = 11,
    PropTipsWindow = 12,
    AdvanceWindow = 13,
    ChartsWindow = 14,
};

class WindowPath {
public:
    WindowPath() = delete;
    // The window's name; none (logged "没有找到窗口路径 " and the id) for an id not in the table.
    static std::optional<std::string> GetUIPath(WindowID id);
};
