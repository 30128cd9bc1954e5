// The flow seam's neutral answers: no controller, no team, no spawner.

#include "battle/units/i_battle_flow_links.h"

#include <memory>
#include <utility>

#include "battle/units/battle_links_slot.h"

bool IBattleFlowLinks::HasGameCtrl() const {
    return false;
}

std::int32_t IBattleFlowLinks::gameType() const {
    // InitData passes this and the page on to ExtendSlotHeroScale, which does nothing in this
    // base.
    return 0;
}

std::int32_t IBattleFlowLinks::gameTypePage() const {
    return 0;
}

std::int32_t IBattleFlowLinks::curGameStatus() const {
    return 0;
}

bool IBattleFlowLinks::IsInWorldMapScene() const {
    return false;
}

bool IBattleFlowLinks::bEnvironmentTriggleEable() const {
    return false;
}

bool IBattleFlowLinks::IsShowBlood() const {
    return false;
}

bool IBattleFlowLinks::bToBattleArray() const {
    return false;
}

void IBattleFlowLinks::CheckFightOverOnDead() {}
void IBattleFlowLinks::DestroySlotEffects() {}

bool IBattleFlowLinks::HasFightTeam() const {
    return false;
}

bool IBattleFlowLinks::GetPlayDieSound(std::int32_t) const {
    return false;
}

void IBattleFlowLinks::TryCreateTombstone(std::int32_t, engine::Transform*, bool, std::int32_t) {}

std::int32_t IBattleFlowLinks::MaximumRebornFrequency() const {
    return 0;
}

engine::Transform* IBattleFlowLinks::playerSpawn() {
    // Null is a normal answer here and for enemySpawn, so callers must test it before parenting a
    // unit.
    return nullptr;
}

engine::Transform* IBattleFlowLinks::enemySpawn() {
    return nullptr;
}

void IBattleFlowLinks::ReturnActiveSkill(ICharacter&) {}

std::int32_t IBattleFlowLinks::GetGodEquipSkillEffect(std::int32_t, bool) {
    return 0;
}

std::int32_t IBattleFlowLinks::GetRuneMaxQuality(std::int32_t) {
    return 0;
}

const std::vector<bool>& IBattleFlowLinks::GetIgnoreHeroTypes() const {
    // The function returns a reference, so the empty list has to outlive the call. One static list
    // serves all callers, and being const it stays empty.
    static const std::vector<bool> none;
    return none;
}

std::string IBattleFlowLinks::curMapName() const {
    return {};
}

bool IBattleFlowLinks::isHavWall() const {
    return false;
}

engine::Transform* IBattleFlowLinks::curWallTran() {
    return nullptr;
}

std::int32_t IBattleFlowLinks::verticalSlotNum() const {
    // InitData and ChangeSolt hand this to SlotToCell to turn a slot id into column and row, so
    // even the base answers a real row size instead of 0.
    return 5;
}

void IBattleFlowLinks::UpdateGameTypeAttrCorrect(ICharacter&, const ::hero*, bool) {}
// The model keeps the scale it had before InitData called this.
void IBattleFlowLinks::ExtendSlotHeroScale(ICaster&, const ::hero*, bool, std::int32_t, std::int32_t, bool) {}

std::int32_t IBattleFlowLinks::GenSoltIndex(std::int32_t) {
    // Without a table all units share index 0, so the index does not tell them apart.
    return 0;
}

float IBattleFlowLinks::MaxShowShieldRatio() const {
    return 0.3f;
}

IBattleFlowLinks::EnemyGrowth IBattleFlowLinks::Growth() const {
    // The empty braces take the struct's own defaults, not all zeros: round, boss level and the
    // boss attack, HP and defence figures are 1, while the two sege_enemy_up values, bossAtkLevel
    // and curBabelGuan are 0.
    return {};
}

std::int32_t IBattleFlowLinks::PvpheroLeaderLev(std::int32_t) const {
    return 0;
}

std::vector<engine::Transform*> IBattleFlowLinks::SlotModelParents() {
    return {};
}

