/*
 * Answers the questions units, targeting and the pool ask about the battle by forwarding each call
 * to the live GameCtrl or FightTeam. The singletons are looked up anew on every call and nothing
 * is cached here, so an answer follows a controller that appears or goes away between calls. When
 * the needed one is absent, most getters fall back to the IBattleFlowLinks default, while setters
 * and actions do nothing. Some answers are copies, others are pointers into the team's or
 * controller's own state, through which callers change it directly.
 */
#include "battle/flow/flow_links.h"

#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/flow/grid_template.h"
#include "battle/units/enemy.h"
#include "battle/units/i_battle_flow_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {
GameCtrl* Ctrl() {
    return GameCtrl::Instance();
}
FightTeam* Team() {
    return FightTeam::Instance();
}
}  // namespace

bool FlowLinks::HasGameCtrl() const {
    return Ctrl() != nullptr;
}
// Without a team this is plainly false; the base default is not consulted, and the two stage
// numbers below likewise give 0.
bool FlowLinks::IsUseFastAI() const {
    const FightTeam* team = FightTeam::Instance();
    return team && team->IsUseFastAI();
}
std::int32_t FlowLinks::curGuan() const {
    const FightTeam* team = FightTeam::Instance();
    return team ? team->curGuan : 0;
}
std::int32_t FlowLinks::curBossGuan() const {
    const FightTeam* team = FightTeam::Instance();
    return team ? team->curBossGuan : 0;
}
// Read from the class itself, so it answers even before a controller exists.
bool FlowLinks::LogDebug() const {
    return GameCtrl::LogDebug;
}
// The interface carries the type as a plain integer, so the enum is cast here and cast back in
// ExtendSlotHeroScale.
std::int32_t FlowLinks::gameType() const {
    const GameCtrl* c = Ctrl();
    return c ? static_cast<std::int32_t>(c->gameType()) : IBattleFlowLinks::gameType();
}
std::int32_t FlowLinks::gameTypePage() const {
    const GameCtrl* c = Ctrl();
    return c ? c->gameTypePage : IBattleFlowLinks::gameTypePage();
}
std::int32_t FlowLinks::curGameStatus() const {
    const GameCtrl* c = Ctrl();
    return c ? static_cast<std::int32_t>(c->curGameStatus) : IBattleFlowLinks::curGameStatus();
}
bool FlowLinks::IsInWorldMapScene() const {
    const GameCtrl* c = Ctrl();
    return c ? c->IsInWorldMapScene : IBattleFlowLinks::IsInWorldMapScene();
}
bool FlowLinks::bEnvironmentTriggleEable() const {
    const GameCtrl* c = Ctrl();
    return c ? c->bEnvironmentTriggleEable : IBattleFlowLinks::bEnvironmentTriggleEable();
}
bool FlowLinks::IsShowBlood() const {
    const FightTeam* t = Team();
    return t ? t->IsShowBlood : IBattleFlowLinks::IsShowBlood();
}
bool FlowLinks::bToBattleArray() const {
    const FightTeam* t = Team();
    return t ? t->bToBattleArray() : IBattleFlowLinks::bToBattleArray();
}
void FlowLinks::DestroySlotEffects() {
    if (FightTeam* t = Team()) t->DestroySlotEffects();
}
bool FlowLinks::HasFightTeam() const {
    return Team() != nullptr;
}
bool FlowLinks::GetPlayDieSound(std::int32_t type) const {
    const FightTeam* t = Team();
    return t ? t->GetPlayDieSound(type) : IBattleFlowLinks::GetPlayDieSound(type);
}
std::int32_t FlowLinks::MaximumRebornFrequency() const {
    const FightTeam* t = Team();
    return t ? t->MaximumRebornFrequency : IBattleFlowLinks::MaximumRebornFrequency();
}
// Hands out the bare pointer held by the reference, so callers must be ready for null even when
// the team exists.
engine::Transform* FlowLinks::playerSpawn() {
    FightTeam* t = Team();
    return t ? t->playerSpawn.Get() : IBattleFlowLinks::playerSpawn();
}
engine::Transform* FlowLinks::enemySpawn() {
    GameCtrl* c = Ctrl();
    return c ? c->enemySpawn.Get() : IBattleFlowLinks::enemySpawn();
}
std::int32_t FlowLinks::GetGodEquipSkillEffect(std::int32_t modelId, bool isHero) {
    FightTeam* t = Team();
    return t ? t->GetGodEquipSkillEffect(modelId, isHero)
             : IBattleFlowLinks::GetGodEquipSkillEffect(modelId, isHero);
}
std::int32_t FlowLinks::GetRuneMaxQuality(std::int32_t heroId) {
    FightTeam* t = Team();
    return t ? t->GetRuneMaxQuality(heroId) : IBattleFlowLinks::GetRuneMaxQuality(heroId);
}
const std::vector<bool>& FlowLinks::GetIgnoreHeroTypes() const {
    FightTeam* t = Team();
    return t ? t->GetIgnoreHeroTypes() : IBattleFlowLinks::GetIgnoreHeroTypes();
}
std::string FlowLinks::curMapName() const {
    const FightTeam* t = Team();
    return t ? t->curMapName : IBattleFlowLinks::curMapName();
}
bool FlowLinks::isHavWall() const {
    const GameCtrl* c = Ctrl();
    return c ? c->isHavWall() : IBattleFlowLinks::isHavWall();
}
engine::Transform* FlowLinks::curWallTran() {
    GameCtrl* c = Ctrl();
    return c ? c->curWallTran.Get() : IBattleFlowLinks::curWallTran();
}
std::int32_t FlowLinks::verticalSlotNum() const {
    const GameCtrl* c = Ctrl();
    return c ? c->verticalSlotNum : IBattleFlowLinks::verticalSlotNum();
}
// Without a controller the unit keeps its attributes as they are.
void FlowLinks::UpdateGameTypeAttrCorrect(ICharacter& unit, const ::hero* row, bool bWuJiang) {
    if (GameCtrl* c = Ctrl()) c->UpdateGameTypeAttrCorrect(&unit, row, bWuJiang);
}
void FlowLinks::ExtendSlotHeroScale(ICaster& caster, const ::hero* row, bool bWuJiang, std::int32_t type,
                                    std::int32_t page, bool isSelf) {
    // The cast does not check the range, so type has to be a value that gameType() could have
    // given.
    if (GameCtrl* c = Ctrl())
        c->ExtendSlotHeroScale(caster, row, bWuJiang, static_cast<GameCtrl::GameType>(type), page, isSelf);
}
std::int32_t FlowLinks::GenSoltIndex(std::int32_t soltId) {
    FightTeam* t = Team();
    return t ? t->GenSoltIndex(soltId) : IBattleFlowLinks::GenSoltIndex(soltId);
}
float FlowLinks::MaxShowShieldRatio() const {
    const FightTeam* t = Team();
    return t ? t->MaxShowShieldRatio : IBattleFlowLinks::MaxShowShieldRatio();
}
// The values are copied at the time of the call. A caller that keeps the result won't see a later
// change, such as a new bossMonsterLv, and must ask again.
IBattleFlowLinks::EnemyGrowth FlowLinks::Growth() const {
    const FightTeam* t = Team();
    if (!t) return IBattleFlowLinks::Growth();
    EnemyGrowth g;
    g.bEndless = t->bEndless;
    g.curRound = t->curRound();
    g.sege_enemy_up = t->sege_enemy_up;
    g.sege_enemy_up_constanct_value = t->sege_enemy_up_constanct_value;
    g.bossMonsterLv = t->bossMonsterLv;
    g.bossAtkAdd = t->bossAtkAdd;
    g.bossHpAdd = t->bossHpAdd;
    g.bossDefAdd = t->bossDefAdd;
    g.bossAtkLevel = t->bossAtkLevel;
    g.bossAtkAddLow = t->bossAtkAddLow;
    g.curBabelGuan = t->curBabelGuan;
    return g;
}
// Entry i belongs to slot i, so a slot without a grid gets a null entry instead of being skipped.
// If slot 2 of 5 has none, the result still has 5 entries and slot 3 stays at index 3.
std::vector<engine::Transform*> FlowLinks::SlotModelParents() {
    FightTeam* t = Team();
    if (!t) return IBattleFlowLinks::SlotModelParents();
    std::vector<engine::Transform*> parents;
    // The shorter list sets the length: 9 positions with 7 templates give 7 entries, which keeps
    // the index below within slotTemplate.
    const std::size_t n = std::min(t->slotPos.size(), t->slotTemplate.size());
    parents.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const GridTemplate* grid = t->slotTemplate[i].get();
        parents.push_back(grid ? grid->modelTran.Get() : nullptr);
    }
    return parents;
}
void FlowLinks::AddArriveBattleArrayNum() {
    if (FightTeam* t = Team()) ++t->arriveBattleArrayNum;
}
// This is the team's own map, not a copy: what the caller writes is the team's count from then on.
// The pointer must not be kept beyond the team's life.
std::unordered_map<std::string, std::int32_t>* FlowLinks::HeroCloneLiveNum() {
    FightTeam* t = Team();
    return t ? &t->HeroCloneLiveNum : IBattleFlowLinks::HeroCloneLiveNum();
}
// Being listed is what disables the revival; a slot id that isn't in the list may revive as far as
// this check goes.
bool FlowLinks::IsHeroReviveDisabled(std::int32_t slotId) const {
    const FightTeam* t = Team();
    return t ? t->DisabledReviveHeroLists.count(slotId) != 0 : IBattleFlowLinks::IsHeroReviveDisabled(slotId);
}
// Also a pointer to the team's live record, in a map that iterates in insertion order, so the
// order in which entries are added matters to whoever walks it.
tsl::ordered_map<std::int32_t, engine::Vector3>* FlowLinks::HeroDeadHeroSoltIdList() {
    FightTeam* t = Team();
    return t ? &t->HeroDeadHeroSoltIdList : IBattleFlowLinks::HeroDeadHeroSoltIdList();
}
// Needs no controller instance, since the name is worked out by a static function.
std::string FlowLinks::ModelVariantName(const std::string& modelName) const {
    return GameCtrl::ModelVariantName(modelName);
}
// Adds to the running total: hits of 30 and 20 raise it by 50. Harm dealt while no team exists is
// not kept for later.
void FlowLinks::AddBossHitHarm(float harm) {
    if (FightTeam* t = Team()) t->bossHitHarm += harm;
}
bool FlowLinks::bAddBossAtk() const {
    const FightTeam* t = Team();
    return t ? t->bAddBossAtk : IBattleFlowLinks::bAddBossAtk();
}
void FlowLinks::SetbAddBossAtk(bool value) {
    if (FightTeam* t = Team()) t->bAddBossAtk = value;
}
float FlowLinks::bossAtkAddRate() const {
    const FightTeam* t = Team();
    return t ? t->bossAtkAddRate : IBattleFlowLinks::bossAtkAddRate();
}
// The level written here is the one Growth() reports on its next call.
void FlowLinks::SetBossMonsterLv(std::int32_t level) {
    if (FightTeam* t = Team()) t->bossMonsterLv = level;
}
ICharacter* FlowLinks::WallEnemy() {
    GameCtrl* c = Ctrl();
    return c ? c->WallEnemy.Get() : IBattleFlowLinks::WallEnemy();
}
// The controller keeps the wall as an Enemy. Null, or a character of another class, makes the cast
// yield null, which clears the wall recorded before instead of leaving it in place.
void FlowLinks::SetWallEnemy(ICharacter* wall) {
    if (GameCtrl* c = Ctrl()) c->WallEnemy = LiveRef<Enemy>(dynamic_cast<Enemy*>(wall));
}
void FlowLinks::SetisHavWallApparatus(bool value) {
    if (GameCtrl* c = Ctrl()) c->isHavWallApparatus = value;
}
// The enemy side's counterpart of HeroCloneLiveNum, with the same rule: edits go straight into the
// team's map.
std::map<std::string, std::int32_t>* FlowLinks::EnmeyCloneLiveNum() {
    FightTeam* t = Team();
    return t ? &t->EnmeyCloneLiveNum : IBattleFlowLinks::EnmeyCloneLiveNum();
}
// Looks in the enemy list only, so the same slot id can be disabled for one side and free for the
// other.
bool FlowLinks::IsEnemyReviveDisabled(std::int32_t slotId) const {
    const FightTeam* t = Team();
    return t ? t->DisabledReviveEnemyLists.count(slotId) != 0
             : IBattleFlowLinks::IsEnemyReviveDisabled(slotId);
}
engine::GameObject* FlowLinks::hpPannel() {
    GameCtrl* c = Ctrl();
    return c ? c->hpPannel.Get() : IBattleFlowLinks::hpPannel();
}
