#pragma once
// The start-up of replay/, after the battle libraries': the recorder fills the battle's replay
// seam (whose exit ends any playback), names recorded ancestors in hierarchy paths, the replay
// records join the serializer, and the formation controller gains its replay members for the
// scripts.

class ScriptBinder;

namespace ReplayStartup {

void Startup();
// The never-recording seam back, the recording switched off, the player reset (tests).
void Reset();
// FightTeam's replay members (replay_team_scripts.cpp).
void BindTeamScripts(ScriptBinder& b);
// The recorder's script-only operations and the recorded objects' index counters
// (record_scripts.cpp).
void BindRecordScripts(ScriptBinder& b);

}  // namespace ReplayStartup
