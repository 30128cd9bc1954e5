/*
 * Keeps a pair of quad trees per map name and answers target filter queries over the pair of the
 * current map. BuildGridTreeByNavMesh has to run first: it sets the pointer GetFastQuadTree reads,
 * and until then the collections append nothing, not even the wall. Both public collections end in
 * AddLayerObjToTarget, which goes through the units of one side's root and tests no distance.
 * IsRangeTarget does not touch the trees; it judges one given unit by its layer and shares the
 * type and route tests.
 */
#include "battle/targeting/fast_find_target_mgr.h"

#include "battle/targeting/targeting_detail.h"
#include "battle/units/cast_cache.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/bounds.h"
#include "platform/physics/nav_mesh.h"
#include "util/fast_layer_mask.h"

std::unordered_map<std::string, FastFindTargetMgr::TreeArray> FastFindTargetMgr::mFastQuadTreeMaping;
// Points at a value inside mFastQuadTreeMaping. Adding maps keeps it valid, because an
// unordered_map does not move its elements on a rehash; clearing the map does not.
FastFindTargetMgr::TreeArray* FastFindTargetMgr::mCurrentMapFastQuadTree = nullptr;
std::int32_t FastFindTargetMgr::mCurMapNameId = 0;

namespace {

// A type outside the tag list passes. With three tags, type 1 is decided by tag 1, while types -1
// and 3 pass untested.
bool TypePasses(const FindTargetRangeType& filter, std::int32_t type) {
    return type < 0 || type >= static_cast<std::int32_t>(filter.mTargetTypeTags.size()) ||
           filter.mTargetTypeTags[static_cast<std::size_t>(type)];
}

bool RoutePasses(const FindTargetRangeType& filter, ICharacter& unit) {
    return filter.mSkillTargetAttackType == SkillTargetAttackType::Both ||
           unit.RouteType() == filter.mSkillTargetAttackTypeValue;
}

// Kinds count from 1 and bits from 0: kind 5 tests bit 4, so flags of 16 let it pass. The mask
// keeps the shift below 32, which makes kind 33 share bit 0 with kind 1. Kinds below 1 pass
// untested.
bool KindPasses(const FindTargetRangeType& filter, std::int32_t kind) {
    if (kind < 1) return true;
    const auto bit = static_cast<std::uint32_t>(kind - 1) & 31u;
    return ((static_cast<std::uint32_t>(filter.mTargetSoldierKindFlags) >> bit) & 1u) != 0;
}

using targeting_detail::ObjectId;

// A caster that does not implement IFakeBehaviour counts as not released.
bool ReleasedBehaviour(ICaster* caster) {
    auto* behaviour = CachedCast<IFakeBehaviour>(caster);
    return behaviour && behaviour->IsNull();
}

}  // namespace

void FastFindTargetMgr::BuildGridTreeByNavMesh() {
    RW_PATCH_STATIC(FastFindTargetMgr, BuildGridTreeByNavMesh);
    const std::string mapName = BattleLinks::Flow().curMapName();
    mCurMapNameId = FindTargetRangeType::GetHashCode(mapName);
    // A map seen before gets its old trees back with whatever they still hold, and the navigation
    // mesh is not read again.
    if (auto it = mFastQuadTreeMaping.find(mapName); it != mFastQuadTreeMaping.end()) {
        mCurrentMapFastQuadTree = &it->second;
        return;
    }
    // The box starts as a point at the origin, so the origin is inside it even when the mesh lies
    // elsewhere: vertices from x 10 to x 50 give a box from 0 to 50.
    engine::Bounds box{};
    for (const engine::Vector3& v : engine::NavMesh::CalculateTriangulation().vertices)
        box.Encapsulate(v);
    TreeArray trees;
    // The class value is the array index, and GetFastQuadTree reads by the same index. The
    // smallest bound is compared with a floor area, not a side: at 16, a 4 by 4 node is a leaf and
    // an 8 by 4 node splits into four of 4 by 2.
    for (enFastQuadTreeClassify classify : mFastQuadTreeClassifies)
        trees[static_cast<std::size_t>(classify)] =
            std::make_unique<Tree>(box, mFastQuadTreeBoundsSmallest, classify);
    mCurrentMapFastQuadTree = &mFastQuadTreeMaping.emplace(mapName, std::move(trees)).first->second;
}

FastFindTargetMgr::Tree* FastFindTargetMgr::GetFastQuadTree(enFastQuadTreeClassify classify) {
    RW_PATCH_STATIC(FastFindTargetMgr, GetFastQuadTree, classify);
    const auto i = static_cast<std::int64_t>(classify);
    if (!mCurrentMapFastQuadTree || i < 0 || i >= static_cast<std::int64_t>(mCurrentMapFastQuadTree->size()))
        return nullptr;
    return (*mCurrentMapFastQuadTree)[static_cast<std::size_t>(i)].get();
}

std::int32_t FastFindTargetMgr::GetTargetLayer(engine::GameObject* unitObject,
                                               const FindTargetRangeType& filter) {
    RW_PATCH_STATIC(FastFindTargetMgr, GetTargetLayer, unitObject, filter);
    switch (filter.mSkillTargetCampType) {
        case SkillTargetCampType::Friend:
        case SkillTargetCampType::FriendOutSelf:
            return unitObject ? unitObject->Layer() : FastLayerMask::Both_LayerValue();
        // Enemy is relative to the asking unit, so the two side layers swap. A unit on neither
        // layer gets both.
        case SkillTargetCampType::Enemy: {
            const int layer = unitObject ? unitObject->Layer() : -2;
            if (layer == FastLayerMask::Soldier_LayerValue()) return FastLayerMask::Enemy_LayerValue();
            if (layer == FastLayerMask::Enemy_LayerValue()) return FastLayerMask::Soldier_LayerValue();
            return FastLayerMask::Both_LayerValue();
        }
        default:
            return FastLayerMask::Both_LayerValue();
    }
}

