#pragma once
// The battle-log report's captured values (gathered on the main thread beside the copy of the
// log) and the ordered hand-over of finished reports.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/targeting/fight_log.h"

namespace TbqStatistic {

struct FightReportValues {
    std::int32_t status = 0;
    std::int32_t roundwin = 0;
    std::int64_t duration = 0;
    std::int64_t rounddruation = 0;
    std::int32_t repeat = 0;
    std::string battleno;
    nlohmann::ordered_json settlement = nlohmann::ordered_json::array();
    std::int32_t my_team_power = 0;
    std::int32_t enemy_team_power = 0;
    nlohmann::ordered_json pvp_info;  // null for none
    std::optional<std::string> GameBatchId;
    std::string buyBuffs;  // ListToString of the bought battle buffs still valid ("diy03")
};

// Hands reports over in the order they were asked for: a report that finishes early waits for
// every earlier one, which is either handed over or given up (none).
class ReportHandOver {
public:
    using Deliver = std::function<void(const std::string& text)>;

    std::uint64_t Next() { return m_next++; }
    // The report of the ticket is finished (none: nothing to hand over); delivers what is due.
    void Done(std::uint64_t ticket, std::optional<std::string> text, const Deliver& deliver);
    std::size_t Pending() const { return static_cast<std::size_t>(m_next - m_due); }

private:
    std::uint64_t m_next = 0;
    std::uint64_t m_due = 0;
    std::map<std::uint64_t, std::optional<std::string>> m_waiting;
};

}  // namespace TbqStatistic