engine::Vector3 IBattleFlowLinks::furthestEnemyPos() const {
    // A zero vector looks the same as an enemy standing at the origin, so the caller cannot tell
    // the two apart from this answer.
    return {};
}

void IBattleFlowLinks::AddArriveBattleArrayNum() {}

std::unordered_map<std::string, std::int32_t>* IBattleFlowLinks::HeroCloneLiveNum() {
    // Null means there is no team, which differs from a team whose map is empty. An implementation
    // that has a map hands out a pointer to it, so callers can change the counts in place but must
    // test for null first.
    return nullptr;
}

bool IBattleFlowLinks::IsHeroReviveDisabled(std::int32_t) const {
    return false;
}

tsl::ordered_map<std::int32_t, engine::Vector3>* IBattleFlowLinks::HeroDeadHeroSoltIdList() {
    // As with the clone counts, test for null before looking up or adding a slot.
    return nullptr;
}

std::string IBattleFlowLinks::ModelVariantName(const std::string& modelName) const {
    // The name comes back unchanged, so a caller can use the answer directly without checking
    // whether a variant exists.
    return modelName;
}

void IBattleFlowLinks::AddBossHitHarm(float) {}

bool IBattleFlowLinks::bAddBossAtk() const {
    return false;
}

// The value is dropped: after SetbAddBossAtk(true) the getter above still answers false.
void IBattleFlowLinks::SetbAddBossAtk(bool) {}

float IBattleFlowLinks::bossAtkAddRate() const {
    // The neutral value of a rate is 1, which leaves a figure multiplied by it unchanged; 0 would
    // wipe it out.
    return 1.0f;
}

void IBattleFlowLinks::SetBossMonsterLv(std::int32_t) {}

ICharacter* IBattleFlowLinks::WallEnemy() {
    return nullptr;
}

// Nothing is stored, so WallEnemy still answers null after this call.
void IBattleFlowLinks::SetWallEnemy(ICharacter*) {}
void IBattleFlowLinks::CityDie() {}
void IBattleFlowLinks::StartAtkCityAi() {}
void IBattleFlowLinks::SetisHavWallApparatus(bool) {}

std::map<std::string, std::int32_t>* IBattleFlowLinks::EnmeyCloneLiveNum() {
    return nullptr;
}

bool IBattleFlowLinks::IsEnemyReviveDisabled(std::int32_t) const {
    return false;
}

void IBattleFlowLinks::SetEnemyDeadData(std::int32_t, engine::Vector3) {}

const std::vector<std::shared_ptr<engine::Material>>* IBattleFlowLinks::EnemyMaterials(std::string_view) {
    // Null stands for an unknown name, so callers must test the pointer before they read the
    // array's size.
    return nullptr;
}

const std::vector<std::string>* IBattleFlowLinks::EnemyTextureKeys(std::string_view) {
    return nullptr;
}

void IBattleFlowLinks::SetMaterial(engine::SkinnedMeshRenderer*, const std::string&, bool) {}
void IBattleFlowLinks::SetMainTextureR(engine::Renderer*, const std::string&) {}

std::shared_ptr<engine::Material> IBattleFlowLinks::TryGetMaterial(const std::string&) {
    return nullptr;
}

// The material is not kept. A later TryGetMaterial with the same key still gives null, and the
// reference passed in ends with the call, so the caller needs its own to go on using the material.
void IBattleFlowLinks::SaveMaterial(const std::string&, std::shared_ptr<engine::Material>) {}

engine::GameObject* IBattleFlowLinks::hpPannel() {
    return nullptr;
}

bool IBattleFlowLinks::IsUseFastAI() const {
    return false;
}

bool IBattleFlowLinks::LogDebug() const {
    return false;
}

float IBattleFlowLinks::GetRealHarm(float, ICaster*, std::int32_t, ICharacter*, bool& bCrit, bool& doubleCrit,
                                    float) {
    // Both flags are written even though no harm is dealt. A caller that re-uses its variables
    // would otherwise read the last hit's result: a bCrit left at true comes back false together
    // with harm 0.
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}

