#include "battle/targeting/targeting_links.h"

#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "foundation/patch/patch_hook.h"

IFastQuadTreeIndex* TargetingLinks::GetFastQuadTree(enFastQuadTreeClassify classify) {
    RW_PATCH(TargetingLinks, GetFastQuadTree, classify);
    return FastFindTargetMgr::GetFastQuadTree(classify);
}

std::int32_t TargetingLinks::XToColumn(float x) const {
    RW_PATCH(TargetingLinks, XToColumn, x);
    return IndexTable::XToColumn(x);
}

std::int32_t TargetingLinks::ZToRow(float z) const {
    RW_PATCH(TargetingLinks, ZToRow, z);
    return IndexTable::ZToRow(z);
}

void TargetingLinks::EndBattleClearAll() {
    RW_PATCH(TargetingLinks, EndBattleClearAll);
    FasterFindTargetMgr::EndBattleClearAll();
}

GridArray* TargetingLinks::allPlayers() {
    RW_PATCH(TargetingLinks, allPlayers);
    return &IndexTable::allPlayers;
}

GridArray* TargetingLinks::allEnemies() {
    RW_PATCH(TargetingLinks, allEnemies);
    return &IndexTable::allEnemies;
}
