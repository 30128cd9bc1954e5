// The formation module: hero and soldier models, HP shares, the hero's death and the sectors.

#include "modes/action/act_formation_module.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "battle/presentation/model_enter_anim_partical_info.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_records.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_soldier_render.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "util/math_tool.h"
#include "worldmap/battle/formation_util.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

// Builds an entity's hero model and its rings of soldiers, then thins or refills the rings as HP
// changes. ShowSoldierModel stores the layout in grids and sorts its indices into sectors;
// mSoldiers is filled in the same order, so a soldier's index is also its place in grids and in
// the sector tables. OnChangedFormation therefore adds and removes at the tail, and the skill
// methods compare sector indices with the number of soldiers left. A fallen role's death starts a
// timer in ShowHeroModel, and Update places the effect when it runs out.
engine::Transform* ActFormationContainer() {
    ActScene* scene = ActScene::Inst.Get();
    return scene ? scene->EntityContainer.Get() : nullptr;
}

// The angle of a direction in 0 up to below 360.
float ActFormationAngle(engine::Vector3 direct) {
    // Adding a full turn before the remainder lifts negative angles: -90 becomes 270, and 360
    // becomes 0. The sector split divides this value, so a negative one would give a negative
    // index.
    return std::fmod(WorldMapSystem::MathTool::ToAngle(direct) + 360.0f, 360.0f);
}

}  // namespace

ActFormationModule::ActFormationModule() : directParam(eActSmoothType::Move, ActGameConfig::MoveSmoothTime) {}

// The registry holds a plain pointer to this object, so it must be withdrawn before the object
// goes. The renders are not handed back here; that is the work of Hide and Dispose.
ActFormationModule::~ActFormationModule() {
    if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
}

// ---- life ----

void ActFormationModule::Show() {
    RW_PATCH(ActFormationModule, Show);
    ActBaseModule::Show();
    // The models must exist before the two refreshes below, which reach only the renders already
    // held in HeroRender and mSoldiers.
    ShowHeroModel();
    ShowSoldierModel();
    OnRefreshPosition(false);
    OnRefreshDirection();
    m_isShowModel = true;
}

// Takes down the models and any death effect but, unlike Hide, leaves the base module's state and
// the death timer alone.
void ActFormationModule::HideSoldierFormation() {
    RW_PATCH(ActFormationModule, HideSoldierFormation);
    m_isShowModel = false;
    ClearHeroModel();
    ClearSoldierModel();
}

void ActFormationModule::Hide() {
    RW_PATCH(ActFormationModule, Hide);
    ActBaseModule::Hide();
    // A hidden formation no longer waits to mark its hero's death.
    UnregisterDelay();
    HideSoldierFormation();
}

void ActFormationModule::Dispose() {
    RW_PATCH(ActFormationModule, Dispose);
    ActBaseModule::Dispose();
    Hide();
}

void ActFormationModule::RegisterDelay() {
    // Raised before the registration check: if the last delay has ended but Update has not yet had
    // its closing pass, the flag alone revives it and the object is not registered twice.
    m_wantUpdate = true;
    if (m_registered) return;
    m_registered = true;
    MapCsUpdateMgr::RegisterUpdate(this);
}

void ActFormationModule::Update(float dt) {
    RW_PATCH(ActFormationModule, Update, dt);
    if (!m_wantUpdate) {  // let go at the registry's pass
        if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
        m_registered = false;
        return;
    }
    // With the default limit of 3 the effect comes on the first pass where the summed time exceeds
    // 3 s. The check on deathEffect avoids a second one when ShowHeroModel has already placed it.
    delayRelease += dt;
    if (delayRelease <= delayMaxRelease) return;
    if (!deathEffect && entity) AddDeathEffect();
    UnregisterDelay();
}

// ---- the models ----

engine::Vector3 ActFormationModule::EntityWorldPosition() const {
    if (!entity) return {};
    // The transform wins when there is one; otherwise the entity's own position is shifted by the
    // scene's world offset.
    if (const engine::Transform* t = entity->transform.Get()) return t->Position();
    return entity->Position() + ActScene::WorldPosition;
}

void ActFormationModule::AddDeathEffect() {
    deathEffect = MapEffectMgr::Instance().AddWorldEffect(kDeathEffectId, EntityWorldPosition(), nullptr,
                                                          ActEntity::kEffectLayer);
}

