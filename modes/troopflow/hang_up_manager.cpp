// The idle battle's life: waking, initialisation, start and stop, the per-frame enemy refill and
// the clearing of its units.
#include "modes/troopflow/hang_up_manager.h"

#include <fmt/format.h>

#include "battle/flow/battle_array_window.h"
#include "battle/flow/fight_team.h"
#include "battle/flow/game_ctrl.h"
#include "battle/units/enemy.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/hero.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "modes/troopflow/hangup_choices.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "platform/physics/local_nav_mesh_builder.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "script/zlua_mgr.h"

namespace {

// The children of a node, first to last.
std::vector<engine::Transform*> HangUpChildren(engine::Transform* node) {
    // The list is a snapshot: callers destroy, deactivate or move the units while they walk it,
    // which must not disturb the walk. A null node gives an empty list, so callers pass an unset
    // parent without a check.
    std::vector<engine::Transform*> out;
    if (!node) return out;
    for (int i = 0; i < node->ChildCount(); ++i)
        out.push_back(node->GetChild(i));
    return out;
}

}  // namespace

// Publishes the manager in instance, keeps its object across scene loads, then fits the scene
// parts to each other. Nothing fights yet: Update waits for InitHangUp to set hangUpBegin.
void HangUpManager::Awake() {
    RW_PATCH(HangUpManager, Awake);
    instance = engine::Ref<HangUpManager>(this);
    engine::Object::DontDestroyOnLoad(GetGameObject());
    engine::Transform* self = GetTransform();
    // The camera is found by name under the manager's own node, as it is not among the slots in
    // RegisterTemplate. Without that child the field keeps its value, and the code below copes
    // with a null camera.
    if (engine::Transform* cam = self->Find("HangUpCamera"))
        hangUpCamera = engine::Ref<engine::Camera>(cam->GetGameObject()->GetComponent<engine::Camera>());
    engine::Camera* camera = hangUpCamera.Get();
    if (engine::GameObject* plane = bgPlane.Get()) {
        engine::Transform* t = plane->GetTransform();
        // The plane's width follows from its depth and the camera's aspect: z = 10 with aspect 0.5
        // gives the scale (5, 1, 10). Without a camera the aspect counts as 1 and the plane is
        // square.
        const float z = t->LocalScale().z;
        const float aspect = camera ? camera->Aspect() : 1.0f;
        t->SetLocalScale(engine::Vector3{z * aspect, 1.0f, z});
        bgrender = engine::Ref<engine::MeshRenderer>(plane->GetComponent<engine::MeshRenderer>());
    }
    // The obstacle goes to the reward box point before the nav mesh update below, so that the mesh
    // is built with it in place.
    if (engine::GameObject* obstacle = HangUpObstacle.Get(); obstacle && rewardBoxPoints)
        obstacle->GetTransform()->SetPosition(rewardBoxPoints->Position());
    if (engine::LocalNavMeshBuilder* nav = mLocalNavMeshBuilder.Get()) nav->UpdateNavMesh(false);
    if (camera) camera->SetEnabled(true);
    ZluaMgr::Instance().FirLuaMsg("UpdateLevelPoint", {});
}

void HangUpManager::Start() {
    RW_PATCH(HangUpManager, Start);
}

void HangUpManager::OnDestroy() {
    RW_PATCH(HangUpManager, OnDestroy);
    // Only the registered manager clears the reference; destroying another one leaves the current
    // instance in use.
    if (instance.Get() == this) instance = nullptr;
}

void HangUpManager::InitHangUp() {
    RW_PATCH(HangUpManager, InitHangUp);
    if (engine::GameObject* plane = HangUpPlane.Get())
        GetTransform()->SetPosition(plane->GetTransform()->Position());
    // A repeated call first ends the old loop, otherwise two loops would refresh the picture side
    // by side.
    StopCoroutine(mChangeBgMaterialCoroutine);
    mChangeBgMaterialCoroutine = StartCoroutine(ChangeBgMaterialLoop());
    ChangeBgMaterial();
    PreloadProjectile();
    hangUpBegin = true;
}

