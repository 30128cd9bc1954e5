#pragma once
// The test run's session configuration, built from the rows of table gamerunroleinfo: per
// session number the fights it asks for and its own and enemy rows, by side and slot. Built once
// by the test-run formation and kept; later table changes are not seen. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "config/generated/records/gamerunroleinfo.h"

class GameRunTeamConfig {
public:
    // A row's side: 1 the own side, every other value the enemy side.
    static constexpr std::int32_t kOwnTeam = 1;
    static constexpr std::int32_t kEnemyTeam = 2;

    class Session {
    public:
        // Files the row on the own side for team type 1, else on the enemy side; a later row of
        // one slot replaces the earlier in the side's dictionary (both stay in the list).
        void Add(std::int32_t teamType, const gamerunroleinfo* row);
        // The row of that side and slot, or null.
        const gamerunroleinfo* GetInfo(std::int32_t teamType, std::int32_t slotId) const;

        std::int32_t LoopCountTime = 10;
        std::int32_t SessionNumber = 0;
        std::vector<const gamerunroleinfo*> OwnTeam;
        std::vector<const gamerunroleinfo*> EnemyTeam;
        std::unordered_map<std::int32_t, const gamerunroleinfo*> OwnTeamDict;
        std::unordered_map<std::int32_t, const gamerunroleinfo*> EnemyTeamDict;
    };

    // Fills sessionDict from the data manager's rows of table gamerunroleinfo (none bound: empty).
    void Init();
    // Fills sessionDict from `rows`, in order; the rows stay alive with the configuration.
    void Init(std::shared_ptr<const std::vector<std::unique_ptr<gamerunroleinfo>>> rows);
    // The row, or null when the session or the slot is unknown.
    const gamerunroleinfo* GetInfo(std::int32_t sessionId, std::int32_t teamType, std::int32_t slotId) const;
    // The session, or null.
    const Session* GetSessionInfo(std::int32_t sessionId) const;

    std::vector<Session> SessionList;  // declared only: never filled or read
    std::map<std::int32_t, Session> sessionDict;

private:
    std::shared_ptr<const std::vector<std::unique_ptr<gamerunroleinfo>>> m_rows;
};
