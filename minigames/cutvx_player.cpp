/*
 * Runs a fighter from spawn to death. SetData prepares the physics object, stats and render;
 * DoFixedUpdate then pushes the body with forces, and DoUpdate copies the body's place back to the
 * logical position, which the render is given. An area sets the lock through SetGravityArea, the
 * lock steers Move and lets the hurt tick run, and the tick picks its victim from the touching
 * units that the collision callbacks collect. Outside the Game state the direction reverses: a
 * path drives the position and the body's transform follows.
 */
#include "minigames/cutvx_player.h"

#include <algorithm>
#include <cmath>

#include "battle/units/battle_links.h"
#include "battle/units/i_audio_links.h"
#include "config/data_manager.h"
#include "config/generated/records/hero.h"
#include "foundation/patch/patch_hook.h"
#include "minigames/clip_shapes.h"
#include "minigames/cutvx_collision.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_level_links.h"
#include "minigames/cutvx_soldier_render.h"
#include "minigames/trigger_area.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/quaternion.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "worldmap/battle/map_battle_controller.h"
#include "worldmap/core/map/map_effect_mgr.h"

namespace CutVx {

void HurtManager::Hurt(CutVx_Player* attacker, CutVx_Player* defender) {
    RW_PATCH(HurtManager, Hurt, attacker, defender);
    if (!attacker || !defender) return;
    defender->SetHurt(attacker->Model.atk - attacker->Model.def);
}

CutVx_Player::CutVx_Player() {
    // The callback holds this and is bound once per object, so it outlives pool reuse. It advances
    // just where DoFixedUpdate updates the tick, that is, while an enemy is locked.
    HurtTick.SetTick([this] { OnHurtTick(); }, kHurtInterval, kHurtInterval, -1);
}

CutVx_Player::~CutVx_Player() = default;

engine::Rigidbody* CutVx_Player::Body() const {
    return rigidbody.Get();
}

TriggerArea* CutVx_Player::GravityAreaNow() const {
    return GravityArea.Get();
}

engine::Vector3 CutVx_Player::WorldPoint() const {
    engine::Transform* t = transform();
    return t ? t->Position() : _Position;
}

void CutVx_Player::OnInit() {
    RW_PATCH(CutVx_Player, OnInit);
    IsActionable = false;
    CloneId = 0;
    GravityArea = nullptr;
    IsDead = false;
    lockEnemy = 0;
}

void CutVx_Player::OnRelease() {
    RW_PATCH(CutVx_Player, OnRelease);
    CutVx_UnitBase::OnRelease();
    // The physics object is switched off but kept, so the next SetData can use it again through
    // TryCreateCollision. Destroying it is left to Dispose. The render is different: it is
    // borrowed, so Hide gives it back and the reference is cleared.
    if (engine::GameObject* go = Obj.Get()) go->SetActive(false);
    IsActionable = false;
    lockEnemy = 0;
    if (ModelObj) ModelObj->Hide();
    ModelObj = nullptr;
}

void CutVx_Player::Dispose() {
    RW_PATCH(CutVx_Player, Dispose);
    if (engine::GameObject* go = Obj.Get()) engine::Object::Destroy(go);
    Obj = nullptr;
    rigidbody = nullptr;
}

void CutVx_Player::SetPlayerModel(std::int32_t hp, std::int32_t atk, std::int32_t def) {
    RW_PATCH(CutVx_Player, SetPlayerModel, hp, atk, def);
    Model.cutHp = hp;
    Model.maxHp = hp;
    Model.atk = atk;
    Model.def = def;
}

void CutVx_Player::SetData(std::shared_ptr<DObstacleBase> obstacleConf, const Args& objs) {
    RW_PATCH(CutVx_Player, SetData, obstacleConf, objs);
    CutVx_UnitBase::SetData(obstacleConf, objs);
    IsDead = false;
    PlayerState = CVPlayerState::Game;
    // Comes before the placement below: ShowAfterRender needs the transform, the body and the game
    // object that this call provides.
    TryCreateCollision();
    engine::Vector3 at{};
    // Without a first argument, or with one of another type, the unit keeps the camp it already
    // has.
    const auto camp = [&objs, this] {
        if (!objs.empty())
            if (const auto* c = std::any_cast<ColorCampType>(&objs[0])) return *c;
        return _CampType;
    };
    const ::hero* row = nullptr;
    std::int32_t visualLevel = 0;
    if (Conf && Conf->obstacleType == CutVxObstacleType::Hero) {
        // The static cast relies on obstacleType naming the record's real type; a record with the
        // wrong type value would be read as something it is not.
        const auto* rec = static_cast<const DHeroObstacle*>(Conf.get());
        _CampType = camp();
        HeroId = rec->heroId;
        row = DataManager::Instance().GetHeroById(HeroId, 0, false);
        bodySize = 0.6f;
        visualLevel = 3;
        at = rec->Position();
        // An enemy hero starts with 1000 health, a hero of another camp with 200; attack 70 and
        // defence 10 are the same for both.
        SetPlayerModel(_CampType == ColorCampType::Enemy ? 1000 : 200, 70, 10);
    } else if (Conf && Conf->obstacleType == CutVxObstacleType::Soldier) {
        const auto* rec = static_cast<const DSoldierObstacle*>(Conf.get());
        _CampType = camp();
        HeroId = rec->soldierId;
        row = MapBattleController::GetHeroCfg(HeroId);
        bodySize = 0.3f;
        visualLevel = 2;
        // A soldier's place comes from the second argument, not from its record. If that is absent
        // or isn't a Vector3, the soldier starts at the origin.
        if (objs.size() > 1)
            if (const auto* p = std::any_cast<engine::Vector3>(&objs[1])) at = *p;
        SetPlayerModel(100, 40, 10);
    }
    // Without a config row, or for another obstacle type, the fighter gets no render, yet it is
    // still scaled, placed and shown as a physics object. That is why ModelObj is tested before
    // each use.
    if (visualLevel > 0 && row) {
        ModelObj = CutVxSoldierRender::GetSoldier(row->model, CutVxSoldierRender::CampName(_CampType));
        if (ModelObj)
            ModelObj->SetModel(CutVxLevelLinks::Get().ModelContainer(), row->model, _CampType, visualLevel,
                               bodySize + 0.2f);
    }
    if (engine::Transform* t = transform()) t->SetLocalScale({bodySize, 0.3f, bodySize});
    // The height is dropped here, so fighters start at y 0. SetPosition has to run before
    // ShowAfterRender, which copies _Position to the transform.
    SetPosition({at.x, 0.0f, at.z});
    ShowAfterRender();
}

void CutVx_Player::SetPosition(engine::Vector3 position) {
    RW_PATCH(CutVx_Player, SetPosition, position);
    // Moves the logical position and the render but not the physics object. Code that wants the
    // body moved must write the transform itself, as ShowAfterRender and the path branch of
    // DoUpdate do.
    _Position = position;
    if (ModelObj) ModelObj->SetPosition(position);
}

void CutVx_Player::TryCreateCollision() {
    RW_PATCH(CutVx_Player, TryCreateCollision);
    // Built once and then reused across pool uses; the steps after this block run on each use to
    // clear what the last one left behind.
    if (!Obj) {
        auto* go = engine::GameObject::Create("CutVxPlayer");
        go->GetTransform()->SetParent(CutVxLevelLinks::Get().ModelContainer(), false);
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(false);
        body->SetMass(CutVxGameConfig::Physics_RoleMass);
        body->SetDrag(CutVxGameConfig::Physics_RoleDrag);
        body->SetAngularDrag(0.001f);
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        // With y frozen a fighter stays at its height and gravity can move it only by its x and z
        // parts. Turning is left free about the vertical axis alone.
        body->SetConstraints(engine::FreezePositionY | engine::FreezeRotationX | engine::FreezeRotationZ);
        body->SetMaxDepenetrationVelocity(CutVxGameConfig::MaxGravity);
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetIsTrigger(false);
        // In local units, which SetData scales by bodySize: a hero at 0.6 gets a radius of 0.5 *
        // 0.6 = 0.3, a soldier at 0.3 gets 0.15.
        sphere->SetRadius(0.5f);
        sphere->SetCenter({0.0f, 1.0f, 0.0f});
        CutVxLevelLinks::Get().IgnoreCollision(sphere);
        Obj = go;
        rigidbody = body;
    }
    if (engine::Rigidbody* body = Body()) {
        // A reused body may still carry its old speed, and SetProhibitRigidbody may have turned
        // its collision detection off.
        body->SetVelocity({});
        body->SetDetectCollisions(true);
    }
    ChangedPhysicsParam();
    if (engine::GameObject* go = Obj.Get()) go->SetActive(true);
}

void CutVx_Player::ChangedPhysicsParam() {
    RW_PATCH(CutVx_Player, ChangedPhysicsParam);
    if (engine::Rigidbody* body = Body()) {
        body->SetMass(CutVxGameConfig::Physics_RoleMass);
        body->SetDrag(CutVxGameConfig::Physics_RoleDrag);
    }
    if (ModelObj) ModelObj->SetSpeed(CutVxGameConfig::MaxGravity);
}

void CutVx_Player::ShowAfterRender() {
    RW_PATCH(CutVx_Player, ShowAfterRender);
    const bool own = _CampType == ColorCampType::MySelf;
    if (engine::Transform* t = transform()) t->SetLocalPosition(_Position);
    // Gravity pulls own fighters alone; enemies and neutral ones stay put until something pushes
    // them.
    if (engine::Rigidbody* body = Body()) body->SetUseGravity(own);
    float facing = 180.0f;
    if (own) {
        CutVxLevelLinks::Get().SetGameShake(CutVxGameConfig::BornShakeStrength);
        BattleLinks::Audio().Play(kBornSound, kSoundVolume, nullptr);
        facing = 0.0f;
    }
    if (ModelObj) ModelObj->SetAngle(facing);
    if (engine::GameObject* go = Obj.Get()) {
        // This link leads from a collider back to its unit. It stays on the reused physics object,
        // so it is looked up before one is added, then pointed at this unit.
        auto* link = go->GetComponent<CutVxCollision>();
        if (!link) link = go->AddComponent<CutVxCollision>();
        link->SetUnit(this);
    }
}

void CutVx_Player::SetActionable(bool actionable) {
    RW_PATCH(CutVx_Player, SetActionable, actionable);
    IsActionable = actionable;
}

void CutVx_Player::SetGravityArea(TriggerArea* area) {
    RW_PATCH(CutVx_Player, SetGravityArea, area);
    GravityArea = area;
    // Searches at once, so the lock follows the new area. A null area finds no candidate and
    // thereby drops the current lock.
    OnSearchEnemy();
}

void CutVx_Player::OnSearchEnemy() {
    RW_PATCH(CutVx_Player, OnSearchEnemy);
    CutVx_Player* candidate = nullptr;
    if (TriggerArea* area = GravityArea.Get()) {
        // Own fighters look for enemies; both other camps look for own fighters.
        const ColorCampType wanted =
            _CampType == ColorCampType::MySelf ? ColorCampType::Enemy : ColorCampType::MySelf;
        candidate = area->GetAreaPosLatelyEnemy(wanted, Position(), CutVxGameConfig::SearchFar);
    }
    SetLockEnemy(candidate);
}

void CutVx_Player::SetLockEnemy(CutVx_Player* enemy) {
    RW_PATCH(CutVx_Player, SetLockEnemy, enemy);
    engine::Rigidbody* body = Body();
    // Must run before lockEnemy is overwritten, as it asks whether there was no lock until now. An
    // own fighter stops dead on its first lock, but keeps its speed when it changes from one enemy
    // to another.
    if (enemy && _CampType == ColorCampType::MySelf && lockEnemy == 0 && body) body->SetVelocity({});
    lockEnemy = enemy ? enemy->index : 0;
    // An enemy that loses its target would otherwise slide on with the speed of its last pushes.
    if (!enemy && _CampType == ColorCampType::Enemy && body) body->SetVelocity({});
}

CutVx_Player* CutVx_Player::LockEnemy() {
    // More than a getter: a stale lock is reset to 0 here, so a later call returns null without a
    // lookup.
    if (lockEnemy == 0) return nullptr;
    CutVx_Player* enemy = CutVxLevelLinks::Get().FindPlayer(lockEnemy);
    if (!enemy || enemy->index != lockEnemy || enemy->IsDead) {
        lockEnemy = 0;
        return nullptr;
    }
    return enemy;
}

void CutVx_Player::SetHurt(std::int32_t damage) {
    RW_PATCH(CutVx_Player, SetHurt, damage);
    if (IsDead) return;
    // With 100 health, a hit of 60 leaves 40 and a second one gives -20, which is stored as 0 and
    // leads to OnDead.
    Model.cutHp -= damage;
    if (Model.cutHp < 1) {
        Model.cutHp = 0;
        OnDead(true);
    }
}

void CutVx_Player::PlayEffect(std::int32_t effectId, bool turned) const {
    auto effect = MapEffectMgr::Instance().AddWorldEffect(effectId, WorldPoint(), nullptr, kEffectLayer);
    // The turn is applied once, right after creation. If the effect's object isn't there yet, the
    // effect keeps its own rotation.
    if (!turned || !effect || !ModelObj) return;
    if (engine::GameObject* go = effect->effectObj.Get())
        go->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, ModelObj->angle, 0.0f));
}

