// What the tower units ask of the manager: the list of empty points.
#include <algorithm>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "modes/tower/tower_defense_manager.h"
#include "platform/base/debug_log.h"

namespace {

// Both callers log after their change, so the number behind the comma is the new size of tp_empty.
void LogEmpty(std::int32_t index) {
    engine::Debug::Log("CDAAA SetEmpty=" + std::to_string(index) + "," +
                       std::to_string(TowerDefenseManager::tp_empty.size()));
}

}  // namespace

void TowerDefenseManager::SetPlace(TowerPoint* tp) {
    RW_PATCH_STATIC(TowerDefenseManager, SetPlace, tp);
    if (!tp) return;
    const auto at = std::find(tp_empty.begin(), tp_empty.end(), tp->index);
    // Erases one match, which is enough while an index is listed once; an unlisted index changes
    // nothing.
    if (at != tp_empty.end()) tp_empty.erase(at);
    LogEmpty(tp->index);
}

void TowerDefenseManager::SetEmpty(TowerPoint* tp) {
    RW_PATCH_STATIC(TowerDefenseManager, SetEmpty, tp);
    if (!tp) return;
    // Freeing a point twice adds it once. A freed index goes last: from 0,1,2, taking 0 and
    // freeing it gives 1,2,0.
    if (std::find(tp_empty.begin(), tp_empty.end(), tp->index) == tp_empty.end())
        tp_empty.push_back(tp->index);
    LogEmpty(tp->index);
}