void ActFormationModule::DestroyDeathEffect() {
    if (!deathEffect) return;
    deathEffect->Destroy(false);
    deathEffect = nullptr;
}

std::string ActFormationModule::GetModelName(std::int32_t heroId) {
    RW_PATCH_STATIC(ActFormationModule, GetModelName, heroId);
    auto it = modelNames.find(heroId);
    if (it != modelNames.end()) return it->second;
    // A missing row stores an empty name, so later calls do not search again, and a row that turns
    // up afterwards goes unseen while the entry stays. Soldier ids are looked up through the same
    // table.
    const ::hero* row = MapBattleController::GetHeroCfg(heroId);
    return modelNames[heroId] = row ? row->model : std::string();
}

void ActFormationModule::ShowHeroModel() {
    RW_PATCH(ActFormationModule, ShowHeroModel);
    if (!entity || !entity->Model) return;
    const ActEntityModel& model = *entity->Model;
    // A boss at 0 HP skips this branch and keeps its model; other types lose theirs, and only a
    // role gets the timer and the effect.
    if (model.initHp < 1 && model.spriteType != ArpgSpriteType::BossSprite) {
        if (model.spriteType == ArpgSpriteType::RoleSprite) {
            // A role with no model on show, for example one first shown already dead, has nothing
            // to play, so its effect is placed at once.
            if (!HeroRender) {
                if (!deathEffect) AddDeathEffect();
                return;
            }
            // The count restarts from zero because the sum of an earlier death is still in the
            // field.
            delayRelease = 0.0f;
            RegisterDelay();
        }
        if (HeroRender) HeroRender->Hide(true);
        // The pointer is dropped at once, so later animations, facing and position updates no
        // longer reach the falling model.
        HeroRender = nullptr;
        return;
    }
    // An existing render is kept, which makes repeated calls cheap; a changed heroId takes effect
    // only after the old render has been cleared.
    if (model.heroId > 0 && !HeroRender) {
        const std::string name = GetModelName(model.heroId);
        HeroRender = ActSoldierRender::GetSoldier(name, "Hero");
        HeroRender->SetModel(name, model.heroId, true, false, 3, model.HeroScale(), nullptr);
        HeroRender->SetParent(ActFormationContainer(), entity->ModelContainer.Get());
        HeroRender->formationOffsetPos = {};
    }
    DestroyDeathEffect();
}

// Callers must have checked entity and its Model, and layoutIndex must equal the current size of
// mSoldiers and lie inside grids; otherwise soldier and sector indices drift apart.
ActSoldierRender* ActFormationModule::AddSoldier(const std::string& name, std::int32_t layoutIndex) {
    const ActEntityModel& model = *entity->Model;
    ActSoldierRender* r = ActSoldierRender::GetSoldier(name, "Hero");
    r->SetModel(name, model.soldierId, false, false, 3, model.SoldierScale(), nullptr);
    r->SetParent(ActFormationContainer(), entity->ModelContainer.Get());
    r->formationOffsetPos = grids[static_cast<std::size_t>(layoutIndex)];
    mSoldiers.push_back(r);
    SoldierCount += 1;
    return r;
}

void ActFormationModule::ShowSoldierModel() {
    RW_PATCH(ActFormationModule, ShowSoldierModel);
    ClearSoldierModel();
    if (!entity || !entity->Model) return;
    const ActEntityModel& model = *entity->Model;
    // The old soldiers are already gone here, so a dead entity or one without a soldier type ends
    // up with none.
    if (model.initHp < 1 || model.soldierId < 1) return;
    // The list is copied into grids, because the layout function reuses its own storage on the
    // next call.
    grids = FormationUtil::GetActRandomPosList(circleNum, eachNum, model.targetMaxNum, model.SoldierScale(),
                                               kInnerRingDistance);
    const std::string name = GetModelName(model.soldierId);
    soldiers.assign(static_cast<std::size_t>(std::max(MaxTargetNum, 0)), {});
    // Table k - 1 holds k sectors, so the layout is divided in advance for every target count up
    // to MaxTargetNum.
    for (std::int32_t k = 1; k <= MaxTargetNum; ++k)
        soldiers[static_cast<std::size_t>(k - 1)].assign(static_cast<std::size_t>(k), {});
    for (std::size_t i = 0; i < grids.size(); ++i) {
        const float a = ActFormationAngle(grids[i]);
        for (std::int32_t k = 1; k <= MaxTargetNum; ++k) {
            const std::int32_t w = 360 / k;
            // With k = 4 a sector is 90 degrees wide, so a soldier at 200 falls into sector 2. The
            // clamp matters when 360 does not divide evenly: with k = 7 the width is 51, and 359
            // would give 7, one past the last sector.
            const auto s = std::min(static_cast<std::int32_t>(std::floor(a / static_cast<float>(w))), k - 1);
            soldiers[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(s)].push_back(
                static_cast<std::int32_t>(i));
        }
        // The whole layout is filled whatever the HP; thinning it is left to OnChangedFormation.
        AddSoldier(name, static_cast<std::int32_t>(i));
    }
}

