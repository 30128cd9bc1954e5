/*
 * Static helpers that retarget units and keep positions near the navigation mesh. Translate adds
 * the offset and passes the sum through FixNavPostion, which shares its mesh test, SampleNear,
 * with IsNavPostion. ResetAllCharTarget walks the children of one side's spawn root through
 * ForEachUnitUnder.
 */
#include "battle/targeting/character_utility.h"

#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_character.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/physics/nav_mesh.h"

namespace {

// Height is flattened to 0 before sampling, so a unit's y never decides whether it counts as being
// on the mesh.
bool SampleNear(engine::Vector3 p) {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(engine::Vector3{p.x, 0.0f, p.z}, hit,
                                           CharacterUtility::kSampleDistance, engine::NavMesh::AllAreas);
}

// The fighter of each child of root (in child order) that is of the side: an enemy or a hero.
template <class Visit>
void ForEachUnitUnder(engine::Transform* root, bool enemies, Visit&& visit) {
    if (!root) return;
    for (int i = 0, n = root->ChildCount(); i < n; ++i) {
        engine::GameObject* go = root->GetChild(i)->GetGameObject();
        ICharacter* unit = FastCasterCacheExtend::FastGetCache<ICharacter>(go);
        // Children without a cached ICharacter are skipped. With enemies true the test keeps units
        // whose BHero is false, and the other way round.
        if (unit && unit->BHero() != enemies) visit(*unit, *go);
    }
}

}  // namespace

bool CharacterUtility::CharacterIsNull(ICharacter* character) {
    RW_PATCH_STATIC(CharacterUtility, CharacterIsNull, character);
    return character && !character->IsNull();
}

void CharacterUtility::ResetAllCharTarget(bool isHero, ICharacter* selfObj, ICharacter* defTran) {
    RW_PATCH_STATIC(CharacterUtility, ResetAllCharTarget, isHero, selfObj, defTran);
    IBattleFlowLinks& flow = BattleLinks::Flow();
    if (isHero) {
        ForEachUnitUnder(flow.enemySpawn(), true, [&](ICharacter& enemy, engine::GameObject& go) {
            if (enemy.IsNull() || enemy.BDead() || enemy.IsWall() || !go.ActiveSelf()) return;
            if (enemy.CurTargetCharacter() == selfObj) enemy.SetCurTarget(defTran, false);
        });
        return;
    }
    ForEachUnitUnder(flow.playerSpawn(), false, [&](ICharacter& hero, engine::GameObject& go) {
        if (go.ActiveSelf() && hero.CurTargetCharacter() == selfObj) hero.SetCurTarget(defTran, false);
    });
}

void CharacterUtility::Translate(ICharacter* mCharacter, engine::Vector3 translation,
                                 engine::Space relativeTo) {
    RW_PATCH_STATIC(CharacterUtility, Translate, mCharacter, translation, relativeTo);
    if (!mCharacter) return;
    engine::Vector3 t = translation;
    // Only the direction is turned into world space; a unit without a transform moves by the
    // untransformed offset.
    if (relativeTo == engine::Space::Self)
        if (engine::Transform* transform = mCharacter->Transform())
            t = transform->TransformDirection(translation);
    mCharacter->SetPosition(FixNavPostion(mCharacter->Position() + t));
}

engine::Vector3 CharacterUtility::FixNavPostion(engine::Vector3 position) {
    RW_PATCH_STATIC(CharacterUtility, FixNavPostion, position);
    engine::Vector3 p = position;
    // The pull is towards the world origin, and the step limit is tested before the sample. With
    // no mesh nearby, x = 100 goes to 95, 90.25, 85.74 and 81.45, and that fourth point is
    // returned without a sample of its own.
    for (int step = 0; step < kPullSteps && !SampleNear(p); ++step) {
        p.x *= kPullFactor;
        p.z *= kPullFactor;
    }
    return p;
}

bool CharacterUtility::IsNavPostion(engine::Vector3 position) {
    RW_PATCH_STATIC(CharacterUtility, IsNavPostion, position);
    return SampleNear(position);
}
