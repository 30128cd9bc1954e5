#pragma once
// The test run's side of the formation controller: the session configuration it builds once,
// the battle constants, the default and the session teams, and the export of a stored team to
// the CSV layout of table gamerunroleinfo. Works on the controller it is given, and does nothing to
// it once that controller is gone (the flow holding this outlives the scene); main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "simulation/game_run_team_config.h"

class TestRunTeam {
public:
    explicit TestRunTeam(FightTeam& team) : m_team(&team) {}

    // The session configuration, built by GameRunTeamConfig.Init on the first read.
    GameRunTeamConfig& CurGameRunTeamConfig();
    // Uses `config` in place of the table's (a test, a tool); kept from now on.
    void SetGameRunTeamConfig(std::unique_ptr<GameRunTeamConfig> config) { m_config = std::move(config); }

    // The own-side row of that session and slot, or null.
    const gamerunroleinfo* getroleinfo(std::int32_t session, std::int32_t slotId);
    // initNode, then InitFightData(session).
    void InitRunData(std::int32_t session);
    // The eleven battle constants, by name; a constant that is not a number keeps its field.
    void initNode();
    // initDefaultTeamData, then GetTeamData(session).
    void InitFightData(std::int32_t session);
    void initDefaultTeamData();
    static FightTeam::SlotData initSlot(std::int32_t slotId, const std::vector<std::int32_t>& openSlotIds,
                                        std::int32_t heroSlotId, std::int32_t heroUnitId);
    // teamData: the default team with the session's own rows of slots 1 to 49 laid over it.
    void GetTeamData(std::int32_t session);

    // The stored "teamData" written as the team CSV; false (logged, no file) when it is not the
    // stored form.
    bool GetData();
    // The three header lines and a line per slot, replacing the file; false when it cannot be written.
    bool WriteAllLines(const std::vector<FightTeam::SlotData>& slots);
    // <data folder>/../type_gamerunroleinfo.csv
    static std::string CsvPath();
    static std::string CsvText(const std::vector<FightTeam::SlotData>& slots);

    void getLocalTeamData();
    void adapterOldData();

    // Loads the textures of petrified and frozen units (a failed load stores null), each moving the
    // boot loading bar with its tip; then makes sure the floating-text manager exists.
    void initScene();
    static constexpr const char* kLandificationTip = "加载游戏场景(加载不消耗流量)...";
    static constexpr const char* kFrozenTip = "加载地图资源(加载不消耗流量)...";

private:
    engine::Ref<FightTeam> m_team;
    std::unique_ptr<GameRunTeamConfig> m_config;
};