float IBattleFlowLinks::GetRealDotHarm(std::int32_t, float, ICharacter*, ICharacter*, float, float,
                                       bool& bCrit, bool& doubleCrit) {
    // The same rule as in GetRealHarm: the flags are outputs and must be set on every path.
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}

float IBattleFlowLinks::NewGetRealDotHarm(std::int32_t, float, ICharacter*, ICharacter*, std::int32_t, float,
                                          bool& bCrit, bool& doubleCrit) {
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}

void IBattleFlowLinks::CollectFightHarm(ICaster*, ICharacter*, float, std::int32_t) {}

std::optional<IBattleFlowLinks::GodHeroRecord> IBattleFlowLinks::GetGodCharacter(bool) {
    // No value at all, rather than a record of zeros, so the caller can tell a missing god hero by
    // testing the optional.
    return std::nullopt;
}

std::int32_t IBattleFlowLinks::curGuan() const {
    return 0;
}

std::int32_t IBattleFlowLinks::curBossGuan() const {
    return 0;
}

void IBattleFlowLinks::SetEnvironmentalBuffId(std::int32_t) {}

bool IBattleFlowLinks::IsBabelFightRealStart() const {
    return false;
}

void IBattleFlowLinks::CreateBornEnemy(engine::Transform*, const EnemyBornPoint_EnemyBornModel&) {}
void IBattleFlowLinks::PlayShakeF(const std::string&) {}
void IBattleFlowLinks::PlayShowVibrator(const std::string&) {}
void IBattleFlowLinks::CheckBattleArrayOver() {}
void IBattleFlowLinks::CheckBattleArrayTimeout() {}
void IBattleFlowLinks::SetcurGameStatus(std::int32_t) {}
void IBattleFlowLinks::StartMove(bool, bool, bool) {}

bool IBattleFlowLinks::HasActiveSkills() const {
    return false;
}

void IBattleFlowLinks::AddClearEffectId(std::int32_t, engine::Transform*) {}
void IBattleFlowLinks::RemoveBossDropItemIndex(std::int32_t) {}

std::int32_t IBattleFlowLinks::GetRoadblockName() {
    return 0;
}

std::int32_t IBattleFlowLinks::GetEnvironmentalInfo(std::int32_t& index) {
    // Index and kind are cleared together. A caller still holding index 3 from an earlier round
    // gets 0, which cannot be mistaken for a hazard since those count from 1.
    index = 0;
    return 0;
}

std::int32_t IBattleFlowLinks::userId() const {
    return 0;
}

bool IBattleFlowLinks::bAutoRelease() const {
    return false;
}

std::vector<std::string> IBattleFlowLinks::gamelist() const {
    return {};
}

std::int32_t IBattleFlowLinks::curPVPGrade() const {
    return 0;
}

std::vector<std::string> IBattleFlowLinks::GetBuyBuffList() {
    return {};
}

std::int32_t IBattleFlowLinks::GetCurGameTypeRound(bool) {
    // Rounds count from 1, in line with the default curRound in EnemyGrowth.
    return 1;
}

float IBattleFlowLinks::GetGameSpeed() const {
    // Normal speed. A 0 here would read as a stopped game to code that uses it as a time factor.
    return 1.0f;
}

std::vector<std::vector<std::vector<std::int32_t>>> IBattleFlowLinks::environmentalRule() const {
    // The outermost list is empty, so check the sizes before indexing into any level.
    return {};
}

std::int32_t IBattleFlowLinks::m_opponentUserId() const {
    return 0;
}

void IBattleFlowLinks::ResumeGameSpeed() {}

void BattleLinks::SetFlow(std::shared_ptr<IBattleFlowLinks> links) {
    // Installing hands over shared ownership; callers that still hold a reference from Flow()
    // should fetch it again afterwards.
    battle_links_detail::Install(std::move(links));
}
IBattleFlowLinks& BattleLinks::Flow() {
    return battle_links_detail::Current<IBattleFlowLinks>();
}
