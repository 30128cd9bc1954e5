// The action entity: life cycle, module table, position, vital values and states.

#include "modes/action/act_entity.h"

#include <cmath>
#include <utility>

#include "config/data_manager.h"
#include "config/generated/records/map_effect.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_game_config.h"
#include "modes/action/act_scene.h"
#include "modes/action/act_scene_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/nav_mesh_agent.h"
#include "util/math_tool.h"
#include "worldmap/core/map/map_effect.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace {

// OnRelease stores this value so that the first real placement of the next use differs from it and
// passes the equality test in SetPosition.
const engine::Vector3 kActParkedPosition{-999999.0f, -999999.0f, -999999.0f};

engine::Transform* ActEntityContainer() {
    ActScene* scene = ActScene::Inst.Get();
    return scene ? scene->EntityContainer.Get() : nullptr;
}

}  // namespace

// Takes ownership of the model. The HP, scale, role, team and range methods dereference it
// unchecked, so it must exist before they run.
ActEntity::ActEntity(std::unique_ptr<ActEntityModel> model) : Model(std::move(model)) {}

ActEntity::~ActEntity() = default;

void ActEntity::OnInit() {
    RW_PATCH(ActEntity, OnInit);
    IsDead = false;
    IsCanPlayAnim = true;
    // The set is emptied directly, so LeaveBuffState is not called for states left over from the
    // previous use.
    States.clear();
}

void ActEntity::OnRelease() {
    RW_PATCH(ActEntity, OnRelease);
    // The fields are written directly, without SetPosition and SetAngle: the scene object is not
    // moved and no nav test or formation refresh runs for an entity on its way out.
    _Position = kActParkedPosition;
    _Angle = -9999.0f;
    if (Model) Model->SetBigSize(1.0f);
    // Modules are only hidden here; their table stays, and InitEntity shows them again on the next
    // use.
    TryHideModule();
}

void ActEntity::Dispose() {
    RW_PATCH(ActEntity, Dispose);
    DisposeModules();
}

// The module's address serves as its key, so UnregisterUpdate can remove it without a search. The
// table holds a plain pointer and owns nothing; while there is no table, both calls do nothing.
void ActEntity::RegisterUpdate(ActBaseModule* module) {
    RW_PATCH(ActEntity, RegisterUpdate, module);
    if (!module || !mUpdateModules) return;
    mUpdateModules->Add(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(module)), module);
}

void ActEntity::UnregisterUpdate(ActBaseModule* module) {
    RW_PATCH(ActEntity, UnregisterUpdate, module);
    if (!module || !mUpdateModules) return;
    mUpdateModules->Remove(static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(module)));
}

bool ActEntity::IsInvalid() const {
    RW_PATCH(ActEntity, IsInvalid);
    return false;
}

engine::Vector3 ActEntity::Position() const {
    RW_PATCH(ActEntity, Position);
    return _Position;
}

float ActEntity::Angle() const {
    RW_PATCH(ActEntity, Angle);
    return _Angle;
}

// The value is relative to the arena's WorldPosition. An unchanged value ends the call before any
// module is told, even with isforce set.
void ActEntity::SetPosition(engine::Vector3 value, bool isformAi, bool isforce) {
    RW_PATCH(ActEntity, SetPosition, value, isformAi, isforce);
    if (value == _Position) return;
    auto* nav = GetModule<IActNavModule>();
    // Only moves that do not come from the AI are tested against the nav module; AI positions, and
    // those of entities without that module, are taken as given.
    const bool tested = nav && !isformAi;
    // The nav module works in world coordinates, hence the added offset. A refused move also stops
    // the move module and leaves the old position in place.
    if (tested && !nav->TryCanMove(value + ActScene::WorldPosition)) {
        if (auto* move = GetModule<IActMoveModule>()) move->StopMove();
        return;
    }
    // Stored before the modules are refreshed, so that one asking for Position() meanwhile gets
    // the new value.
    _Position = value;
    if (engine::Transform* t = transform.Get()) t->SetLocalPosition(value);
    if (auto* formation = GetModule<IActFormationModule>()) formation->OnRefreshPosition(isforce);
    if (tested) nav->OnRefreshPosition();
    ActScene* scene = ActScene::Inst.Get();
    // Reached only after an accepted change of position, so a role that is blocked or standing
    // still triggers no pick-up check.
    if (scene && scene->CurState == ActGameState::PickUp && IsMyRole() &&
        ActSceneLinks::Get().droppedOnPickUp)
        ActSceneLinks::Get().droppedOnPickUp();
}

