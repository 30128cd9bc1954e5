#include "battle/units/battle_links.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/units/i_character.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh.h"
#include "platform/ui/slider.h"
#include "util/log_value.h"
#include "util/p.h"

namespace {

template <class T>
void Keep(std::deque<T>& kept, T value, std::size_t most) {
    kept.push_back(std::move(value));
    while (kept.size() > most)
        kept.pop_front();
}

// One installed seam, or its base; never torn down, as singletons going at exit may still ask.
template <class I>
std::shared_ptr<I>& Slot() {
    static NoDestructor<std::shared_ptr<I>> links(std::make_shared<I>());
    return links.get();
}

template <class I>
void Install(std::shared_ptr<I> links) {
    Slot<I>() = links ? std::move(links) : std::make_shared<I>();
}

}  // namespace

bool IBattleFlowLinks::HasGameCtrl() const {
    return false;
}
std::int32_t IBattleFlowLinks::gameType() const {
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
std::vector<bool> IBattleFlowLinks::GetIgnoreHeroTypes() const {
    return {};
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

IFastQuadTreeIndex* ITargetingLinks::GetFastQuadTree(enFastQuadTreeClassify) {
    return nullptr;
}
std::int32_t ITargetingLinks::XToColumn(float) const {
    return 0;
}
std::int32_t ITargetingLinks::ZToRow(float) const {
    return 0;
}
void ITargetingLinks::EndBattleClearAll() {}
bool ITargetingLinks::IsNavPostion(engine::Vector3 position) {
    engine::NavMeshHit hit;
    return engine::NavMesh::SamplePosition(engine::Vector3{position.x, 0.0f, position.z}, hit, 1.0f,
                                           engine::NavMesh::AllAreas);
}
engine::Vector3 ITargetingLinks::FixNavPostion(engine::Vector3 position) {
    engine::Vector3 p = position;
    for (int i = 0; i < 4; ++i) {
        engine::NavMeshHit hit;
        if (engine::NavMesh::SamplePosition(engine::Vector3{p.x, 0.0f, p.z}, hit, 1.0f,
                                            engine::NavMesh::AllAreas))
            break;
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
GridArray* ITargetingLinks::allPlayers() {
    return nullptr;
}
GridArray* ITargetingLinks::allEnemies() {
    return nullptr;
}

std::optional<float> ISkillsLinks::ExclusiveEquipDamageRectify(ICharacter&, std::int32_t) {
    return std::nullopt;
}
void ISkillsLinks::SkillReleaseEnable(ICharacter&, bool) {}
void ISkillsLinks::SkillReleaseDisable(ICharacter&) {}
void ISkillsLinks::AddMorale(ICharacter&, std::int32_t) {}
void ISkillsLinks::ResetAllSkillCastCD(ICharacter&) {}
void ISkillsLinks::ResetSkillCastCD(ICharacter&, std::int32_t) {}
void ISkillsLinks::ToggleIgnoreTimeScale(ICharacter&, bool) {}
std::optional<float> ISkillsLinks::AnimClipLength(ICharacter&, const std::string&) {
    return std::nullopt;
}
bool ISkillsLinks::HasSkill(ICharacter&, std::int32_t) {
    return false;
}
void ISkillsLinks::SpawnBullet(std::int32_t, std::int32_t, ICaster*, ICharacter*, engine::Vector3,
                               std::int32_t, bool, bool) {}
void ISkillsLinks::DestroyProjectile(Projectile&) {}

bool IBuffsLinks::TryGetBuffTypeByBuffList(ICharacter&, std::int32_t) {
    return false;
}
bool IBuffsLinks::HasBuffList(ICharacter&) {
    return false;
}
bool IBuffsLinks::HasAnyBuffType(ICharacter& character, std::span<const std::int32_t> buffTypes) {
    for (std::int32_t type : buffTypes)
        if (TryGetBuffTypeByBuffList(character, type)) return true;
    return false;
}
IBuffsLinks::SpeedSums IBuffsLinks::SpeedBuffSums(ICharacter&) {
    return {};
}
IBuffsLinks::SpeedSums IBuffsLinks::AnimationSpeedBuffSums(ICharacter&) {
    return {};
}
bool IBuffsLinks::TryTiggerImmune(ICharacter&, std::int32_t) {
    return false;
}
void IBuffsLinks::TiggerCounter(ICharacter&, std::int32_t, ICharacter*) {}
void IBuffsLinks::TriggerByCharDie(ICharacter&) {}
void IBuffsLinks::RecoverAllBuff(ICharacter&) {}
void IBuffsLinks::CreatEffect(ICharacter&, std::int32_t) {}
void IBuffsLinks::DestroyEffect(ICharacter&, std::int32_t) {}
void IBuffsLinks::SetShieldBaseValue(ICharacter&, float) {}
bool IBuffsLinks::ApplyBuff(std::int32_t, ICaster&, const skill*, bool, ICharacter&, std::int32_t, bool) {
    return false;
}
void IBuffsLinks::ClearBuffFactory() {}

void IPresentationLinks::ShowEffect(std::int32_t effectId, ICaster*, ICaster*) {
    if (effectId == 0 || effectId == -1) return;
    Keep(m_shown, effectId, kKept);
}
void IPresentationLinks::ClearHud() {}
void IPresentationLinks::ShowEffectNoAutoRecycle(std::int32_t effectId, engine::Transform*,
                                                 std::function<void(engine::GameObject*)>) {
    if (effectId == 0 || effectId == -1) return;
    Keep(m_shown, effectId, kKept);
}
bool IPresentationLinks::HasMainCamera() {
    return false;
}
engine::Vector3 IPresentationLinks::GetAveragePos() {
    return {};
}
void IPresentationLinks::AddCameraTarget(ICharacter&) {}

std::uint8_t IReplayLinks::SpeedToByte(float speed) {
    // Out-of-range speeds saturate rather than wrap.
    const float scaled = speed * 25.0f;
    if (!(scaled > 0.0f)) return 0;
    if (scaled >= 255.0f) return 255;
    return static_cast<std::uint8_t>(scaled);
}

bool IReplayLinks::IsRecording() const {
    return false;
}
void IReplayLinks::RecordObjectEvent(const ByteEventFactory&) {}
void IReplayLinks::RecordObjectSingleEvent(const ByteEventFactory&) {}
void IReplayLinks::RecordNewObject(engine::GameObject*) {}
void IReplayLinks::RecordActive(engine::GameObject*) {}
void IReplayLinks::UpdateParent(engine::GameObject*) {}
void IReplayLinks::RecordDestroy(engine::GameObject*) {}
void IReplayLinks::UpdateObject(engine::GameObject*, bool) {}
std::uint16_t IReplayLinks::AllocLoadIndex(std::string_view) {
    return 0;
}
std::uint16_t IReplayLinks::GetFrameIndex() {
    return 0;
}

bool ITowerLinks::babelBattleStartMove() const {
    return false;
}
// The units' calls are FightTeam's operations: the flow seam carries them.
void ITowerLinks::CheckBattleArrayOver() {
    BattleLinks::Flow().CheckBattleArrayOver();
}
void ITowerLinks::CheckBattleArrayTimeout() {
    BattleLinks::Flow().CheckBattleArrayTimeout();
}
bool ITowerLinks::IsTowerHero(ICharacter&) {
    return false;
}
void ITowerLinks::DoRepeatSkill(ICharacter&) {}
void ITowerLinks::SetReleation(ICharacter&, ICharacter&) {}
void ITowerLinks::SetDeformer(ICharacter&, ICharacter&) {}

void ITroopFlowLinks::RotationCatapult() {}
std::optional<engine::Vector3> ITroopFlowLinks::GetBulletTargetPos(std::int32_t) {
    return std::nullopt;
}
engine::Transform* ITroopFlowLinks::coinParent() {
    return nullptr;
}

const std::vector<std::int32_t>* ISimulationLinks::GetWinnerBuff(std::int32_t) {
    return nullptr;
}

void IAudioLinks::PlaySound(const std::string& soundName, float) {
    if (soundName.empty()) return;
    Keep(m_sounds, soundName, kKept);
}
void IAudioLinks::Play(std::int32_t soundId, float, engine::Transform*) {
    Keep(m_ids, soundId, kKept);
}

void BattleLinks::SetFlow(std::shared_ptr<IBattleFlowLinks> links) {
    Install(std::move(links));
}
void BattleLinks::SetTargeting(std::shared_ptr<ITargetingLinks> links) {
    Install(std::move(links));
}
void BattleLinks::SetSkills(std::shared_ptr<ISkillsLinks> links) {
    Install(std::move(links));
}
void BattleLinks::SetBuffs(std::shared_ptr<IBuffsLinks> links) {
    Install(std::move(links));
}
void BattleLinks::SetPresentation(std::shared_ptr<IPresentationLinks> links) {
    Install(std::move(links));
}
void BattleLinks::SetReplay(std::shared_ptr<IReplayLinks> links) {
    Install(std::move(links));
}
void BattleLinks::SetTower(std::shared_ptr<ITowerLinks> links) {
    Install(std::move(links));
}
void BattleLinks::SetTroopFlow(std::shared_ptr<ITroopFlowLinks> links) {
    Install(std::move(links));
}
void BattleLinks::SetSimulation(std::shared_ptr<ISimulationLinks> links) {
    Install(std::move(links));
}
void BattleLinks::SetAudio(std::shared_ptr<IAudioLinks> links) {
    Install(std::move(links));
}

void BattleLinks::ResetAll() {
    SetFlow(nullptr);
    SetTargeting(nullptr);
    SetSkills(nullptr);
    SetBuffs(nullptr);
    SetPresentation(nullptr);
    SetReplay(nullptr);
    SetTower(nullptr);
    SetTroopFlow(nullptr);
    SetSimulation(nullptr);
    SetAudio(nullptr);
    SetUIControls(nullptr);
    SetUIFramework(nullptr);
    SetBoot(nullptr);
}

IBattleFlowLinks& BattleLinks::Flow() {
    return *Slot<IBattleFlowLinks>();
}
ITargetingLinks& BattleLinks::Targeting() {
    return *Slot<ITargetingLinks>();
}
ISkillsLinks& BattleLinks::Skills() {
    return *Slot<ISkillsLinks>();
}
IBuffsLinks& BattleLinks::Buffs() {
    return *Slot<IBuffsLinks>();
}
IPresentationLinks& BattleLinks::Presentation() {
    return *Slot<IPresentationLinks>();
}
IReplayLinks& BattleLinks::Replay() {
    return *Slot<IReplayLinks>();
}
ITowerLinks& BattleLinks::Tower() {
    return *Slot<ITowerLinks>();
}
ITroopFlowLinks& BattleLinks::TroopFlow() {
    return *Slot<ITroopFlowLinks>();
}
ISimulationLinks& BattleLinks::Simulation() {
    return *Slot<ISimulationLinks>();
}
IAudioLinks& BattleLinks::Audio() {
    return *Slot<IAudioLinks>();
}

// --- set-up operations of the units

std::int32_t IBattleFlowLinks::verticalSlotNum() const {
    return 5;
}
void IBattleFlowLinks::UpdateGameTypeAttrCorrect(ICharacter&, const ::hero*, bool) {}
void IBattleFlowLinks::ExtendSlotHeroScale(ICaster&, const ::hero*, bool, std::int32_t, std::int32_t, bool) {}
std::int32_t IBattleFlowLinks::GenSoltIndex(std::int32_t) {
    return 0;
}
float IBattleFlowLinks::MaxShowShieldRatio() const {
    return 0.3f;
}
IBattleFlowLinks::EnemyGrowth IBattleFlowLinks::Growth() const {
    return {};
}
std::int32_t IBattleFlowLinks::PvpheroLeaderLev(std::int32_t) const {
    return 0;
}
std::vector<engine::Transform*> IBattleFlowLinks::SlotModelParents() {
    return {};
}
std::shared_ptr<::SkillReleaser> ISkillsLinks::CreateSkillReleaser(ICharacter&) {
    return nullptr;
}
void ISkillsLinks::SkillReleaserInit(ICharacter&, const std::vector<std::int32_t>&) {}
void ISkillsLinks::AddSkillByLevel(ICharacter&, std::int32_t, std::int32_t) {}
std::shared_ptr<::BuffManager> IBuffsLinks::CreateBuffManager(ICharacter&, bool) {
    return nullptr;
}
void IReplayLinks::SetRecord(engine::GameObject*, bool) {}

// --- later additions

engine::Vector3 IBattleFlowLinks::furthestEnemyPos() const {
    return {};
}
void IBattleFlowLinks::AddArriveBattleArrayNum() {}
std::unordered_map<std::string, std::int32_t>* IBattleFlowLinks::HeroCloneLiveNum() {
    return nullptr;
}
bool IBattleFlowLinks::IsHeroReviveDisabled(std::int32_t) const {
    return false;
}
std::map<std::int32_t, engine::Vector3>* IBattleFlowLinks::HeroDeadHeroSoltIdList() {
    return nullptr;
}
std::string IBattleFlowLinks::ModelVariantName(const std::string& modelName) const {
    return modelName;
}
// --- operations of the enemy side's life

void IBattleFlowLinks::AddBossHitHarm(float) {}
bool IBattleFlowLinks::bAddBossAtk() const {
    return false;
}
void IBattleFlowLinks::SetbAddBossAtk(bool) {}
float IBattleFlowLinks::bossAtkAddRate() const {
    return 1.0f;
}
void IBattleFlowLinks::SetBossMonsterLv(std::int32_t) {}
ICharacter* IBattleFlowLinks::WallEnemy() {
    return nullptr;
}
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
void IBattleFlowLinks::SaveMaterial(const std::string&, std::shared_ptr<engine::Material>) {}

void ITargetingLinks::RegisterDiedCharacter(std::int32_t, std::int32_t, bool) {}
void ITargetingLinks::OnDamagedPassive(ICharacter*, ICharacter*, float, float) {}
float ITargetingLinks::GetRealHarm(float, ICaster*, std::int32_t, ICharacter*, bool& bCrit, bool& doubleCrit,
                                   float) {
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}

bool ISkillsLinks::ComparisonSkillType(const skill*, std::int32_t) {
    return false;
}
void ISkillsLinks::UpdateSkillReleaser(ICharacter&) {}
void ISkillsLinks::DestroySkillReleaser(ICharacter&) {}
void ISkillsLinks::ReleaseSkillAnimatorEvent(ICharacter&) {}

void IBuffsLinks::UpdateBuffManager(ICharacter&) {}
void IBuffsLinks::DestroyAllEffect(ICharacter&) {}
void IBuffsLinks::DestroyBuffManager(ICharacter&) {}

void IPresentationLinks::ShowHudCrit(engine::Transform*, std::int32_t, const std::string&) {}
void IPresentationLinks::ShowHudDoubleCrit(engine::Transform*, const std::string&) {}
void IPresentationLinks::TryRemoveInstance(ICharacter&) {}
void IPresentationLinks::hideSceneThings() {}
void IPresentationLinks::genSceneThings() {}

namespace {

engine::Transform* FindDescendant(engine::Transform* node, const std::string& name) {
    for (int i = 0; i < node->ChildCount(); ++i) {
        engine::Transform* child = node->GetChild(i);
        if (child->GetGameObject()->Name() == name) return child;
        if (engine::Transform* found = FindDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

engine::GameObject* IPresentationLinks::FindEffectFromTargetByName(ICharacter& target,
                                                                   const std::string& name) {
    engine::GameObject* go = target.GameObject();
    if (!go || name.empty()) return nullptr;
    engine::Transform* found = FindDescendant(go->GetTransform(), name);
    return found ? found->GetGameObject() : nullptr;
}

void IPresentationLinks::HideEffect(std::int32_t, engine::GameObject* effect) {
    if (effect) effect->SetActive(false);
}
void IPresentationLinks::ShakeMainCamera(float, float) {}

void IPresentationLinks::ShowPassiveSkillHud(engine::Transform*, const std::string&) {}

void IBuffsLinks::TryCacheMainMaterial(ICharacter&) {}

std::shared_ptr<engine::Material> IPresentationLinks::CombineMaterial(
    const std::vector<std::shared_ptr<engine::Material>>&) {
    return nullptr;
}

std::uint8_t IReplayLinks::RecordKeyValue(std::string_view) {
    return 0;
}
void IReplayLinks::RecordValuesEvent(const EventFactory&) {}
// --- the HP panels and the unit machines

engine::GameObject* IBattleFlowLinks::hpPannel() {
    return nullptr;
}
void IBuffsLinks::UpdateBuffPanel(ICharacter&) {}
bool IBuffsLinks::HasBuffById(ICharacter&, std::int32_t) {
    return false;
}
void IBuffsLinks::ClearBuffByBuffId(ICharacter&, std::int32_t) {}
void IBuffsLinks::SetSkillHitDamagePer(::Buff&, float) {}

void IBuffsLinks::SetTargets(::Buff&, const std::vector<ICharacter*>&) {}

bool IBuffsLinks::ApplyRangeBuff(const RangeBuffRequest&) {
    return false;
}

std::shared_ptr<::Buff> IBuffsLinks::SpawnBuffWithForm(std::int32_t, ICaster&, const TDSkillForm*,
                                                       const TDSkillCenter*, bool) {
    return nullptr;
}

const std::vector<std::unique_ptr<TDAppointhero>>* IBuffsLinks::BuffAppointhero(const ::Buff&) {
    return nullptr;
}

const FindTargetRangeType* IBuffsLinks::BuffFindTargetRange(const ::Buff&) {
    return nullptr;
}

void IBuffsLinks::RecycleBuff(::Buff&) {}

std::optional<float> IBuffsLinks::SumDamageAdd(ICharacter&, std::span<const std::int32_t>) {
    return std::nullopt;
}
bool ISkillsLinks::ReleaseSacrificeSkill(ICharacter&) {
    return false;
}
void ISkillsLinks::ClearTriggerSkillRegisters() {}
void IReplayLinks::RecordCache(engine::GameObject*) {}
void IReplayLinks::SetCurrentFrame(std::uint16_t) {}
void IReplayLinks::SetLastFrame() {}
void IReplayLinks::AllocOver(engine::GameObject*, std::uint16_t) {}
void IReplayLinks::RecordSlider(engine::Slider*) {}
std::uint16_t IReplayLinks::GetIndex(engine::Transform*) {
    return 0;
}
bool IReplayLinks::HasRecord(engine::GameObject*) {
    return false;
}
std::uint16_t IReplayLinks::GetIndex(engine::Camera*) {
    return 0;
}
void IReplayLinks::RecordUIHPPostion(engine::GameObject*, std::uint16_t, std::uint16_t, bool, float) {}
void IReplayLinks::RecordSetSprite(engine::GameObject*, const std::string&) {}
void IReplayLinks::RecordHpEvent(std::int32_t, std::int32_t, float, float) {}
void IReplayLinks::UpdateScale(engine::GameObject*, bool) {}
void IReplayLinks::UpdateRotation(engine::GameObject*, bool) {}

void IUIControlsLinks::SetSliderValue(engine::Slider* slider, float value, float accuracy) {
    if (!slider) return;
    if (std::isnan(value)) {
        P::LogError("请检查 设置数据为NaN");
        slider->SetValue(0.0f);
        return;
    }
    if (std::fabs(slider->value() - value) < accuracy) return;
    slider->SetValue(value);
}

void BattleLinks::SetUIControls(std::shared_ptr<IUIControlsLinks> links) {
    Install(std::move(links));
}
IUIControlsLinks& BattleLinks::UIControls() {
    return *Slot<IUIControlsLinks>();
}

// --- the shape target search
bool IBattleFlowLinks::IsUseFastAI() const {
    return false;
}
bool IBattleFlowLinks::LogDebug() const {
    return false;
}

void ITargetingLinks::AddDamage(bool, ICharacter&, float) {}
void ITargetingLinks::AddDamageByWuShen(bool, ICharacter&, float) {}
void ITargetingLinks::AddTakeDamage(bool, ICharacter&, float) {}
void ITargetingLinks::AddInvulnerDamage(bool, ICharacter&, float) {}
void ITargetingLinks::BuffFired(ICharacter&, std::int32_t) {}

bool ISkillsLinks::TryCurSkillType(ICharacter&, std::span<const std::int32_t>) {
    return false;
}

float IBattleFlowLinks::GetRealHarm(float, ICaster*, std::int32_t, ICharacter*, bool& bCrit, bool& doubleCrit,
                                    float) {
    bCrit = false;
    doubleCrit = false;
    return 0.0f;
}
float IBattleFlowLinks::GetRealDotHarm(std::int32_t, float, ICharacter*, ICharacter*, float, float,
                                       bool& bCrit, bool& doubleCrit) {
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
    return std::nullopt;
}
std::int32_t IBattleFlowLinks::curGuan() const {
    return 0;
}
std::int32_t IBattleFlowLinks::curBossGuan() const {
    return 0;
}

// --- the stage hazards and born points
void IBattleFlowLinks::SetEnvironmentalBuffId(std::int32_t) {}
bool IBattleFlowLinks::IsBabelFightRealStart() const {
    return false;
}
void IBattleFlowLinks::CreateBornEnemy(engine::Transform*, const EnemyBornPoint_EnemyBornModel&) {}
std::shared_ptr<::Buff> IBuffsLinks::SpawnBuff(std::int32_t, ICaster&) {
    return nullptr;
}
void IBuffsLinks::SetSingleTarget(::Buff&, ICharacter*) {}
void IBuffsLinks::SetRangeTargets(::Buff&, ICharacter*, engine::Vector3, engine::Vector3, engine::Vector3,
                                  bool) {}
void IBuffsLinks::ApplySpawnedBuff(::Buff&, std::int32_t, bool) {}
std::string IBuffsLinks::BuffClassName(const ::Buff&) {
    return {};
}
void IBuffsLinks::BrambleEnd(ICharacter&, std::int32_t) {}
void IBuffsLinks::SubsidenceEnd(ICharacter&) {}
void IBuffsLinks::InstantiateObj(const std::string&, const std::string&,
                                 std::function<void(engine::GameObject*)>) {}
void IPresentationLinks::ShowEffectNoAutoRecycleAt(std::int32_t effectId, engine::Transform* caster,
                                                   engine::Transform*,
                                                   std::function<void(engine::GameObject*)> callback) {
    ShowEffectNoAutoRecycle(effectId, caster, std::move(callback));
}

void IBattleFlowLinks::PlayShakeF(const std::string&) {}
void IBattleFlowLinks::AddClearEffectId(std::int32_t, engine::Transform*) {}
void IBattleFlowLinks::RemoveBossDropItemIndex(std::int32_t) {}

void IBattleFlowLinks::PlayShowVibrator(const std::string&) {}

::SkillAnimatorEvent* ISkillsLinks::AttachSkillAnimatorEvent(ICharacter&) {
    return nullptr;
}

bool IBuffsLinks::ApplySkillEventBuff(std::int32_t buffId, ICharacter& caster, const skill& row,
                                      float hitDamagePer, const std::vector<ICharacter*>* targets,
                                      const SkillEventBuffPlacement& placement, std::int32_t realSkillId) {
    RangeBuffRequest request;
    request.buffId = buffId;
    request.caster = &caster;
    request.formSkill = &row;
    request.hitDamagePer = hitDamagePer;
    request.skillDamageTargets = targets;
    request.target = placement.target;
    request.position = placement.position;
    request.forward = placement.forward;
    request.right = placement.right;
    request.isHangUp = placement.hangUp;
    request.skillId = realSkillId;
    return ApplyRangeBuff(request);
}

void IPresentationLinks::ShowEffectBetween(std::int32_t effectId, engine::Transform*, engine::Transform*) {
    IPresentationLinks::ShowEffect(effectId, nullptr, nullptr);
}

void IPresentationLinks::ShowEffectBetweenThen(std::int32_t effectId, engine::Transform*, engine::Transform*,
                                               std::function<void(engine::GameObject*)> callback) {
    IPresentationLinks::ShowEffect(effectId, nullptr, nullptr);
    if (callback) callback(nullptr);
}

// --- the stage entry, the scene loading and the speed (GameCtrl)
void IPresentationLinks::AddWeatherEffect(bool, bool) {}
void IPresentationLinks::InitEnvironment() {}
void IPresentationLinks::InitCameraPos() {}
void IPresentationLinks::ClearCameraTarget() {}
void IPresentationLinks::ToggleAllInstancVisible(bool) {}
void IPresentationLinks::ClearEffects() {}
void IPresentationLinks::FlyDropCoin(engine::GameObject*) {}
void IPresentationLinks::DestroyDropCoin(engine::GameObject*) {}
void IPresentationLinks::DropItemBoxAt(engine::GameObject*, std::int32_t, engine::Vector3, engine::Vector3,
                                       const std::string&) {}
float IPresentationLinks::DropCoinEndWait() {
    return 0.0f;
}
bool IPresentationLinks::TryCombineObject(engine::GameObject&,
                                          const std::vector<engine::SkinnedMeshRenderer*>& parts, bool) {
    return !parts.empty();
}
void IPresentationLinks::LoadTextAsset() {}
void IPresentationLinks::GatherAnimationIstancing(engine::IAnimationInstancing&,
                                                  engine::IAnimationInstancing&) {}

void ITargetingLinks::FightLogSetFightConfig(bool, float) {}
void ITargetingLinks::FightLogInit(std::int32_t, std::int32_t, std::int32_t, const std::string&,
                                   const std::string&, std::int32_t, std::int32_t, bool) {}
void ITargetingLinks::FightLogSetGuanQiaNextClick(bool) {}

void IReplayLinks::ReplayExit() {}

bool ITroopFlowLinks::HasHangUpManager() const {
    return false;
}
void ITroopFlowLinks::InitHangUp() {}
void ITroopFlowLinks::StartHangUp() {}
void ITroopFlowLinks::SetHuangUpTime(float) {}

void IUIControlsLinks::Record(std::string call) {
    Keep(m_calls, std::move(call), kKept);
}
void IUIControlsLinks::SceneLoadWindowCloseView(std::function<void()> callback) {
    Record("SceneLoadWindow.CloseView");
    if (callback) callback();
}
void IUIControlsLinks::CloseFightLoadView() {
    Record("SceneLoadWindow.CloseFightLoadView");
}

void IUIFrameworkLinks::Record(std::string call) {
    Keep(m_calls, std::move(call), kKept);
}
void IUIFrameworkLinks::ClearHistoryWindow() {
    Record("WindowManager.ClearHistoryWindow");
}
bool IUIFrameworkLinks::IsWindowOpen(const std::string& windowName) {
    Record("WindowManager.IsWindowOpen " + windowName);
    return std::find(m_open->begin(), m_open->end(), windowName) != m_open->end();
}
void IUIFrameworkLinks::OutWorldScene() {
    Record("WindowManager.OutWorldScene");
}

void IBootLinks::Record(std::string call) {
    Keep(m_calls, std::move(call), kKept);
}
void IBootLinks::fSetLoadPro(float progress, const std::string& tip, bool isAdd) {
    Record("ResLoading.fSetLoadPro " + LogValue(progress).Text() + " " + tip + " " +
           (isAdd ? "true" : "false"));
}
void IBootLinks::Close() {
    Record("ResLoading.Close");
}

void BattleLinks::SetUIFramework(std::shared_ptr<IUIFrameworkLinks> links) {
    Install(std::move(links));
}
IUIFrameworkLinks& BattleLinks::UIFramework() {
    return *Slot<IUIFrameworkLinks>();
}
void BattleLinks::SetBoot(std::shared_ptr<IBootLinks> links) {
    Install(std::move(links));
}
IBootLinks& BattleLinks::Boot() {
    return *Slot<IBootLinks>();
}

void ITargetingLinks::FightLogClear() {}

// --- the end of a fight, the waves and the walk back
void IBattleFlowLinks::CheckBattleArrayOver() {}
void IBattleFlowLinks::CheckBattleArrayTimeout() {}
void ITargetingLinks::FightLogFinishRound(engine::Transform*, engine::Transform*) {}
void ITargetingLinks::FightLogRevive(std::int32_t) {}
void ISkillsLinks::RoundStartReset(ICharacter&) {}
void IBuffsLinks::DestoryAllMachine() {}
void IPresentationLinks::ResetManual() {}
void IPresentationLinks::SetToBattleArraySpeed(float) {}
std::int32_t ITowerLinks::CheckBabelFightOver(bool) {
    return 0;
}
void ITowerLinks::CheckBabelBattleArrayOver() {}
void ITowerLinks::UpdateSkillAttrs(std::int32_t, bool) {}
void ISimulationLinks::addPvpResult(std::int32_t) {}
void IAudioLinks::PlayBgMusic(const std::string& musicName) {
    m_music = musicName;
}
void IAudioLinks::StopMusic() {
    m_music.clear();
    ++m_musicStops;
}

// --- the battle camera, the weather and the scene hazards
std::int32_t IBattleFlowLinks::GetRoadblockName() {
    return 0;
}
std::int32_t IBattleFlowLinks::GetEnvironmentalInfo(std::int32_t& index) {
    index = 0;
    return 0;
}
void IPresentationLinks::SwitchToFightView() {}
void IPresentationLinks::SwitchFightViewNoAni(bool) {}
void IPresentationLinks::SwitchSoldierBagView(std::int32_t, bool) {}
void IPresentationLinks::ChangeWeather(std::int32_t, float) {}
void IPresentationLinks::PlaySceneMusic() {}
void IPresentationLinks::StopSceneMusic() {}
void IPresentationLinks::ToogleBuffEffect(ICharacter&, std::int32_t, engine::Texture2D*, bool) {}
void IPresentationLinks::RemoveCameraTarget(ICharacter&) {}
void IAudioLinks::PlayBgMusic2(const std::string& clipName) {
    Keep(m_musicCalls, "BgmAudio2.PlayBgMusic " + clipName, kKept);
}
void IAudioLinks::StopMusic2() {
    Keep(m_musicCalls, std::string("BgmAudio2.StopMusic"), kKept);
}
void IUIControlsLinks::BattleArrayWindowShowView() {
    Record("BattleArrayWindow.ShowView");
}
void IUIControlsLinks::BattleArrayWindowIsShowArrayView(bool show) {
    Record(std::string("BattleArrayWindow.IsShowArrayView ") + (show ? "1" : "0"));
}

void IUIControlsLinks::SceneLoadWindowShowJpgView(std::function<void()>, float autoCloseDelay,
                                                  bool clearHpPanels) {
    Record("SceneLoadWindow.ShowJpgView " + fmt::format("{}", autoCloseDelay) + " " +
           (clearHpPanels ? "1" : "0"));
}

// --- the buff manager's additions

engine::GameObject* IPresentationLinks::FindEffectFromWorldByName(const std::string&) {
    return nullptr;
}
void ITowerLinks::IncreaseTenacity(ICharacter&) {}
void ITowerLinks::ReviveBabelHero(const lua::LuaRef*, std::function<void(ICharacter*)> callback, std::int32_t,
                                  float) {
    if (callback) callback(nullptr);
}

void ITargetingLinks::FightLogSetGameId(const std::string&) {}
void ITowerLinks::AddRetainInspireSkills(const std::string&, bool) {}
void ITowerLinks::SetBabelEnemyFixAttrs(ICharacter&) {}
void ITroopFlowLinks::StopHangUp() {}
std::int32_t ISimulationLinks::PeakPVPGetRound() {
    return 0;
}
void ISimulationLinks::PeakPVPUpdatePvpRoundData(std::function<void()>) {}
std::string ISimulationLinks::PeakPVPGameId() {
    return {};
}
void IUIFrameworkLinks::OpenWindow(const std::string& windowName) {
    Record("WindowManager.OpenWindow " + windowName);
}