void HangUpManager::StartHangUp() {
    RW_PATCH(HangUpManager, StartHangUp);
    // Stands before the running check on purpose of order: the cached enemy attributes are dropped
    // on each call, even when the battle already runs and the rest is skipped.
    Enemy::CleanCachedAttr();
    if (isHangUpState) return;
    if (herosParent) herosParent->GetGameObject()->SetActive(true);
    if (enemysParent) enemysParent->GetGameObject()->SetActive(true);
    createSolider();
    if (GameCtrl* ctrl = GameCtrl::Instance()) {
        ctrl->ResetGameSpeed();
        ctrl->muteSkillAudio = false;
    }
    if (BattleArrayWindow* overlay = BattleArrayWindow::Instance()) overlay->IsShowArrayView(false);
    if (FightTeam* team = FightTeam::Instance()) team->SetNoClick(true);
    forbidClick = false;
    if (engine::Camera* camera = hangUpCamera.Get()) camera->SetEnabled(true);
    ChangeBgMaterial();
    // StopHangUp leaves this loop running, so a restart usually finds it alive; the check prevents
    // a second loop and with it doubled coin flights.
    if (!mCoinFlyCoroutine.IsRunning()) mCoinFlyCoroutine = StartCoroutine(CoinFlyLoop());
    StopCoroutine(mInitCreateHeroCoroutine);
    mInitCreateHeroCoroutine = StartCoroutine(InitCreateHero());
    ClearHideHero();
    isHangUpState = true;
}

// Undoes StartHangUp, and does nothing when the battle is not running. The order matters:
// RemoveUnits deactivates the units, and ClearHideHero at the end destroys exactly those that are
// inactive.
void HangUpManager::StopHangUp() {
    RW_PATCH(HangUpManager, StopHangUp);
    if (!isHangUpState) return;
    if (herosParent) herosParent->GetGameObject()->SetActive(false);
    if (enemysParent) enemysParent->GetGameObject()->SetActive(false);
    if (GameCtrl* ctrl = GameCtrl::Instance()) ctrl->muteSkillAudio = true;
    RemoveUnits(true);
    // Hero creation may still be under way; stopped here, it cannot add heroes to a battle that
    // has ended.
    StopCoroutine(mInitCreateHeroCoroutine);
    if (FightTeam* team = FightTeam::Instance()) team->SetNoClick(false);
    forbidClick = true;
    if (engine::Camera* camera = hangUpCamera.Get()) camera->SetEnabled(false);
    if (bgDayEft) bgDayEft->GetGameObject()->SetActive(false);
    if (bgNightEft) bgNightEft->GetGameObject()->SetActive(false);
    ResetHeroes(true);
    ClearHideHero();
    isHangUpState = false;
}

bool HangUpManager::GetHangUpState() const {
    return isHangUpState;
}

// Starts hero creation afresh only when no player hero is on the field. Squad soldiers do not
// count, so they alone do not prevent it.
void HangUpManager::ReCreateHangupHero() {
    RW_PATCH(HangUpManager, ReCreateHangupHero);
    if (HasPlayerHero()) return;
    StopCoroutine(mInitCreateHeroCoroutine);
    mInitCreateHeroCoroutine = StartCoroutine(InitCreateHero());
    ClearHideHero();
}

void HangUpManager::SetHuangUpTime(float huangUpTime) {
    RW_PATCH(HangUpManager, SetHuangUpTime, huangUpTime);
    curHangUpTime = huangUpTime;
}

void HangUpManager::Update() {
    RW_PATCH(HangUpManager, Update);
    if (!hangUpBegin) return;
    engine::Camera* camera = hangUpCamera.Get();
    // The enabled camera serves as the running signal: StopHangUp switches it off, which halts
    // refill and boss steps although hangUpBegin stays true.
    if (!camera || !camera->Enabled()) return;
    // Refill goes on while the boss is dead or asleep and pauses in Awake and Fight, as well as
    // during isGoInitPhase.
    switch (curBossStatus) {
        case BossHangUpStatus::Died:
        case BossHangUpStatus::Sleep:
            if (!isGoInitPhase) RefillEnemies();
            break;
        default:
            break;
    }
    UpdateBoss();
}