void ActEntity::SetAngle(float angle) {
    RW_PATCH(ActEntity, SetAngle, angle);
    if (angle == _Angle) return;
    _Angle = angle;
    // The turn, in degrees about the vertical axis, goes to the model container only; the root and
    // the effect container keep their rotation.
    if (engine::Transform* t = ModelContainer.Get())
        t->SetLocalRotation(engine::Quaternion::Euler(0.0f, angle, 0.0f));
    if (auto* formation = GetModule<IActFormationModule>()) formation->RefreshDirection();
}

void ActEntity::SetModel(const ActEntityInfo& info) {
    RW_PATCH(ActEntity, SetModel, info);
    if (Model) Model->Unpack(info);
}

void ActEntity::InitEntity(engine::GameObject* obj, const std::vector<std::string>& types) {
    RW_PATCH(ActEntity, InitEntity, obj, types);
    gameObject = obj;
    engine::Transform* root = obj ? obj->GetTransform() : nullptr;
    transform = root;
    if (root) {
        // With false the object keeps its local position, rotation and scale under the new parent
        // instead of its world ones.
        if (engine::Transform* container = ActEntityContainer()) root->SetParent(container, false);
        EffectContainer = root->Find("Effect");
        ModelContainer = root->Find("Model");
        // The true argument includes inactive children in the search.
        navAi = obj->GetComponentInChildren<engine::NavMeshAgent>(true);
    } else {
        // Without an object the references of an earlier use are dropped, so later calls skip the
        // scene work.
        EffectContainer = nullptr;
        ModelContainer = nullptr;
        navAi = nullptr;
    }
    // Runs after the references above are set, because a new module gets its OnInit in here and
    // may read them from the entity.
    InitModule(types);
    // On a reused entity InitModule returns at once, so this call is what brings back the modules
    // hidden by OnRelease.
    TryShowModule();
}

void ActEntity::OnEntityRefresh(const ActEntityInfo& info, bool isBorn, bool isRevive) {
    RW_PATCH(ActEntity, OnEntityRefresh, info, isBorn, isRevive);
}

void ActEntity::OnLoadCallback() {
    RW_PATCH(ActEntity, OnLoadCallback);
    if (ActScene::ActLuaMgr) ActScene::ActLuaMgr->NotifyHeroLoadCallback(index);
}

void ActEntity::Update() {
    RW_PATCH(ActEntity, Update);
}

void ActEntity::SetActive(bool Active) {
    RW_PATCH(ActEntity, SetActive, Active);
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(Active);
}

void ActEntity::SetEntityHP(std::int64_t curHp) {
    RW_PATCH(ActEntity, SetEntityHP, curHp);
    Model->initHp = curHp;
    // Death is reported once: going from 50 to 0 calls Dead, and a later 0 only stores the value.
    // The flag is set first so that Dead already sees a dead entity. A later positive HP does not
    // clear it.
    if (curHp < 1 && !GetIsDead()) {
        SetIsDead(true);
        Dead();
    }
}

void ActEntity::SetShiQi(std::int32_t shiQi) {
    RW_PATCH(ActEntity, SetShiQi, shiQi);
    Model->shiQi = shiQi;
}

void ActEntity::SetSpeed(float speed) {
    RW_PATCH(ActEntity, SetSpeed, speed);
}

void ActEntity::SetIsDead(bool dead) {
    RW_PATCH(ActEntity, SetIsDead, dead);
    IsDead = dead;
}

bool ActEntity::GetIsDead() const {
    RW_PATCH(ActEntity, GetIsDead);
    return IsDead;
}

void ActEntity::Dead() {
    RW_PATCH(ActEntity, Dead);
}

void ActEntity::OnLeaveStateCallback(eEntityState state, bool isBreak) {
    RW_PATCH(ActEntity, OnLeaveStateCallback, state, isBreak);
}

void ActEntity::OnEnterStateCallback(eEntityState state) {
    RW_PATCH(ActEntity, OnEnterStateCallback, state);
}

bool ActEntity::IsCanMove() const {
    RW_PATCH(ActEntity, IsCanMove);
    // The _IsCanMove switch is separate from the buff states, so the end of a buff does not undo a
    // SetIsCanMove(false).
    return !GetIsDead() && !IsLockAction() && !States.count(eEntityState::LimitMove) && _IsCanMove;
}

void ActEntity::SetIsCanMove(bool canMove) {
    RW_PATCH(ActEntity, SetIsCanMove, canMove);
    _IsCanMove = canMove;
}