void FastFindTargetMgr::AddSoldierLayerObjToTarget(Units& targets, Units& ignoreTargets,
                                                   const FindTargetRangeType& filter, ICaster* selfObj,
                                                   bool bCullIgnoreTarget) {
    RW_PATCH_STATIC(FastFindTargetMgr, AddSoldierLayerObjToTarget, targets, ignoreTargets, filter, selfObj,
                    bCullIgnoreTarget);
    AddLayerObjToTarget(enFastQuadTreeOwnerUnit::Hero, targets, ignoreTargets, filter, selfObj,
                        bCullIgnoreTarget);
}

void FastFindTargetMgr::AddEnemyLayerObjToTarget(Units& targets, Units& ignoreTargets,
                                                 const FindTargetRangeType& filter, ICaster* selfObj,
                                                 bool bCullIgnoreTarget) {
    RW_PATCH_STATIC(FastFindTargetMgr, AddEnemyLayerObjToTarget, targets, ignoreTargets, filter, selfObj,
                    bCullIgnoreTarget);
    AddLayerObjToTarget(enFastQuadTreeOwnerUnit::Enemy, targets, ignoreTargets, filter, selfObj,
                        bCullIgnoreTarget);
}

// Of the camp types only FriendOutSelf is looked at here; the caller has already chosen the side,
// and no layer is compared.
void FastFindTargetMgr::AddLayerObjToTarget(enFastQuadTreeOwnerUnit side, Units& targets,
                                            Units& ignoreTargets, const FindTargetRangeType& filter,
                                            ICaster* selfObj, bool bCullIgnoreTarget) {
    if (!selfObj) return;
    const bool hangUp = selfObj->IsHangUpMode();
    // The caster's mode picks the tree, so a hang-up caster and a battle caster never collect from
    // the same one.
    Tree* tree = GetFastQuadTree(hangUp ? enFastQuadTreeClassify::HangUp : enFastQuadTreeClassify::Battle);
    Tree::Node* root = tree ? tree->GetRootTree(side) : nullptr;
    if (!root) return;
    // A root's map holds the units of all its leaves, so there is no descent through the children.
    // The references are weak, and an entry whose unit is gone yields null and is skipped.
    root->referUnits.ForEach([&](const void*, const LiveRef<IFastQuadTree>& kept) {
        IFastQuadTree* node = kept.Get();
        ICharacter* unit = node ? node->OwnerCharacter() : nullptr;
        // Dead units can still be in the tree until they are taken out.
        if (!unit || unit->BDead()) return;
        if (!RoutePasses(filter, *unit)) return;
        if (filter.mSkillTargetCampType == SkillTargetCampType::FriendOutSelf &&
            static_cast<ICaster*>(unit) == selfObj)
            return;
        if (!TypePasses(filter, unit->CharacterType())) return;
        if (!KindPasses(filter, unit->GetCharacterKind())) return;
        (bCullIgnoreTarget && unit->NeedIgnore() ? ignoreTargets : targets).push_back(unit);
    });
    if (side != enFastQuadTreeOwnerUnit::Enemy || hangUp) return;
    IBattleFlowLinks& flow = BattleLinks::Flow();
    engine::Transform* wallTran = flow.isHavWall() ? flow.curWallTran() : nullptr;
    if (!wallTran) return;
    // The wall comes from the battle flow, not from the tree walk. It gets the type and route
    // tests only, and it goes to targets even when bCullIgnoreTarget is set.
    ICharacter* wall = FastCasterCacheExtend::FastGetCache<ICharacter>(wallTran->GetGameObject());
    if (wall && TypePasses(filter, wall->CharacterType()) && RoutePasses(filter, *wall))
        targets.push_back(wall);
}

bool FastFindTargetMgr::IsRangeTarget(ICharacter* target, const FindTargetRangeType& filter,
                                      ICaster* selfObj) {
    RW_PATCH_STATIC(FastFindTargetMgr, IsRangeTarget, target, filter, selfObj);
    if (!target || target->IsNull() || !selfObj || ReleasedBehaviour(selfObj)) return false;
    const std::int32_t a = target->GameObjectId();
    const std::int32_t b = ObjectId(selfObj);
    // Settled before the other tests, so the caster itself passes whatever its layer, type or
    // route.
    if (filter.mSkillTargetCampType == SkillTargetCampType::OnlyMyself) return a == b;
    const std::int32_t layer = GetTargetLayer(selfObj->GameObject(), filter);
    engine::GameObject* targetObject = target->GameObject();
    // When one layer is required, a target without an object fails; when both are allowed, the
    // object is not needed.
    if (layer != FastLayerMask::Both_LayerValue() && (!targetObject || layer != targetObject->Layer()))
        return false;
    if (!TypePasses(filter, target->CharacterType())) return false;
    if (!RoutePasses(filter, *target)) return false;
    // Self is recognised by object id here, whereas the collection compares pointers.
    return !(filter.mSkillTargetCampType == SkillTargetCampType::FriendOutSelf && a == b);
}

void FastFindTargetMgr::Reset() {
    RW_PATCH_STATIC(FastFindTargetMgr, Reset);
    // Cleared before the map, since it points into it. Tree and node pointers obtained earlier
    // dangle after this call.
    mCurrentMapFastQuadTree = nullptr;
    mFastQuadTreeMaping.clear();
    mCurMapNameId = 0;
}
