#pragma once
// How a level of the cut mini-game ends. Once a second (first 3 s after the level is built) every
// actionable fighter looks for an enemy; while the game runs, the level is lost when no own
// fighter is left and the castle opens when every win-condition enemy is dead. In the castle
// phase the level settles once at least 5 s have passed and the chest is open, nobody walks the
// steps any more, or 5 s have passed since the last arrival. A level settles exactly once.

#include "modes/action/act_game_config.h"

class CutVxBattleController {
public:
    static constexpr float kSearchDelay = 3.0f;
    static constexpr float kSearchInterval = 1.0f;

    CutVxBattleController();
    CutVxBattleController(const CutVxBattleController&) = delete;
    CutVxBattleController& operator=(const CutVxBattleController&) = delete;

    void DoUpdate();
    // Called whenever a fighter finishes its walk.
    void ResetOutTime();
    void OnSearchTick();
    // Stops the search for good.
    void Release();

    ActGameTick searchTick;
    float CurTime = 0.0f;
    float EndOutTime = 0.0f;
};