void CutVx_Player::OnDead(bool atkDead) {
    RW_PATCH(CutVx_Player, OnDead, atkDead);
    // Death can come from a hit or from a trap; the flag, set before anything else happens, makes
    // the second call do nothing.
    if (IsDead) return;
    IsDead = true;
    CutVxLevelLinks& links = CutVxLevelLinks::Get();
    // The shake is for deaths that weren't caused by an attack, such as a trap calling with false.
    if (!atkDead) links.SetGameShake(CutVxGameConfig::DeathShakeStrength);
    BattleLinks::Audio().Play(kDeathSound, kSoundVolume, nullptr);
    PlayEffect(_CampType == ColorCampType::MySelf ? kOwnDeathEffect : kDeathEffect, false);
    // The area and the residue are served while the fighter is still registered under its index.
    // Leaving the registry comes last, and from then on LockEnemy of other fighters finds nobody
    // there.
    if (TriggerArea* area = GravityArea.Get()) area->RemoveHero(index);
    GravityArea = nullptr;
    links.AddDeathResidue(this);
    links.RemovePlayer(index);
}

void CutVx_Player::OnCollisionEnter(CutVx_UnitBase* other) {
    RW_PATCH(CutVx_Player, OnCollisionEnter, other);
    AddCollision(other);
}