void ActFormationModule::ClearHeroModel() {
    RW_PATCH(ActFormationModule, ClearHeroModel);
    if (HeroRender) HeroRender->Hide(false);
    HeroRender = nullptr;
    DestroyDeathEffect();
}

void ActFormationModule::ClearSoldierModel() {
    RW_PATCH(ActFormationModule, ClearSoldierModel);
    for (ActSoldierRender* r : mSoldiers)
        r->Hide(false);
    // The layout and sector tables stay behind, which is why their readers must check indices
    // against mSoldiers.
    mSoldiers.clear();
}

void ActFormationModule::OnChangedFormation() {
    RW_PATCH(ActFormationModule, OnChangedFormation);
    if (!entity || !entity->Model) return;
    const ActEntityModel& model = *entity->Model;
    // Server data may carry no maximum: a living entity then counts as full (no 0/0 into an int).
    float ratio = 0.0f;
    if (model.maxHp > 0)
        ratio = static_cast<float>(model.initHp) / static_cast<float>(model.maxHp);
    else if (model.initHp > 0)
        ratio = 1.0f;
    // Rounding up keeps at least one share for any living entity. At 500 of 1000 HP, 6.5 becomes 7
    // shares; HP above the maximum counts as full.
    std::int32_t n =
        static_cast<std::int32_t>(std::ceil(std::min(ratio, 1.0f) * static_cast<float>(kHpShares)));
    // Comes before the check for soldiers, so that a hero without any still gets its death or
    // return handled.
    ShowHeroModel();
    if (mSoldiers.empty()) return;
    // The first share stands for the whole inner ring. With targetMaxNum 4, 7 shares give 10
    // soldiers, 1 share gives 4 and all 13 give 16, the full layout at the default ring sizes.
    n = std::max(n + model.targetMaxNum - 1, 0);
    // Capped by the layout, since AddSoldier below indexes grids with every number under n.
    n = std::min(n, static_cast<std::int32_t>(grids.size()));
    const auto count = static_cast<std::int32_t>(mSoldiers.size());
    if (count == n) return;
    // Walking down from the tail takes the outermost soldiers first and leaves the indices of the
    // rest unchanged.
    for (std::int32_t i = count - 1; i >= n; --i) {
        mSoldiers[static_cast<std::size_t>(i)]->Hide(true);
        mSoldiers.erase(mSoldiers.begin() + i);
    }
    if (static_cast<std::int32_t>(mSoldiers.size()) >= n) return;
    const std::string name = GetModelName(model.soldierId);
    for (auto i = static_cast<std::int32_t>(mSoldiers.size()); i < n; ++i)
        AddSoldier(name, i);
}

// ---- passing on ----

// The models of a formation follow the entity's model node: its pose is read once for all.
void ActFormationModule::OnRefreshPosition(bool isforce) {
    RW_PATCH(ActFormationModule, OnRefreshPosition, isforce);
    const engine::Transform* node = entity ? entity->ModelContainer.Get() : nullptr;
    const ActSoldierRender::FollowPose pose =
        node ? ActSoldierRender::PoseOf(*node) : ActSoldierRender::FollowPose{};
    // The shared pose is valid only for renders that follow this very node; a render following
    // another one works out its own.
    auto refresh = [&](ActSoldierRender* r) {
        if (node && r->follow.Get() == node)
            r->OnRefreshPosition(isforce, pose);
        else
            r->OnRefreshPosition(isforce);
    };
    for (ActSoldierRender* r : mSoldiers)
        refresh(r);
    if (HeroRender) refresh(HeroRender);
    if (deathEffect) deathEffect->SetPosition(EntityWorldPosition());
}

