/*
 * Groups table rows by session number and answers lookups by session, side and slot. The
 * dictionaries hold raw pointers into the row list, which m_rows keeps alive for them. A lookup
 * walks from the session to the side to the slot and gives null as soon as a step finds nothing.
 */
#include "simulation/game_run_team_config.h"

#include "config/data_manager.h"
#include "config/table_id.h"
#include "config/table_rows.h"

void GameRunTeamConfig::Session::Add(std::int32_t teamType, const gamerunroleinfo* row) {
    if (!row) return;
    auto& dict = teamType == kOwnTeam ? OwnTeamDict : EnemyTeamDict;
    auto& list = teamType == kOwnTeam ? OwnTeam : EnemyTeam;
    dict[row->slotId] = row;
    list.push_back(row);
}

const gamerunroleinfo* GameRunTeamConfig::Session::GetInfo(std::int32_t teamType, std::int32_t slotId) const {
    const auto& dict = teamType == kOwnTeam ? OwnTeamDict : EnemyTeamDict;
    const auto it = dict.find(slotId);
    return it == dict.end() ? nullptr : it->second;
}

void GameRunTeamConfig::Init() {
    Init(RowListOf<gamerunroleinfo>(DataManager::Instance().Table(TableID::gamerunroleinfo),
                                    "gamerunroleinfo"));
}

void GameRunTeamConfig::Init(std::shared_ptr<const std::vector<std::unique_ptr<gamerunroleinfo>>> rows) {
    m_rows = std::move(rows);
    if (!m_rows) return;
    for (const auto& row : *m_rows) {
        if (!row) continue;
        auto it = sessionDict.find(row->session);
        if (it == sessionDict.end()) {
            it = sessionDict.emplace(row->session, Session{}).first;
            // The first row of a session sets its count: rows with 5 and then 8 leave it at 5.
            it->second.LoopCountTime = row->loopcounttime;
        }
        it->second.Add(row->teamType, row.get());
    }
}

const gamerunroleinfo* GameRunTeamConfig::GetInfo(std::int32_t sessionId, std::int32_t teamType,
                                                  std::int32_t slotId) const {
    const Session* session = GetSessionInfo(sessionId);
    return session ? session->GetInfo(teamType, slotId) : nullptr;
}

const GameRunTeamConfig::Session* GameRunTeamConfig::GetSessionInfo(std::int32_t sessionId) const {
    const auto it = sessionDict.find(sessionId);
    // The address stays good while other sessions are added, because std::map does not move its
    // elements.
    return it == sessionDict.end() ? nullptr : &it->second;
}
