// The targeting seam's neutral answers: no quad trees, no grid, nothing booked; the navigation
// checks ask the engine's mesh.

#include "battle/units/i_targeting_links.h"

#include <memory>
#include <utility>

#include "battle/units/battle_links_slot.h"
#include "platform/physics/nav_mesh.h"

// Stands in for target search, damage booking and the fight log, while still answering navigation
// questions from the engine's mesh. Lookups return null or 0, and the booking and logging calls
// drop their data. Methods with output parameters still write the results they own, so callers do
// not read old values. IsNavPostion and FixNavPostion do real work and depend on the navigation
// mesh that is loaded.
IFastQuadTreeIndex* ITargetingLinks::GetFastQuadTree(enFastQuadTreeClassify) {
    return nullptr;
}

// Every x falls in column 0, as every z falls in row 0 below, which fits a seam without a grid.
std::int32_t ITargetingLinks::XToColumn(float) const {
    return 0;
}

std::int32_t ITargetingLinks::ZToRow(float) const {
    return 0;
}

void ITargetingLinks::EndBattleClearAll() {}

// Tells whether the mesh has a point within 1 unit of the position. The height is replaced by 0,
// so (3, 50, 4) is tested as (3, 0, 4). The point found is not passed on.
bool ITargetingLinks::IsNavPostion(engine::Vector3 position) {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(engine::Vector3{position.x, 0.0f, position.z}, hit, 1.0f,
                                           engine::NavMesh::AllAreas);
}

// Pulls a position towards the world origin in x and z until the mesh is near, with at most four
// samples. The result keeps the original height and is the tested point itself, not the mesh point
// found, so it can lie up to 1 unit off the mesh.
engine::Vector3 ITargetingLinks::FixNavPostion(engine::Vector3 position) {
    engine::Vector3 p = position;
    for (int i = 0; i < 4; ++i) {
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(engine::Vector3{p.x, 0.0f, p.z}, hit, 1.0f,
                                            engine::NavMesh::AllAreas))
            break;
        // Each miss takes 5% off both coordinates: (10, 2, 20) becomes (9.5, 2, 19). After four
        // misses about 81% of the start is left, and that last point is returned without a sample
        // of its own.
        p.x *= 0.95f;
        p.z *= 0.95f;
    }
    return p;
}

void ITargetingLinks::AddTreatment(bool, ICharacter&, float) {}
void ITargetingLinks::RegisterThornsDamagCharacter(std::int32_t, float, std::int32_t) {}
void ITargetingLinks::RegisterHurtData(std::int32_t, std::int32_t, std::int32_t, float, std::int32_t) {}
void ITargetingLinks::RegisterKillsTarget(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}
void ITargetingLinks::OnDamaged(ICharacter*, ICharacter*, float, float, float) {}
void ITargetingLinks::CollectFightHarm(ICharacter*, ICharacter*, float, std::int32_t) {}

// Callers must be ready for null here and from allEnemies, since no grids exist.
GridArray* ITargetingLinks::allPlayers() {
    return nullptr;
}

GridArray* ITargetingLinks::allEnemies() {
    return nullptr;
}

void ITargetingLinks::RegisterDiedCharacter(std::int32_t, std::int32_t, bool) {}
void ITargetingLinks::OnDamagedPassive(ICharacter*, ICharacter*, float, float) {}

float ITargetingLinks::GetRealHarm(float, ICaster*, std::int32_t, ICharacter*, bool& bCrit, bool& doubleCrit,
                                   float) {
    // Both flags are outputs and are set on each call, so a critical hit from an earlier call
    // cannot carry over to this harm of 0.
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}

void ITargetingLinks::AddDamage(bool, ICharacter&, float) {}
void ITargetingLinks::AddDamageByWuShen(bool, ICharacter&, float) {}
void ITargetingLinks::AddTakeDamage(bool, ICharacter&, float) {}
void ITargetingLinks::AddInvulnerDamage(bool, ICharacter&, float) {}
void ITargetingLinks::BuffFired(ICharacter&, std::int32_t) {}
void ITargetingLinks::FightLogSetFightConfig(bool, float) {}

void ITargetingLinks::FightLogInit(std::int32_t, std::int32_t, std::int32_t, const std::string&,
                                   const std::string&, std::int32_t, std::int32_t, bool) {}

void ITargetingLinks::FightLogSetGuanQiaNextClick(bool) {}
void ITargetingLinks::FightLogClear() {}
void ITargetingLinks::FightLogFinishRound(engine::Transform*, engine::Transform*) {}
void ITargetingLinks::FightLogRevive(std::int32_t) {}
void ITargetingLinks::FightLogInitTeams(engine::Transform*, engine::Transform*) {}
void ITargetingLinks::FightLogSetFightSeed(std::int32_t, std::int32_t) {}
void ITargetingLinks::FightLogStartRound(engine::Transform*, engine::Transform*) {}
void ITargetingLinks::FightLogReport(std::int32_t, bool, std::int32_t, bool) {}
void ITargetingLinks::FightLogOnDamagedMagic(ICharacter*, std::int32_t, float) {}

void ITargetingLinks::FightLogMijiEffectLog(const std::vector<std::int32_t>&,
                                            const std::vector<std::int32_t>&) {}

void ITargetingLinks::FindItemTargets(std::vector<ICharacter*>&, std::vector<ICharacter*>& actionTargets,
                                      ICaster&, engine::Vector3, engine::Vector3, engine::Vector3,
                                      const TDSkillFindTagetRange*, const TDSkillForm*,
                                      const TDSkillCenter*) {
    // The caller may pass in a list that was used before; clearing it makes the answer "no
    // targets" instead of the previous ones. The first list is left as it came.
    actionTargets.clear();
}

void ITargetingLinks::AddUseFightItem(std::int32_t) {}
void ITargetingLinks::FightLogSetGameId(const std::string&) {}

void BattleLinks::SetTargeting(std::shared_ptr<ITargetingLinks> links) {
    battle_links_detail::Install(std::move(links));
}
// Looks up the current implementation on each call, so callers that ask again after SetTargeting
// go through the slot anew.
ITargetingLinks& BattleLinks::Targeting() {
    return battle_links_detail::Current<ITargetingLinks>();
}