void ActFormationModule::OnRefreshDirection() {
    RW_PATCH(ActFormationModule, OnRefreshDirection);
    const engine::Transform* node = entity ? entity->ModelContainer.Get() : nullptr;
    const ActSoldierRender::FollowPose pose =
        node ? ActSoldierRender::PoseOf(*node) : ActSoldierRender::FollowPose{};
    auto refresh = [&](ActSoldierRender* r) {
        if (node && r->follow.Get() == node)
            r->OnRefreshDirection(directParam, pose);
        else
            r->OnRefreshDirection(directParam);
    };
    for (ActSoldierRender* r : mSoldiers)
        refresh(r);
    if (HeroRender) refresh(HeroRender);
}

void ActFormationModule::SetSpeed(float moveSpeed) {
    RW_PATCH(ActFormationModule, SetSpeed, moveSpeed);
    for (ActSoldierRender* r : mSoldiers)
        r->SetSpeed(moveSpeed);
    if (HeroRender) HeroRender->SetSpeed(moveSpeed);
}

void ActFormationModule::SetSmoothType(eActSmoothType smoothType, float smoothTime) {
    RW_PATCH(ActFormationModule, SetSmoothType, smoothType, smoothTime);
    // Only stored here; the models get it with the next OnRefreshDirection.
    directParam = ActSmoothParam(smoothType, smoothTime);
}

void ActFormationModule::ShowModelScale(float v) {
    RW_PATCH(ActFormationModule, ShowModelScale, v);
    if (!entity || !entity->Model) return;
    const ActEntityModel& model = *entity->Model;
    const float soldierSize = model.soldierConf ? model.soldierConf->arpgSize : 0.0f;
    for (ActSoldierRender* r : mSoldiers)
        r->ShowModelScale(soldierSize * v);
    // Without a config row the hero takes v unchanged, whereas the soldiers' size then counts as
    // 0.
    if (HeroRender) HeroRender->ShowModelScale(model.heroConf ? model.heroConf->arpgSize * v : v);
}

void ActFormationModule::PlayAnimation(const std::string& aniName, float soldierSpeed, float heroSpeed,
                                       const std::string& heroAniName) {
    RW_PATCH(ActFormationModule, PlayAnimation, aniName, soldierSpeed, heroSpeed, heroAniName);
    if (!entity || !entity->IsCanPlayAnim) return;
    for (ActSoldierRender* r : mSoldiers)
        r->PlayAnimation(aniName, soldierSpeed);
    // An empty hero animation name means the hero plays the same one as the soldiers.
    if (HeroRender) HeroRender->PlayAnimation(heroAniName.empty() ? aniName : heroAniName, heroSpeed);
}

void ActFormationModule::SetAnimSpeed(const std::string& aniName, float speed) {
    RW_PATCH(ActFormationModule, SetAnimSpeed, aniName, speed);
    if (!entity || !entity->IsCanPlayAnim) return;
    for (ActSoldierRender* r : mSoldiers)
        r->SetAnimSpeed(aniName, speed);
    if (HeroRender) HeroRender->SetAnimSpeed(aniName, speed);
}

void ActFormationModule::SetModelActive(bool active) {
    RW_PATCH(ActFormationModule, SetModelActive, active);
    if (!IsShowing) return;
    if (HeroRender) HeroRender->SetActive(active);
    for (ActSoldierRender* r : mSoldiers)
        r->SetActive(active);
}

void ActFormationModule::InStealth(float stealth) {
    RW_PATCH(ActFormationModule, InStealth, stealth);
    if (HeroRender) HeroRender->InStealth(stealth);
}

engine::Transform* ActFormationModule::GetEffectContainer(std::int32_t effPointId) const {
    RW_PATCH(ActFormationModule, GetEffectContainer, effPointId);
    return HeroRender ? HeroRender->GetEffectContainer(effPointId) : nullptr;
}

engine::Transform* ActFormationModule::GetSkeleton(const std::string& nameKey) {
    RW_PATCH(ActFormationModule, GetSkeleton, nameKey);
    engine::GameObject* go = HeroRender ? HeroRender->gameObject.Get() : nullptr;
    if (!go) return nullptr;
    const auto* info = go->GetComponentInChildren<ModelEnterAnimParticalInfo>(true);
    if (!info) return nullptr;
    // Empty entries are skipped and the first bone whose object name matches exactly wins.
    for (const engine::Ref<engine::Transform>& bone : info->bindBones)
        if (engine::Transform* b = bone.Get(); b && b->GetGameObject()->Name() == nameKey) return b;
    return nullptr;
}