void ActEntity::EnterBuffState(eEntityState state) {
    RW_PATCH(ActEntity, EnterBuffState, state);
}

void ActEntity::LeaveBuffState(eEntityState state) {
    RW_PATCH(ActEntity, LeaveBuffState, state);
}

void ActEntity::UpdateScale() {
    RW_PATCH(ActEntity, UpdateScale);
    if (auto* box = BoxSizeModule()) box->UpdateScale();
    // Only applies the size already in the model, so Model->SetBigSize has to come first. Model
    // and effects are scaled alike, while the root keeps its scale.
    const float s = Model->bigSize;
    if (engine::Transform* t = ModelContainer.Get()) t->SetLocalScale({s, s, s});
    if (engine::Transform* t = EffectContainer.Get()) t->SetLocalScale({s, s, s});
}

std::shared_ptr<MapEffect> ActEntity::AddParentEffect(std::int32_t effId) {
    RW_PATCH(ActEntity, AddParentEffect, effId);
    // The effect hangs below EffectContainer with no offset, so it follows the entity's position
    // and scale.
    return MapEffectMgr::Instance().AddParentEffect(effId, EffectContainer.Get(), engine::Vector3{}, nullptr,
                                                    kEffectLayer);
}

std::shared_ptr<MapEffect> ActEntity::AddWorldEffect(std::int32_t effId, engine::Vector3 pos,
                                                     std::function<void(std::int32_t)> callback) {
    RW_PATCH(ActEntity, AddWorldEffect, effId, pos, callback);
    std::shared_ptr<MapEffect> effect =
        MapEffectMgr::Instance().AddWorldEffect(effId, pos, std::move(callback), kEffectLayer);
    // A world effect has no entity above it to inherit a scale from, so the current size is handed
    // over once; later size changes do not reach it through this method.
    if (effect) effect->SetScale(Model->bigSize);
    return effect;
}

// ---- module table ----

void ActEntity::InitModule(const std::vector<std::string>& types) {
    RW_PATCH(ActEntity, InitModule, types);
    // The table is built once and outlives pooling. A later call with other types changes nothing
    // until DisposeModules has removed the table.
    if (modules) return;
    modules = std::make_unique<ModuleTable>();
    for (const std::string& type : types)
        AddModule(type);
}

void ActEntity::AddModule(const std::string& type) {
    RW_PATCH(ActEntity, AddModule, type);
    // A name given twice keeps its first module; one for which the registry makes nothing is
    // skipped below.
    if (!modules || modules->count(type)) return;
    std::unique_ptr<ActBaseModule> module = ActModuleRegistry::Make(type);
    if (!module) return;
    ActBaseModule* made = module.get();
    modules->emplace(type, std::move(module));
    // Called after the insertion, so the module can find itself and those earlier in the list
    // through GetModule; later ones are not there yet. The order of the types therefore matters.
    made->OnInit(this);
}

ActBaseModule* ActEntity::GetModule(std::string_view type) const {
    // None is a normal answer before InitModule, after DisposeModules and for a type the entity
    // lacks, so callers test the result.
    if (!modules) return nullptr;
    const auto it = modules->find(std::string(type));
    return it == modules->end() ? nullptr : it->second.get();
}

void ActEntity::SetActiveModule(bool isActive) {
    RW_PATCH(ActEntity, SetActiveModule, isActive);
    if (!modules) return;
    // Modules are visited in the order they were added. A module must not add or remove modules
    // from within the call, as that would invalidate the loop's iterators.
    for (auto& entry : *modules)
        entry.second->SetActive(isActive);
}

void ActEntity::TryShowModule() {
    RW_PATCH(ActEntity, TryShowModule);
    if (!modules) return;
    for (auto& entry : *modules)
        entry.second->TryShow();
}

void ActEntity::TryHideModule() {
    RW_PATCH(ActEntity, TryHideModule);
    if (!modules) return;
    for (auto& entry : *modules)
        entry.second->TryHide();
}

void ActEntity::DisposeModules() {
    RW_PATCH(ActEntity, DisposeModules);
    TryHideModule();
    if (modules) {
        // Each module is disposed while the whole table still exists, so it can still look up the
        // others; only then are they destroyed.
        for (auto& entry : *modules)
            entry.second->Dispose();
        modules.reset();
    }
    // These entries point at the modules just destroyed, so they must go in the same call.
    if (mUpdateModules) {
        mUpdateModules->Clear();
        mUpdateModules.reset();
    }
}

// ---- asked by the scripts ----