void CutVx_Player::OnCollisionStay(CutVx_UnitBase* other) {
    RW_PATCH(CutVx_Player, OnCollisionStay, other);
    auto* fighter = dynamic_cast<CutVx_Player*>(other);
    if (_CampType == ColorCampType::Neutral && fighter && fighter->CampType() == ColorCampType::MySelf)
        CutVxLevelLinks::Get().SwapPlayerDomain(this, fighter);
    // Adding on each stay, not just on enter, brings back a partner that OnHurtTick dropped for as
    // long as the two still touch, for instance after one of them changed camp.
    AddCollision(other);
}

void CutVx_Player::OnCollisionExit(CutVx_UnitBase* other) {
    RW_PATCH(CutVx_Player, OnCollisionExit, other);
    RemoveCollision(other);
}

// Takes over the target's camp, record and hero id. Health, attack, defence, bodySize and the
// physics object stay this fighter's own; only the render is exchanged.
void CutVx_Player::ChangeCamp(CutVx_Player* target) {
    RW_PATCH(CutVx_Player, ChangeCamp, target);
    if (!target) return;
    _CampType = target->_CampType;
    Conf = target->Conf;
    HeroId = target->HeroId;
    if (engine::Rigidbody* body = Body()) body->SetUseGravity(_CampType == ColorCampType::MySelf);
    SetActionable(true);
    CutVxLevelLinks::Get().SetGameShake(CutVxGameConfig::BornShakeStrength);
    BattleLinks::Audio().Play(kBornSound, kSoundVolume, nullptr);
    // The old render goes back first. If no row or no new render is found, the fighter goes on
    // without one.
    if (ModelObj) ModelObj->Hide();
    ModelObj = nullptr;
    const ::hero* row = DataManager::Instance().GetHeroById(HeroId, 0, false);
    if (!row) return;
    ModelObj = CutVxSoldierRender::GetSoldier(row->model, CutVxSoldierRender::CampName(_CampType));
    if (!ModelObj) return;
    ModelObj->SetModel(CutVxLevelLinks::Get().ModelContainer(), row->model, _CampType, 2, bodySize + 0.2f);
    ModelObj->PlayAnimation("stay", false, 1.0f);
    ModelObj->SetPosition(_Position);
}

