#pragma once
// The demo tower defence resumed from its own sync text: once its second wave has ended, the
// sync text is printed ("td sync: <JSON>"), the battle is quit and started again from a battle
// state that carries it and the board's cards, and once the cards stand again the board is
// compared with the one before ("td resumed: <n> heroes, board equal <true|false>": card ids,
// levels and tombs by point).

#include <cstdint>
#include <cstdio>
#include <string>

namespace gameclient {

// Forgets a previous demo's resume (each demo battle resumes once).
void ResetTdDemoSync();
// Called by the demo's frame first, with the waves the service has ended; true while the restart is under
// way, when the demo's frame must do nothing else (the quit's status is no result, and the scripts' next
// answers wait for the new board).
bool TdDemoSyncFrame(std::FILE* out, const std::string& scene, const std::string& map,
                     std::int32_t wavesEnded);

}  // namespace gameclient
