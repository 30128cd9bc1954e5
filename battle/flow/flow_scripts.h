#pragma once
// The script surface of battle/flow, registered with every new script environment.

class ScriptBinder;

void BindFlowScripts(ScriptBinder& b);
// The battle controller's scene loading, stage entry and speed (game_ctrl_scripts.cpp).
void BindGameCtrlStageScripts(ScriptBinder& b);
// The battle controller's handles, lists, sets and dictionaries (game_ctrl_fields_scripts.cpp).
void BindGameCtrlFieldScripts(ScriptBinder& b);
// The formation controller's handles, lists, boss growth, skill lists and dictionaries
// (fight_team_fields_scripts.cpp).
void BindFightTeamFieldScripts(ScriptBinder& b);
// The formation controller's fight start, march and per-frame watch (fight_team_scripts_start.cpp).
void BindFightTeamStartScripts(ScriptBinder& b);
// The formation controller's fight-over check, waves, walk back and revive
// (fight_team_scripts_over.cpp).
void BindFightTeamOverScripts(ScriptBinder& b);
// The arena and peak PVP rounds (fight_team_scripts_pvp.cpp).
void BindFightTeamPvpScripts(ScriptBinder& b);
// The formation's occupants, queries, hints, seats and level refresh
// (fight_team_scripts_formation.cpp).
void BindFightTeamFormationScripts(ScriptBinder& b);
// The battle controller's new-skin list and stage reward box (reward_box.cpp).
void BindNewSkinAndBoxScripts(ScriptBinder& b);
// The formation controller's god summons and lookups (god_summon_lookup.cpp).
void BindGodSummonScripts(ScriptBinder& b);
// The formation's touch input, automatic merging, buff hints and unlock texts (formation_scripts.cpp).
void BindFormationTouchScripts(ScriptBinder& b);
// The mode entries, mode starts and the spawner's mode operations (mode_scripts_bind.cpp).
void BindModeScripts(ScriptBinder& b);