void CutVx_Player::SetProhibitRigidbody() {
    RW_PATCH(CutVx_Player, SetProhibitRigidbody);
    if (engine::Rigidbody* body = Body()) {
        // Takes the body out of the simulation's contacts and leaves it at rest.
        // TryCreateCollision switches detection on again, and ShowAfterRender sets gravity anew by
        // camp.
        body->SetUseGravity(false);
        body->SetVelocity({});
        body->SetDetectCollisions(false);
    }
}

void CutVx_Player::SetMovePath(std::vector<engine::Vector3> paths, Action moveCallback, Action moveFinish) {
    RW_PATCH(CutVx_Player, SetMovePath, paths, moveCallback, moveFinish);
    MoveCurvePaths = std::move(paths);
    MoveCallback = std::move(moveCallback);
    MoveFinish = std::move(moveFinish);
    if (ModelObj) ModelObj->SetSpeed(CutVxGameConfig::RewardSpeed * 1.3f);
    // Starts the first leg at once. With an empty path, moveFinish therefore runs inside this
    // call. Legs advance in DoUpdate, and only for an actionable fighter whose PlayerState isn't
    // Game.
    OnMoveChanged();
}

void CutVx_Player::OnMoveChanged() {
    if (MoveCurvePaths.empty()) {
        IsMovePath = false;
        Action finish = std::move(MoveFinish);
        if (finish) finish();
        MoveCallback = nullptr;
        MoveFinish = nullptr;
        return;
    }
    IsMovePath = true;
    TargetPosition = MoveCurvePaths.front();
    MoveCurvePaths.erase(MoveCurvePaths.begin());
    OldPosition = Position();
    CurMoveTime = 0.0f;
    // Each leg gets a time that fits its length, so short and long legs are covered at the same
    // speed.
    NeedMoveTime = engine::Vector3::Distance(OldPosition, TargetPosition) / CutVxGameConfig::RewardSpeed;
}

