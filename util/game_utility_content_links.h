#pragma once
// What the content helpers of GameUtility reach in the layers above the utilities: the boot entry
// component as the host of their routines, and the battle team to save. Each layer installs its
// implementation at start-up; until then the base classes serve as if that neighbour were absent
// (no boot entry, an empty team). The asset loader is GameUtilityUILinks::ResourceLoader().
// Main thread only.

#include <memory>
#include <vector>

#include "util/fight_team_data.h"

namespace engine {
class MonoBehaviour;
}

// The boot entry component (GameEntry.Instance), on which routines run and end with it.
class IGameEntryHost {
public:
    virtual ~IGameEntryHost() = default;
    // Null while there is none.
    virtual engine::MonoBehaviour* Instance() const;
};

// The battle formation (FightTeam): its current slot list, teamData.
class IFightTeam {
public:
    virtual ~IFightTeam() = default;
    virtual std::vector<FightTeamSlotData> TeamData() const;
};

class GameUtilityContentLinks {
public:
    GameUtilityContentLinks() = delete;

    // Null puts the stand-in back.
    static void SetGameEntry(std::shared_ptr<IGameEntryHost> entry);
    static void SetFightTeam(std::shared_ptr<IFightTeam> team);

    // Never null.
    static std::shared_ptr<IGameEntryHost> GameEntry();
    static std::shared_ptr<IFightTeam> FightTeam();

    // Every stand-in back (tests).
    static void Reset();
};
