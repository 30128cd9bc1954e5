// Every seam back to its base; each seam keeps its own slot (i_*_links.cpp).

#include "battle/units/battle_links.h"

#include "battle/units/i_auto_round_links.h"

void BattleLinks::ResetAll() {
    SetFlow(nullptr);
    SetTargeting(nullptr);
    SetSkills(nullptr);
    SetBuffs(nullptr);
    SetPresentation(nullptr);
    SetReplay(nullptr);
    SetTower(nullptr);
    SetTroopFlow(nullptr);
    SetSimulation(nullptr);
    SetAudio(nullptr);
    SetUIControls(nullptr);
    SetUIFramework(nullptr);
    SetBoot(nullptr);
    AutoRoundLinks::Set(nullptr);
}