float CutVx_Player::GetPosZ() const {
    // Local z, counted from the model container, whereas IsAcrossZLine compares the world z.
    engine::Transform* t = transform();
    return t ? t->LocalPosition().z : 0.0f;
}

bool CutVx_Player::IsAcrossZLine(float z) const {
    engine::Transform* t = transform();
    if (!Body() || !t || _CampType != ColorCampType::MySelf) return false;
    // Strictly beyond: with z = 10, a fighter at 10.5 is across and one at exactly 10 is not.
    return z < t->Position().z;
}

void CutVx_Player::Explosive(engine::Vector3 position) {
    RW_PATCH(CutVx_Player, Explosive, position);
}

void CutVx_Player::DoUpdate() {
    RW_PATCH(CutVx_Player, DoUpdate);
    if (!IsActionable) return;
    engine::Transform* t = transform();
    if (PlayerState == CVPlayerState::Game) {
        if (LockEnemy()) {
            if (ModelObj) ModelObj->PlayAnimation("run", false, 1.0f);
        } else {
            const engine::Rigidbody* body = Body();
            const float s = body ? body->Velocity().Magnitude() : 0.0f;
            if (ModelObj) {
                // Below this speed a body counts as standing. Above it the run animation is played
                // faster with the speed, up to MaxGravity, so a hard shove doesn't speed it up
                // without limit.
                if (s > 0.5f) {
                    ModelObj->PlayAnimation(
                        "run", false,
                        std::min(s, CutVxGameConfig::MaxGravity) / CutVxGameConfig::GravityAnimSpeed);
                    ModelObj->SetAngle(0.0f);
                } else {
                    ModelObj->PlayAnimation("stay", true, 1.0f);
                }
            }
        }
        // Physics owns the transform in this state, so the logical position is read from it each
        // frame.
        if (t) Position(t->LocalPosition());
        return;
    }
    if (!IsMovePath) return;
    CurMoveTime += engine::Time::DeltaTime();
    const float f = CurMoveTime / NeedMoveTime;
    // The clamp keeps a long frame from overshooting the target. On a leg of 2 s, 0.5 s in gives f
    // = 0.25: a quarter of the way, lifted by Offest.
    Position(OldPosition + (TargetPosition - OldPosition) * std::clamp(f, 0.0f, 1.0f) + Offest);
    if (t) t->SetLocalPosition(_Position);
    // On arrival the next leg starts with its time at 0, so any surplus of this frame is dropped.
    // MoveCallback runs on the frames in between, not on the arriving one.
    if (f >= 1.0f) {
        OnMoveChanged();
    } else if (MoveCallback) {
        MoveCallback();
    }
}