void HangUpManager::RefillEnemies() {
    RW_PATCH(HangUpManager, RefillEnemies);
    engine::Transform* enemies = enemysParent.Get();
    // Inactive children count too, so a fallen enemy keeps its place until its object leaves the
    // parent. At most one enemy is requested per frame.
    if (!enemies || enemies->ChildCount() >= 2) return;
    CreateEnemy(HangUpChoices::PickId(enemyMeleeId), positionIndex);
    // The spawn point alternates between 0 and 1.
    positionIndex = positionIndex + 1 >= 2 ? 0 : positionIndex + 1;
}

void HangUpManager::RemoveUnits(bool savePos) {
    RW_PATCH(HangUpManager, RemoveUnits, savePos);
    for (engine::Transform* child : HangUpChildren(herosParent.Get())) {
        if (Hero* h = FakeBehaviourManager::GetComponent<Hero>(child->GetGameObject())) h->Clear();
        child->GetGameObject()->SetActive(false);
    }
    for (engine::Transform* child : HangUpChildren(enemysParent.Get())) {
        if (savePos) enemyPosList.push_back(child->Position());
        if (Enemy* e = FakeBehaviourManager::GetComponent<Enemy>(child->GetGameObject())) e->Clear();
        child->GetGameObject()->SetActive(false);
    }
}

void HangUpManager::ResetHeroes(bool resetPos) {
    RW_PATCH(HangUpManager, ResetHeroes, resetPos);
    for (engine::Transform* child : HangUpChildren(herosParent.Get())) {
        Hero* h = FakeBehaviourManager::GetComponent<Hero>(child->GetGameObject());
        if (!h) continue;
        // This is the type in the hero's config row, where 1 means a player hero; it is not the
        // spawn kind, where kPlayerHero is 2 and 1 is a soldier. Such heroes go whatever resetPos
        // says.
        if (h->tbHero && h->tbHero->type == 1) {
            engine::Object::Destroy(child->GetGameObject());
            continue;
        }
        if (!resetPos) continue;
        const engine::Vector3 start = h->MInitPostion();
        // Compares squared lengths, 16 being 4 squared: an offset of (3, 0, 3) gives 18 and the
        // hero is moved back, (2, 0, 3) gives 13 and it stays.
        if ((start - child->Position()).SqrMagnitude() > 16.0f) child->SetPosition(start);
    }
}

void HangUpManager::ClearHideHero() {
    RW_PATCH(HangUpManager, ClearHideHero);
    std::vector<engine::GameObject*> hidden;
    // ActiveSelf reads the unit's own flag, so units under a switched-off parent are not taken for
    // hidden ones.
    for (const auto* parent : {&enemysParent, &herosParent})
        for (engine::Transform* child : HangUpChildren(parent->Get()))
            if (!child->GetGameObject()->ActiveSelf()) hidden.push_back(child->GetGameObject());
    for (engine::GameObject* go : hidden)
        engine::Object::Destroy(go);
}

bool HangUpManager::HasPlayerHero() const {
    for (engine::Transform* child : HangUpChildren(herosParent.Get())) {
        const Hero* h = FakeBehaviourManager::GetComponent<Hero>(child->GetGameObject());
        if (h && h->tbHero && h->tbHero->type == 1) return true;
    }
    return false;
}

engine::Vector3 HangUpManager::PointPosition(const engine::Ref<engine::Transform>& points,
                                             std::int32_t i) const {
    engine::Transform* node = points.Get();
    // An unset parent or an index outside its children falls back to the manager's own position:
    // with three points, index 3 does so.
    if (!node || i < 0 || i >= node->ChildCount()) return GetTransform()->Position();
    return node->GetChild(i)->Position();
}