void ActEntity::MoveToDirection(engine::Vector3 direction) {
    // Aims one unit ahead, however long the direction is: from (10, 0, 10) with (0, 0, 5) the
    // local target is (10, 0, 11), before the world offset. The entity turns even without a nav
    // module.
    RW_PATCH(ActEntity, MoveToDirection, direction);
    if (auto* nav = GetModule<IActNavModule>())
        nav->SetNavMove(Position() + direction.Normalized() + ActScene::WorldPosition);
    SetAngle(WorldMapSystem::MathTool::ToAngle(direction));
}

void ActEntity::MoveStop() {
    RW_PATCH(ActEntity, MoveStop);
    if (auto* nav = GetModule<IActNavModule>()) nav->StopNavMove();
}

engine::Vector3 ActEntity::GetFrontPosition(float far) const {
    RW_PATCH(ActEntity, GetFrontPosition, far);
    // Angle 0 faces +z and 90 faces +x: with far 2 and angle 90 the result lies 2 units along x.
    // Height is unchanged.
    const double a = static_cast<double>(Angle()) * 3.14159265358979323846 / 180.0;
    const float x = static_cast<float>(static_cast<double>(far) * std::sin(a));
    const float z = static_cast<float>(static_cast<double>(far) * std::cos(a));
    return Position() + engine::Vector3{x, 0.0f, z};
}

engine::Vector3 ActEntity::GetFarPosition(engine::Vector3 direct, float far) const {
    RW_PATCH(ActEntity, GetFarPosition, direct, far);
    // The direction is not normalised, so far is the true distance only for a vector of length 1.
    return Position() + direct * far;
}

bool ActEntity::IsCanSkill(bool isNormalAttack) const {
    RW_PATCH(ActEntity, IsCanSkill, isNormalAttack);
    // These two states block every skill, while Taunt below still lets the normal attack through.
    if (States.count(eEntityState::Ghost) || States.count(eEntityState::Vertigo)) return false;
    if (!isNormalAttack && States.count(eEntityState::Taunt)) return false;
    return true;
}

bool ActEntity::IsMoveed() const {
    RW_PATCH(ActEntity, IsMoveed);
    const auto* state = GetModule<IActStateModule>();
    return state && state->CurStateType() == eEntityState::Move;
}

std::int32_t ActEntity::GenGuildId() {
    RW_PATCH_STATIC(ActEntity, GenGuildId);
    // Hands out 1001 first, then counts up from one counter shared by all entities.
    return EntityGuildKey++;
}

// ---- states and queries ----

void ActEntity::AddOrDelState(eEntityState state, bool isstate) {
    RW_PATCH(ActEntity, AddOrDelState, state, isstate);
    // Only real changes reach the hooks. States are not counted: two adds are ended by one
    // removal. The set changes first, so a hook that asks IsCanMove gets the new answer.
    if (isstate && !States.count(state)) {
        States.insert(state);
        EnterBuffState(state);
    } else if (!isstate && States.count(state)) {
        States.erase(state);
        LeaveBuffState(state);
    }
}

bool ActEntity::IsLockAction() const {
    RW_PATCH(ActEntity, IsLockAction);
    return States.count(eEntityState::Imprison) > 0;
}

bool ActEntity::IsMyRole() const {
    RW_PATCH(ActEntity, IsMyRole);
    return Model->roleId == ActGameModel::UserId;
}

bool ActEntity::IsMyTeam() const {
    RW_PATCH(ActEntity, IsMyTeam);
    return Model->teamId == ActGameModel::MyTeamId;
}

bool ActEntity::IsAttackCollision(const ActEntity& enemy) const {
    RW_PATCH(ActEntity, IsAttackCollision, enemy);
    // The enemy's body widens the reach. With body 1 and attack distance 2 the reach is 3: an
    // offset of (2, 0, 2) gives 8 < 9 and hits, while exactly 3 units away misses.
    const float reach = enemy.Model->bodySize + Model->attackDistance;
    return (Position() - enemy.Position()).SqrMagnitude() < reach * reach;
}

bool ActEntity::IsAreaCollision(const ActEntity& enemy, float far) const {
    RW_PATCH(ActEntity, IsAreaCollision, enemy, far);
    // Here this entity's own body widens the area; the enemy supplies only its position.
    const float reach = Model->bodySize + far;
    return (Position() - enemy.Position()).SqrMagnitude() < reach * reach;
}

void ActEntity::EnterState(eEntityState state, float tickTime) {
    RW_PATCH(ActEntity, EnterState, state, tickTime);
    if (auto* module = GetModule<IActStateModule>()) module->EnterState(state, tickTime);
}
