#pragma once
// The unit quad trees of each battle map (one per tree class, over the map's walkable box) and
// the collections over them that serve target search when the grid search is not used: the
// units of one side passing a filter, and whether one unit passes. Trees are kept per map name
// for the life of the process. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "battle/targeting/fast_quad_tree.h"
#include "battle/targeting/target_filters.h"

namespace engine {
class GameObject;
}
class ICaster;
class ICharacter;

class FastFindTargetMgr {
public:
    using Tree = FastQuadTree<IFastQuadTree>;
    using TreeArray = std::array<std::unique_ptr<Tree>, 2>;
    using Units = std::vector<ICharacter*>;

    FastFindTargetMgr() = delete;

    static constexpr std::array<enFastQuadTreeClassify, 2> mFastQuadTreeClassifies{
        enFastQuadTreeClassify::Battle, enFastQuadTreeClassify::HangUp};
    static constexpr float mFastQuadTreeBoundsSmallest = 16.0f;

    // Makes the trees of the map now loaded current, building them over the box of the
    // navigation mesh's vertices (grown from the origin) on the map's first load.
    static void BuildGridTreeByNavMesh();
    // The current map's tree of that class; null before the first build.
    static Tree* GetFastQuadTree(enFastQuadTreeClassify classify);
    // The layer whose units the filter may hit, seen from the unit's object (-1: any).
    static std::int32_t GetTargetLayer(engine::GameObject* unitObject, const FindTargetRangeType& filter);
    // Appends the player-side (enemy-side) units of the caster's tree that pass the filter; with
    // bCullIgnoreTarget the units to be passed over go to ignoreTargets. The enemy side ends with
    // the battle's wall when there is one (not for a hang-up caster).
    static void AddSoldierLayerObjToTarget(Units& targets, Units& ignoreTargets,
                                           const FindTargetRangeType& filter, ICaster* selfObj,
                                           bool bCullIgnoreTarget);
    static void AddEnemyLayerObjToTarget(Units& targets, Units& ignoreTargets,
                                         const FindTargetRangeType& filter, ICaster* selfObj,
                                         bool bCullIgnoreTarget);
    // Whether one unit passes the filter as seen from selfObj (the soldier kind is not tested).
    static bool IsRangeTarget(ICharacter* target, const FindTargetRangeType& filter, ICaster* selfObj);

    // Drops every tree (tests).
    static void Reset();

    static std::unordered_map<std::string, TreeArray> mFastQuadTreeMaping;
    static TreeArray* mCurrentMapFastQuadTree;
    static std::int32_t mCurMapNameId;

private:
    static void AddLayerObjToTarget(enFastQuadTreeOwnerUnit side, Units& targets, Units& ignoreTargets,
                                    const FindTargetRangeType& filter, ICaster* selfObj,
                                    bool bCullIgnoreTarget);
};
