// FightTeam: the levels that govern merging and buying (the stage's compound and buy minimum
// levels, the default, recommended and player-chosen caps of automatic merging) and the stored
// preference keys of the player's choice.
#include <algorithm>
#include <charconv>
#include <string>
#include <string_view>

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "config/generated/records/fb.h"
#include "platform/io/player_prefs.h"
#include "util/p.h"

namespace {

// The first "|" part of a drawCardLv text, trimmed, as an integer; 0 when it is none.
std::int32_t FirstLevel(std::string_view text) {
    // Without a "|" find gives npos and substr keeps the whole text. "12|15" gives 12 and " 7 |9"
    // gives 7.
    text = text.substr(0, text.find('|'));
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    std::int32_t level = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), level);
    // The number must fill the whole part: "3a", an empty part and a value too large for int32 all
    // give 0.
    return ec == std::errc() && end == text.data() + text.size() ? level : 0;
}

// The stage level shared by the compound and buy levels. A stage without an fb row gives 0
// (reported once per stage).
std::int32_t StageLevel(FightTeam& team, std::int32_t g, bool endless) {
    // Endless stages use a formula with integer division. If fb_drawLvP were 10 and fb_drawLvD 5,
    // stage 27 would give 32 / 10 = 3. A zero divisor gives 0.
    if (endless) return team.fb_drawLvP == 0 ? 0 : (g + team.fb_drawLvD) / team.fb_drawLvP;
    const GameCtrl* ctrl = GameCtrl::Instance();
    const ::fb* row = ctrl ? ctrl->StageRow(g) : nullptr;
    if (!row) {
        // insert reports whether the stage is new to the set, which keeps repeated calls from
        // flooding the log.
        if (team.m_reportedNoStageRow.insert(g).second)
            P::LogError("fb row missing for stage " + std::to_string(g) + ": its merge and buy level is 0");
        return 0;
    }
    // Cached by the text and not by the stage, so stages with the same drawCardLv share one entry
    // and the text is parsed once.
    auto [it, added] = team.mNotEndLessLevel.try_emplace(row->drawCardLv, 0);
    if (added) it->second = FirstLevel(row->drawCardLv);
    return it->second;
}

}  // namespace

// The user id in the key keeps the choices of several accounts on one device apart. Changing the
// prefix would orphan values already stored.
std::string FightTeam::mAutoCompoundLastGuanKey() const {
    RW_PATCH(FightTeam, mAutoCompoundLastGuanKey);
    return "AutoCompoundLastGuanKey_" + std::to_string(userId);
}

std::string FightTeam::mAutoCompoundPlayerSettingMaxLevelKey() const {
    RW_PATCH(FightTeam, mAutoCompoundPlayerSettingMaxLevelKey);
    return "AutoCompoundPlayerSettingMaxLevelKey_" + std::to_string(userId);
}

// The stage level is cut at compose_level_limit, while the buy level below has its own limit,
// fb_drawLvM. A stage level of 12 with limits 10 and 8 gives 10 for merging and 8 for buying.
std::int32_t FightTeam::GetCurrentCompoundMinLevel() {
    RW_PATCH(FightTeam, GetCurrentCompoundMinLevel);
    return std::min(StageLevel(*this, curGuan, bEndless), compose_level_limit);
}

std::int32_t FightTeam::GetCurrentBuyMinLevel() {
    RW_PATCH_OVERLOAD(FightTeam, GetCurrentBuyMinLevel, 0);
    return GetCurrentBuyMinLevel(curGuan, bEndless);
}

std::int32_t FightTeam::GetCurrentBuyMinLevel(std::int32_t guan, bool endless) {
    RW_PATCH_OVERLOAD(FightTeam, GetCurrentBuyMinLevel, 1, guan, endless);
    return std::min(StageLevel(*this, guan, endless), fb_drawLvM);
}

// Also stores the next stage's buy level in nextSoldierLv, whatever the answer. If fb_maxLevel_max
// were 100, stage 100 would compare itself with stage 101 under the endless formula.
bool FightTeam::IsShowSoldierLvUp() {
    RW_PATCH(FightTeam, IsShowSoldierLvUp);
    const std::int32_t next = curGuan + 1;
    const std::int32_t lastOrdinary = ConstantInt("fb_maxLevel_max");
    nextSoldierLv = GetCurrentBuyMinLevel(next, next > lastOrdinary);
    return GetCurrentBuyMinLevel() < nextSoldierLv;
}

std::int32_t FightTeam::DefaultAutoCompoundSoldierMaxLevel() {
    RW_PATCH(FightTeam, DefaultAutoCompoundSoldierMaxLevel);
    return GetCurrentCompoundMinLevel() + maxLevelLimit;
}

// The caps build on each other: a compound minimum of 5, a maxLevelLimit of 3 and a
// max_setting_synthesis of 2 give a default of 8 and a recommended cap of 10.
std::int32_t FightTeam::RecommendAutoCompoundSoldierMaxLevel() {
    RW_PATCH(FightTeam, RecommendAutoCompoundSoldierMaxLevel);
    return DefaultAutoCompoundSoldierMaxLevel() + max_setting_synthesis;
}

// Cut from above only; a low choice is stored as given.
void FightTeam::SetAutoCompoundPlayerSettingMaxLevel(std::int32_t level) {
    RW_PATCH(FightTeam, SetAutoCompoundPlayerSettingMaxLevel, level);
    engine::PlayerPrefs::SetInt(mAutoCompoundPlayerSettingMaxLevelKey(),
                                std::min(level, RecommendAutoCompoundSoldierMaxLevel()));
}

// Cut again on reading, because the recommended cap moves with the stage: a stored 9 counts as 7
// while the cap is 7 and as 9 once it reaches 12. Without a stored choice the recommended cap
// itself applies.
std::int32_t FightTeam::PlayerAutoCompoundSoldierMaxLevel() {
    RW_PATCH(FightTeam, PlayerAutoCompoundSoldierMaxLevel);
    const std::int32_t recommended = RecommendAutoCompoundSoldierMaxLevel();
    return std::min(engine::PlayerPrefs::GetInt(mAutoCompoundPlayerSettingMaxLevelKey(), recommended),
                    recommended);
}

std::int32_t FightTeam::GetPlayerCompoundSoldierMaxLevel() {
    RW_PATCH(FightTeam, GetPlayerCompoundSoldierMaxLevel);
    return maxSoldierLevel;
}