void ActFormationModule::OnLoadCallback(ActSoldierRender* render) {
    RW_PATCH(ActFormationModule, OnLoadCallback, render);
    // Soldiers and renders that are no longer the current hero are ignored, so the entity hears
    // only of its present hero model.
    if (render && render == HeroRender && entity) entity->OnLoadCallback();
}

// ---- sectors ----

const std::vector<std::vector<std::int32_t>>* ActFormationModule::Sectors() const {
    // Null until ShowSoldierModel has built enough tables, or after MaxTargetNum was raised beyond
    // them. It also guarantees callers a nonzero divisor for their index wrap.
    if (MaxTargetNum < 1 || soldiers.size() < static_cast<std::size_t>(MaxTargetNum)) return nullptr;
    return &soldiers[static_cast<std::size_t>(MaxTargetNum - 1)];
}

std::int32_t ActFormationModule::GetStartIndex(
    const std::vector<std::shared_ptr<ArgpTarget>>& targets) const {
    RW_PATCH(ActFormationModule, GetStartIndex, targets);
    if (targets.empty() || !targets.front() || !entity) return 0;
    const engine::Vector3 p = targets.front()->sortPos;
    const float a = std::fmod(
        WorldMapSystem::MathTool::ToAngle(p - entity->Position()) + entity->Angle() + 360.0f, 360.0f);
    // More than 360 targets would make the sector width 0: one degree at least.
    const std::int32_t width = std::max(360 / static_cast<std::int32_t>(targets.size()), 1);
    // Three targets give sectors of 120 degrees, so 250 yields 2. With 7 targets the width is 51
    // and 359 yields 7, the target count itself; GetLatelyPosition and SetSkillDirection wrap such
    // an index.
    return static_cast<std::int32_t>(std::floor(a / static_cast<float>(width)));
}

engine::Vector3 ActFormationModule::GetLatelyPosition(std::int32_t index) const {
    RW_PATCH(ActFormationModule, GetLatelyPosition, index);
    const auto* sectors = Sectors();
    if (!sectors) return EntityWorldPosition();
    // The double remainder also wraps negative indices: with 4 sectors, 5 becomes 1 and -1 becomes
    // 3.
    const std::vector<std::int32_t>& sector =
        (*sectors)[static_cast<std::size_t>(((index % MaxTargetNum) + MaxTargetNum) % MaxTargetNum)];
    const auto shown = static_cast<std::int32_t>(mSoldiers.size());
    // Sector entries are in ascending order, so if the first soldier is lost the whole sector is,
    // and a random remaining soldier stands in.
    if (!sector.empty() && sector.front() < shown)
        return mSoldiers[static_cast<std::size_t>(sector.front())]->Position;
    if (shown == 0) return EntityWorldPosition();
    return mSoldiers[static_cast<std::size_t>(engine::Random::Range(0, shown))]->Position;
}

void ActFormationModule::SetSkillDirection(std::int32_t index, engine::Vector3 sortPos, ActEntity* lockEnemy,
                                           float ballSpeed) {
    RW_PATCH(ActFormationModule, SetSkillDirection, index, sortPos, lockEnemy, ballSpeed);
    const auto* sectors = Sectors();
    if (!sectors) return;
    const std::vector<std::int32_t>& sector =
        (*sectors)[static_cast<std::size_t>(((index % MaxTargetNum) + MaxTargetNum) % MaxTargetNum)];
    const auto shown = static_cast<std::int32_t>(mSoldiers.size());
    for (std::int32_t i : sector) {
        // The tables describe the full layout, so indices of soldiers lost to damage must be
        // passed over.
        if (i >= shown) continue;
        ActSoldierRender* r = mSoldiers[static_cast<std::size_t>(i)];
        // Each soldier turns from its own position, so the sector converges on the point instead
        // of facing in parallel.
        r->SetDirection({0.0f, WorldMapSystem::MathTool::ToAngle(sortPos - r->Position), 0.0f});
        if (lockEnemy) r->SetLockEnemy(entity, lockEnemy, ballSpeed);
    }
}

void ActFormationModule::UnlockEmemy() {
    RW_PATCH(ActFormationModule, UnlockEmemy);
    for (ActSoldierRender* r : mSoldiers)
        r->SetLockEnemy(nullptr, nullptr, 1.0f);
}