bool CutVx_Player::Move(CutVx_Player* enemy) {
    engine::Rigidbody* body = Body();
    const engine::Vector3 to = (enemy->Position() - Position()).Normalized();
    TriggerArea* area = GravityArea.Get();
    // Special case for a target that lies against the area's GravityCenter direction (more than 90
    // degrees off) when a short step toward it would reach the area's border. The body must not be
    // null here; DoFixedUpdate checks it and the enemy before calling.
    if (area && engine::Vector3::Angle(area->GravityCenter, to) > 90.0f &&
        area->IsTriggerBorder(Position() + to * (CutVxGameConfig::MaxGravity * 0.05f))) {
        const engine::Vector3 back =
            (enemy->Position() + engine::Vector3{0.0f, 0.0f, 2.0f} - Position()).Normalized();
        body->AddForce(back * CutVxGameConfig::Physics_AtkMove, engine::ForceMode::Impulse);
        body->SetVelocity({});
    } else {
        const bool hero = Conf && Conf->obstacleType == CutVxObstacleType::Hero;
        body->AddForce(to * (hero ? CutVxGameConfig::Physics_HeroAtkMove : CutVxGameConfig::Physics_AtkMove),
                       engine::ForceMode::Impulse);
    }
    // The render faces the enemy itself, even when the push was aimed elsewhere.
    if (ModelObj) ModelObj->SetAngle(Erase::MathTool::ToAngle(to));
    return true;
}

