// The peak PVP executor's match state: the snapshot intake, skins and leader levels, the modes
// and the accessors.

#include "simulation/peak_pvp_mgr.h"

#include <exception>
#include <utility>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/unit_messages.h"
#include "config/data_manager_links.h"
#include "foundation/patch/patch_hook.h"
#include "replay/peak_pvp_file.h"
#include "simulation/peak_pvp_snapshot.h"
#include "util/p.h"

// Brings the match state back to its start, with run_type on Excute, the mode in which GameEnd
// requests another match. s_setup is counted up, not zeroed, so a value saved before the reset no
// longer matches.
void PeakPVPMgr::Reset() {
    result.reset();
    round_count = 0;
    is_requested = false;
    m_AtkUserId.clear();
    m_AtkJsonStr.clear();
    m_DefJsonStr.clear();
    m_PvpAtkTeamData = {};
    m_PvpDefTeamData = {};
    battleDetial.clear();
    m_StartFightTime = 0;
    m_EndFightTime = 0;
    action.clear();
    run_type = RunType::Excute;
    loop_json.clear();
    s_setupPending = false;
    ++s_setup;
}

bool PeakPVPMgr::OnGameTopPVP(const std::string& o) {
    RW_PATCH_STATIC(PeakPVPMgr, OnGameTopPVP, o);
    // Stored before the text is parsed, so battleDetial holds a refused snapshot too. The result
    // and team data of the former match are still in place after a refusal.
    battleDetial = o;
    P::Log("任务数据" + o);
    std::string reason;
    std::optional<PeakPVPSnapshot> snap = ReadPeakPVPSnapshot(o, reason);
    if (!snap) {
        P::Log("peak PVP snapshot refused: " + reason);
        return false;
    }
    // NewGame and the dumps below read from snap, so they have to come before the two moves that
    // empty its teams.
    NewGame(snap->gameId, snap->atk.userId, snap->def.userId, snap->team_1_count, snap->team_2_count);
    try {
        PeakPVPFile::WriteBattle(snap->gameId, o);
    } catch (const std::exception& e) {
        // The match is fought all the same; only its battle file is missing.
        P::LogException(e);
    }
    m_AtkJsonStr = snap->userA.dump();
    m_DefJsonStr = snap->userB.dump();
    m_PvpAtkTeamData = std::move(snap->atk);
    m_PvpDefTeamData = std::move(snap->def);
    // Reads the member, since snap->atk has been moved from. Only the attacker's skins are
    // collected, and they are dropped when there is no GameCtrl.
    std::vector<HeroSkinCollection> skins = ParseSkins(m_PvpAtkTeamData.skins, m_PvpAtkTeamData.userHero);
    if (GameCtrl* ctrl = GameCtrl::Instance())
        ctrl->pri_newSkinInfo = std::make_unique<std::vector<HeroSkinCollection>>(std::move(skins));
    // Fired last, so that handlers find the result, both teams and the skins of the new match
    // already set.
    for (const auto& [id, arg] : snap->messages)
        UnitMessages::Fire(id, arg);
    return true;
}

void PeakPVPMgr::NewGame(const std::string& game_id, std::int32_t id1, std::int32_t id2,
                         std::int32_t team_1_count, std::int32_t team_2_count) {
    RW_PATCH_STATIC(PeakPVPMgr, NewGame, game_id, id1, id2, team_1_count, team_2_count);
    // Replaces a result left from an earlier match, which is destroyed here.
    result.emplace(game_id, id1, id2, team_1_count, team_2_count);
    round_count = 0;
}

// Groups skins by hero, in order of first appearance. With hero 7 wearing "702" and no hero 9 in
// heros, the skins 7/"701", 9/"901" and 7/"702" give one collection for hero 7: 701 not worn, 702
// worn.
std::vector<HeroSkinCollection> PeakPVPMgr::ParseSkins(const std::vector<CampSkins>& skins,
                                                       const std::vector<CampUserHero>& heros) {
    RW_PATCH_STATIC(PeakPVPMgr, ParseSkins, skins, heros);
    std::vector<HeroSkinCollection> list;
    for (const CampSkins& skin : skins) {
        const CampUserHero* hero = nullptr;
        for (const CampUserHero& h : heros)
            if (h.heroId == skin.heroId) {
                hero = &h;
                break;
            }
        if (!hero) continue;
        HeroSkinCollection* collection = nullptr;
        for (HeroSkinCollection& c : list)
            if (c.heroId == skin.heroId) collection = &c;
        // The pointer goes into list, and a later emplace_back may move the elements, so it is
        // looked up afresh for each skin.
        if (!collection) collection = &list.emplace_back(skin.heroId);
        // Worn is decided by comparing texts, not numbers: "+702" and "702" have the same SkinId
        // but do not match.
        collection->skinList.emplace_back(skin.SkinId(), skin.skinLev, hero->heroSkin == skin.heroSkinId);
    }
    return list;
}

// Uses the defender team stored by OnGameTopPVP, so it has to run after it. The table is cleared
// first so that no hero of an earlier enemy remains; if a heroId occurs twice, the last level
// wins.
void PeakPVPMgr::ParseEnemyLeaderLv() {
    RW_PATCH_STATIC(PeakPVPMgr, ParseEnemyLeaderLv);
    EnemyManager* enemies = EnemyManager::Instance();
    if (!enemies) return;
    enemies->PvpheroLeaderLevDic.clear();
    for (const CampUserHero& hero : m_PvpDefTeamData.userHero)
        enemies->PvpheroLeaderLevDic[hero.heroId] = hero.commanderLv;
}

void PeakPVPMgr::GameEnd() {
    RW_PATCH_STATIC(PeakPVPMgr, GameEnd);
    s_setupPending = false;
    // Excute requests the next match and LocalLoop runs the stored loop_json again. Local turns
    // into Report, so a further GameEnd starts nothing.
    switch (run_type) {
        case RunType::Excute:
            RequestPeakPVP();
            break;
        case RunType::LocalLoop:
            RequestPeakPVPTestLoop(loop_json);
            break;
        case RunType::Local:
            run_type = RunType::Report;
            break;
        case RunType::Report:
            break;
    }
    // Called in all modes and after the switch, so after a Local match the listener already sees
    // Report.
    if (matchEnded) matchEnded();
}

std::string PeakPVPMgr::GetGameID() {
    RW_PATCH_STATIC(PeakPVPMgr, GetGameID);
    return result ? result->game_id : std::string();
}

// Counts the rounds recorded in the result, not round_count; 0 without a match.
std::int32_t PeakPVPMgr::GetRound() {
    RW_PATCH_STATIC(PeakPVPMgr, GetRound);
    return result ? static_cast<std::int32_t>(result->rounds.size()) : 0;
}

// Without a match the answer is 1.0, so units count as being at full health and not as dead.
float PeakPVPMgr::GetHpPercent(std::int32_t v, std::int32_t slotId) {
    RW_PATCH_STATIC(PeakPVPMgr, GetHpPercent, v, slotId);
    return result ? result->GetHpPercent(v, slotId) : 1.0f;
}

std::int32_t PeakPVPMgr::GetWinnerCount(std::int32_t v) {
    RW_PATCH_STATIC(PeakPVPMgr, GetWinnerCount, v);
    return result ? result->GetWinnerCount(v) : 0;
}

// Null without a match, so callers have to check before they read the list.
const std::vector<std::int32_t>* PeakPVPMgr::GetWinnerBuff(std::int32_t v) {
    RW_PATCH_STATIC(PeakPVPMgr, GetWinnerBuff, v);
    return result ? result->GetWinnerBuff(v) : nullptr;
}
