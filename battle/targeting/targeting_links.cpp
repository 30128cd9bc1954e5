/*
 * Answers the battle units' questions about quad trees, grid cells and walkable positions by
 * passing each one to a static targeting class. Nothing is stored in the object itself, so results
 * depend on the state those classes hold at the time of the call. Each method opens with its
 * RW_PATCH line, which repeats the method's name and parameters and has to follow the signature
 * when that changes.
 */
#include "battle/targeting/targeting_links.h"

#include "battle/targeting/character_utility.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/targeting/index_table.h"
#include "battle/units/i_targeting_links.h"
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
    // The shape search's set-aside units belong to the battle that ends.
    FindTargetMgr::ignoreTarget.clear();
}

// Gives out the address of the static table, not a copy: a write through it changes the shared
// grid, and the caller must not delete it.
GridArray* TargetingLinks::allPlayers() {
    RW_PATCH(TargetingLinks, allPlayers);
    return &IndexTable::allPlayers;
}

GridArray* TargetingLinks::allEnemies() {
    RW_PATCH(TargetingLinks, allEnemies);
    return &IndexTable::allEnemies;
}

bool TargetingLinks::IsNavPostion(engine::Vector3 position) {
    RW_PATCH(TargetingLinks, IsNavPostion, position);
    return CharacterUtility::IsNavPostion(position);
}

engine::Vector3 TargetingLinks::FixNavPostion(engine::Vector3 position) {
    RW_PATCH(TargetingLinks, FixNavPostion, position);
    return CharacterUtility::FixNavPostion(position);
}