void CutVx_Player::DoFixedUpdate() {
    RW_PATCH(CutVx_Player, DoFixedUpdate);
    engine::Rigidbody* body = Body();
    if (PlayerState != CVPlayerState::Game || !body || !IsActionable) return;
    if (TriggerArea* area = GravityArea.Get(); area && area->IsExpireArea()) GravityArea = nullptr;
    const float dt = engine::Time::DeltaTime();
    // Resolved once per step, so movement and the hurt tick work with the same enemy, and null
    // already means dead or gone.
    CutVx_Player* enemy = LockEnemy();
    if (_CampType == ColorCampType::MySelf) {
        if (enemy) {
            // While fighting, an own fighter is driven by Move's pushes alone; gravity returns in
            // the first step without a lock.
            body->SetUseGravity(false);
            Move(enemy);
            HurtTick.Update(dt);
        } else {
            body->SetUseGravity(true);
            if (CutVxLevelLinks::Get().GameState() == CutVxGameState::Footstep) {
                engine::Transform* t = transform();
                const float x = t ? t->LocalPosition().x : _Position.x;
                // Pulls toward x = 0. Normalizing makes the strength independent of the distance:
                // x = 3 and x = 0.2 both give (-1, 0, 0).
                const engine::Vector3 pull = engine::Vector3{-x, 0.0f, 0.0f}.Normalized();
                body->AddForce(pull * (CutVxGameConfig::Physics_AtkMove * 0.3f), engine::ForceMode::Impulse);
            }
        }
    } else if (_CampType == ColorCampType::Enemy && enemy) {
        Move(enemy);
        HurtTick.Update(dt);
    }
    engine::Vector3 v = body->Velocity();
    // Caps just the forward z speed; backward and sideways speeds pass unchanged.
    if (v.z > CutVxGameConfig::MaxGravity) {
        v.z = CutVxGameConfig::MaxGravity;
        body->SetVelocity(v);
    }
    if (CutVxGameConfig::Physics_RoleTorque > 0.0f &&
        (_CampType == ColorCampType::MySelf || (_CampType == ColorCampType::Enemy && enemy)))
        body->AddTorque({CutVxGameConfig::Physics_RoleTorque, 0.0f, 0.0f}, engine::ForceMode::Force);
}

void CutVx_Player::OnHurtTick() {
    RW_PATCH(CutVx_Player, OnHurtTick);
    if (!IsActionable || _CampType == ColorCampType::Neutral) return;
    CutVxLevelLinks& links = CutVxLevelLinks::Get();
    // Keys are collected first and removed after the loop, so that the container isn't changed
    // while Foreach walks it.
    std::vector<std::int32_t> drop;
    CutVx_Player* hit = nullptr;
    Collisions.Foreach([&](const std::int32_t& key, const Pool::PoolRef<CutVx_UnitBase>& unit) {
        // One hit per tick: the first fitting partner wins, whether or not it is the locked enemy.
        // Entries after it aren't checked until a later tick.
        if (hit) return;
        // A partner is looked up by its index: one that went back to its pool is gone.
        CutVx_Player* partner = links.FindPlayer(key);
        if (!partner || partner != unit.Get() || partner->IsDead || partner->CampType() == _CampType) {
            drop.push_back(key);
            return;
        }
        // A neutral partner can't be hit but stays in the list, since it may join another camp
        // while still touching.
        if (partner->CampType() == ColorCampType::Neutral) return;
        hit = partner;
    });
    for (std::int32_t key : drop)
        Collisions.Remove(key);
    if (!hit) return;
    // HurtManager has no state, so a local one serves when the links offer none.
    HurtManager fallback;
    HurtManager* hurt = links.Hurt() ? links.Hurt() : &fallback;
    hurt->Hurt(this, hit);
    links.SetLastShake(CutVxGameConfig::AtkShakeStrength, CutVxGameConfig::AtkShakeTime);
    BattleLinks::Audio().Play(kHitSound, kSoundVolume, nullptr);
    PlayEffect(kHitEffect, true);
    hit->Explosive(hit->Position());
}

}  // namespace CutVx
