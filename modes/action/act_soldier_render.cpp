// A formation model: the idle queues, loading, following, facing, animation and stealth.

#include "modes/action/act_soldier_render.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "assets/class_obj_pool.h"
#include "assets/pool_manager.h"
#include "battle/flow/game_ctrl.h"
#include "battle/presentation/animation_instancing.h"
#include "battle/presentation/animation_speed_state.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_entity.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"
#include "util/math_tool.h"
#include "worldmap/core/map/scene_3d_element_event.h"

namespace {

// Renders in their death delay: the scene's end releases them with the idle ones.
// The renders waiting out a death delay, in the order they started it (what the release walks).
std::vector<ActSoldierRender*>& ActDyingRenders() {
    // A function-local static, built on first use. The list holds plain pointers and owns nothing,
    // so a render has to leave it before it is destroyed or pooled.
    static std::vector<ActSoldierRender*> dying;
    return dying;
}

// Does nothing when the render is not in the list, so callers need not check first.
void ActForgetDying(ActSoldierRender* render) {
    std::erase(ActDyingRenders(), render);
}

}  // namespace

ActSoldierRender::ActSoldierRender() = default;

ActSoldierRender::~ActSoldierRender() {
    // The update registry is given this object's address, so a render still registered has to
    // leave it before the memory goes.
    if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
    ActForgetDying(this);
}

const std::map<std::int32_t, std::string>& ActSoldierRender::EffPoints() {
    static const std::map<std::int32_t, std::string> points{{0, "Bottom"}, {1, "Middle"}, {2, "Top"}};
    return points;
}

engine::MaterialPropertyBlock& ActSoldierRender::m_materialPropertyBlock() {
    static engine::MaterialPropertyBlock block;
    return block;
}

std::map<std::string, std::deque<ActSoldierRender*>>& ActSoldierRender::SoldierObjPool() {
    static std::map<std::string, std::deque<ActSoldierRender*>> pool;
    return pool;
}

// The match is exact: "ArcherModel" is generic, while "ArcherModel3" is not. A name that already
// carries its level therefore passes through LeveledName unchanged.
bool ActSoldierRender::IsGenericSoldier(const std::string& name) {
    static constexpr std::array<std::string_view, 4> kGeneric{"InfantryModel", "PikemanModel", "ArcherModel",
                                                              "CavalryModel"};
    for (std::string_view generic : kGeneric)
        if (name == generic) return true;
    return false;
}

std::string ActSoldierRender::LeveledName(const std::string& name, std::int32_t lv) {
    // With level 3, "ArcherModel" becomes "ArcherModel3"; a name outside the four comes back as it
    // is, whatever the level.
    return IsGenericSoldier(name) ? name + std::to_string(lv) : name;
}

// ---- the idle queues ----

ActSoldierRender* ActSoldierRender::GetSoldier(const std::string& name, const std::string& layerKey) {
    RW_PATCH_STATIC(ActSoldierRender, GetSoldier, name, layerKey);
    const std::string key = PoolManager::GetModelCacheKey(GameCtrl::ModelVariantName(name), layerKey);
    auto& pool = SoldierObjPool();
    auto it = pool.find(key);
    // The queue is created when a render is first asked for, even though it stays empty for now.
    // ReleaseSoldier only looks queues up and never creates one, so this entry is what lets the
    // render come back later.
    if (it == pool.end()) it = pool.emplace(key, std::deque<ActSoldierRender*>{}).first;
    if (!it->second.empty()) {
        // Taken from the front and returned at the back, so the render idle longest is reused
        // first.
        ActSoldierRender* render = it->second.front();
        it->second.pop_front();
        return render;
    }
    ActSoldierRender* render = Pool::ClassObjPool<ActSoldierRender>::Get();
    render->m_layerKey = layerKey;
    // The key is fixed here and SetModel does not change it: the render goes back to the queue it
    // was requested from, whatever model name it is given later.
    render->m_modelKey = key;
    return render;
}

void ActSoldierRender::ReleaseSoldier(ActSoldierRender* render) {
    RW_PATCH_STATIC(ActSoldierRender, ReleaseSoldier, render);
    if (!render) return;
    auto& pool = SoldierObjPool();
    auto it = pool.find(render->m_modelKey);
    // After OnAllRelease has dropped the queues, a render handed back is left as it is: neither
    // deactivated nor queued, unless GetSoldier has made its key's queue again.
    if (it == pool.end()) return;
    if (engine::GameObject* go = render->gameObject.Get()) go->SetActive(false);
    // The model object stays attached to the idle render, inactive. This is what lets the next
    // SetModel go straight to Show instead of loading.
    it->second.push_back(render);
}

void ActSoldierRender::OnAllRelease() {
    RW_PATCH_STATIC(ActSoldierRender, OnAllRelease);
    auto& pool = SoldierObjPool();
    for (auto& [key, queue] : pool) {
        for (ActSoldierRender* render : queue)
            render->Release();
        queue.clear();
    }
    pool.clear();
    std::vector<ActSoldierRender*> dying;
    // Releasing a render runs DropModel, which removes it from the dying list. Swapping the list
    // into a local first keeps that erase from shifting the vector this loop is walking.
    dying.swap(ActDyingRenders());
    for (ActSoldierRender* render : dying)
        render->Release();
}

std::size_t ActSoldierRender::QueuedCount(const std::string& key) {
    const auto& pool = SoldierObjPool();
    auto it = pool.find(key);
    return it == pool.end() ? 0 : it->second.size();
}

// ---- pooled life ----

void ActSoldierRender::DropModel(bool keepEffects) {
    // Must run while gameObject is still set, because the alpha is written through the model's
    // renderers.
    InStealth(1.0f);
    // InStealth returns before storing the value when there is no model or the model is instanced,
    // so the field is reset here for those cases too.
    stealth = 1.0f;
    if (engine::GameObject* go = gameObject.Get()) {
        go->GetTransform()->SetLocalScale(engine::Vector3::One());
        engine::Object::Destroy(go);
    }
    gameObject = nullptr;
    instancing = nullptr;
    yingyin = nullptr;
    animator = nullptr;
    followPosition = nullptr;
    smoothDirection = nullptr;
    speedState = nullptr;
    isEnemy = false;
    if (!keepEffects) effDic.reset();
    UnregisterDelay();
    // Out of the registry at once: a registry reset at the scene's end must not leave this render
    // believing it is still registered for its next use.
    if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
    m_registered = false;
    lockEnemy = nullptr;
    myEntity = nullptr;
    m_lockTarget.enemy = nullptr;
    // Cleared together with the revoked token below: the old request can no longer deliver to this
    // render, so the next SetModel has to be free to start its own.
    m_loading = false;
    m_hidden = false;
    m_life.Revoke();  // a model still on its way is not taken
}

void ActSoldierRender::OnRelease() {
    RW_PATCH(ActSoldierRender, OnRelease);
    DropModel(false);
}

void ActSoldierRender::OnInit() {
    RW_PATCH(ActSoldierRender, OnInit);
}

void ActSoldierRender::Dispose() {
    RW_PATCH(ActSoldierRender, Dispose);
    PooledClassObject::Dispose();
    // Unlike OnRelease, this leaves effDic in place; everything else is dropped in the same way.
    DropModel(true);
}

void ActSoldierRender::RegisterDelay() {
    m_wantUpdate = true;
    // A render that dies again during its delay must appear in the list once, or OnAllRelease
    // would release it twice.
    if (std::find(ActDyingRenders().begin(), ActDyingRenders().end(), this) == ActDyingRenders().end())
        ActDyingRenders().push_back(this);
    // Still registered from an earlier delay whose last pass has not come yet: setting
    // m_wantUpdate again is enough to keep the updates going.
    if (m_registered) return;
    m_registered = true;
    MapCsUpdateMgr::RegisterUpdate(this);
}

// The registry lets go at its next pass (a render that ends its delay and dies again within one
// pass keeps its one registration).
void ActSoldierRender::UnregisterDelay() {
    m_wantUpdate = false;
    ActForgetDying(this);
}

void ActSoldierRender::Update(float dt) {
    RW_PATCH(ActSoldierRender, Update, dt);
    // The delay was ended since the last pass. Leaving the registry happens here, and the flag is
    // cleared so that a later RegisterDelay registers anew.
    if (!m_wantUpdate) {
        if (m_registered) MapCsUpdateMgr::UnregisterUpdate(this);
        m_registered = false;
        return;
    }
    delayRelease += dt;
    // The release needs the time to exceed the limit, not just reach it. With the default 3.0 and
    // steps of 0.5, the sixth pass arrives at 3.0 and still waits; the seventh, at 3.5, releases.
    if (delayRelease <= delayMaxRelease) return;
    delayRelease = 0.0f;
    UnregisterDelay();
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(false);
    // Detached before it is queued, so an idle model does not hang under the entity's container
    // and go away with it.
    Detach();
    ReleaseSoldier(this);
}

// ---- loading ----

void ActSoldierRender::SetModel(const std::string& modelName_, std::int32_t heroId_, bool isHero_,
                                bool isEnemy_, std::int32_t level_, float soldierSize_,
                                std::function<void(ActSoldierRender*)> loadCallback_) {
    RW_PATCH(ActSoldierRender, SetModel, modelName_, heroId_, isHero_, isEnemy_, level_, soldierSize_,
             loadCallback_);
    mode = modelName_;
    heroId = heroId_;
    isHero = isHero_;
    isEnemy = isEnemy_;
    level = level_;
    soldierSize = soldierSize_;
    loadCallback = std::move(loadCallback_);
    // A render that last died still has "die" here; without this reset, Show or the load callback
    // would replay it.
    aniName_ = "stay";
    modelName = GameCtrl::ModelVariantName(LeveledName(modelName_, level));
    m_layerKey = isEnemy ? "Enemy" : "Hero";
    m_hidden = false;
    if (!gameObject) {
        if (!m_loading) CreateModel();  // a request still on its way serves this use
    } else {
        // The waiting model is shown at once, but Show neither attaches nor scales it. A new
        // parent or soldierSize takes effect through SetParent.
        Show();
    }
}

void ActSoldierRender::CreateModel() {
    RW_PATCH(ActSoldierRender, CreateModel);
    PoolManager* pools = PoolManager::Instance.Get();
    if (!pools) return;
    // Set before the request because the callback clears it: if the callback ran inside the call,
    // setting it afterwards would leave the render waiting for a model it already has.
    m_loading = true;
    // Unowned, not Owned: a model that arrives for a render gone or dropped is destroyed, not lost.
    pools->GetModelFromPoolSync(
        modelName, m_layerKey,
        engine::Unowned([self = engine::Watched<ActSoldierRender>(this, m_life)](engine::GameObject* go) {
            if (ActSoldierRender* render = self.Get()) {
                render->OnCreateModleCallback(go);
            } else if (go) {
                engine::Object::Destroy(go);
            }
        }),
        ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

void ActSoldierRender::OnCreateModleCallback(engine::GameObject* go) {
    RW_PATCH(ActSoldierRender, OnCreateModleCallback, go);
    // Cleared even when the load yields nothing, so that a later SetModel can request the model
    // again.
    m_loading = false;
    if (!go) return;
    if (gameObject && gameObject.Get() != go) {  // one model a render
        engine::Object::Destroy(go);
        return;
    }
    gameObject = go;
    engine::Transform* t = go->GetTransform();
    engine::Transform* shadow = t->Find("yingyin");
    yingyin = shadow ? shadow->GetGameObject() : nullptr;
    instancing = go->GetComponentInChildren<AnimationInstancing::AnimationInstancing>(true);
    animator = go->GetComponentInChildren<engine::Animator>(true);
    if (isEnemy) changeMode();
    if (auto* inst = instancing.Get()) inst->SetInstance(modelName, isEnemy, false);
    go->SetActive(IsRenderModel() && !m_hidden);
    FollowHeroPosition* follower = go->GetComponent<FollowHeroPosition>();
    // A follower already on the model is reused; adding a second one would leave two components
    // moving the same object.
    followPosition = follower ? follower : go->AddComponent<FollowHeroPosition>();
    SmoothDirection* turner = go->GetComponent<SmoothDirection>();
    smoothDirection = turner ? turner : go->AddComponent<SmoothDirection>();
    if (m_hidden) {  // its formation let it go meanwhile: it waits, detached, in its queue
        Detach();
        return;
    }
    // SetParent records its nodes even while no model exists, so a parent given during loading is
    // applied now, along with soldierSize.
    SetParent(parent.Get(), follow.Get());
    if (engine::GameObject* s = yingyin.Get()) s->SetActive(true);
    if (isHero) {
        if (engine::Animator* anim = animator.Get()) {
            engine::GameObject* holder = anim->GetGameObject();
            AnimationSpeedState* state = holder->GetComponent<AnimationSpeedState>();
            speedState = state ? state : holder->AddComponent<AnimationSpeedState>();
        }
        if (!effDic) effDic = std::make_unique<std::map<std::int32_t, engine::Ref<engine::Transform>>>();
        // Only the points found directly by name on this model are entered; GetEffectContainer
        // returns null for the others.
        for (const auto& [id, name] : EffPoints())
            if (engine::Transform* point = t->Find(name)) (*effDic)[id] = point;
    }
    // From here on, state recorded while the model was loading is replayed onto it: the animation
    // name, the follow speed, the place in the formation and the turning parameters.
    PlayAnimation(aniName_, -1.0f);
    SetSpeed(followSpeed);
    OnRefreshPosition(false);
    OnRefreshDirection(directParam);
    InStealth(stealth);
    // Runs last, so the callback sees a model that is already attached, placed and animated.
    if (loadCallback) loadCallback(this);
}

void ActSoldierRender::Show() {
    RW_PATCH(ActSoldierRender, Show);
    delayRelease = 0.0f;
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(IsRenderModel());
    if (engine::GameObject* s = yingyin.Get()) s->SetActive(true);
    PlayAnimation(aniName_, -1.0f);
    if (loadCallback) loadCallback(this);
}

void ActSoldierRender::SetParent(engine::Transform* parent_, engine::Transform* follow_) {
    RW_PATCH(ActSoldierRender, SetParent, parent_, follow_);
    // A null argument keeps the stored node, so Detach takes the model off its parent while the
    // render still remembers parent and follow.
    if (parent_) parent = parent_;
    if (follow_) follow = follow_;
    engine::GameObject* go = gameObject.Get();
    if (!go) return;
    // Uses the argument and not the stored parent: passing null really does unparent the model.
    go->GetTransform()->SetParent(parent_);
    go->GetTransform()->SetLocalScale(engine::Vector3::One() * soldierSize);
}

// A model going with its scene (the entity container destroyed) stays where it is.
void ActSoldierRender::Detach() {
    engine::GameObject* go = gameObject.Get();
    if (go && go->IsMarkedForDestroy()) return;
    SetParent(nullptr, nullptr);
}

void ActSoldierRender::Hide(bool isDead) {
    RW_PATCH(ActSoldierRender, Hide, isDead);
    // With no current animation, SetAnimSpeed ignores late speed changes for the one that was
    // playing, until PlayAnimation sets a new name.
    lastAnim.clear();
    // A charge ends with the model's use: a render taken again follows its new formation.
    if (lockEnemy) {
        lockEnemy = nullptr;
        m_lockTarget.enemy = nullptr;
        if (FollowHeroPosition* f = followPosition.Get()) f->SetLockEnemy(nullptr, 1.0f);
    }
    m_hidden = true;  // a model still on its way arrives hidden
    if (!isDead) {
        // A render hidden during its death delay has to end that delay, or Update would put it
        // into the queue a second time.
        UnregisterDelay();
        if (engine::GameObject* go = gameObject.Get()) go->SetActive(false);
        Detach();
        ReleaseSoldier(this);
        return;
    }
    delayRelease = 0.0f;
    // The model stays visible and in place to play its death; Update deactivates, detaches and
    // queues it once the delay has run out.
    PlayAnimation("die", -1.0f);
    RegisterDelay();
}

// ---- following and facing ----

engine::Vector3 ActSoldierRender::LockTarget::Position() {
    // Without an enemy the target is the zero vector.
    return enemy ? enemy->Position() : engine::Vector3{};
}

ActSoldierRender::FollowPose ActSoldierRender::PoseOf(const engine::Transform& followNode) {
    return {followNode.Position(), followNode.LocalEulerAngles()};
}

engine::Vector3 ActSoldierRender::followPos() const {
    const engine::Transform* f = follow.Get();
    // Without a model or follow node, the last computed place is returned. Otherwise the offset
    // turns with the node's yaw: at yaw 0, a node at (10, 0, 5) and an offset of (1, 0, -2) give
    // (11, 0, 3).
    if (!gameObject || !f) return Position;
    return f->Position() + WorldMapSystem::MathTool::RotateInXZ(formationOffsetPos, f->LocalEulerAngles().y);
}

void ActSoldierRender::OnRefreshPosition(bool isforce) {
    RW_PATCH(ActSoldierRender, OnRefreshPosition, isforce);
    // While charging, the follower steers by the locked enemy, so formation updates are ignored
    // until the lock is cleared.
    if (lockEnemy || !gameObject || !follow) return;
    OnRefreshPosition(isforce, PoseOf(*follow));
}

void ActSoldierRender::OnRefreshPosition(bool isforce, const FollowPose& pose) {
    RW_PATCH_OVERLOAD(ActSoldierRender, OnRefreshPosition, 1, isforce, pose);
    if (lockEnemy || !gameObject || !follow) return;
    Position = pose.position + WorldMapSystem::MathTool::RotateInXZ(formationOffsetPos, pose.localEuler.y);
    if (FollowHeroPosition* f = followPosition.Get()) f->SetPosition(Position, !isforce, 1.0f);
}

void ActSoldierRender::OnRefreshDirection(const ActSmoothParam& param) {
    RW_PATCH(ActSoldierRender, OnRefreshDirection, param);
    if (lockEnemy) return;
    // Stored before the model check, so that a direction set during loading is applied when the
    // model arrives.
    directParam = param;
    const engine::Transform* f = follow.Get();
    if (!gameObject || !f) return;
    if (SmoothDirection* turner = smoothDirection.Get()) turner->SetDirection(f->LocalEulerAngles(), param);
}

void ActSoldierRender::OnRefreshDirection(const ActSmoothParam& param, const FollowPose& pose) {
    RW_PATCH_OVERLOAD(ActSoldierRender, OnRefreshDirection, 1, param, pose);
    if (lockEnemy) return;
    directParam = param;
    if (!gameObject || !follow) return;
    if (SmoothDirection* turner = smoothDirection.Get()) turner->SetDirection(pose.localEuler, param);
}

void ActSoldierRender::SetDirection(engine::Vector3 skillDirect) {
    RW_PATCH(ActSoldierRender, SetDirection, skillDirect);
    if (lockEnemy || !gameObject || !follow) return;
    // The given angles are not remembered: the next OnRefreshDirection turns the model back to the
    // follow node's heading.
    if (SmoothDirection* turner = smoothDirection.Get()) turner->SetDirection(skillDirect, directParam);
}

void ActSoldierRender::SetLockEnemy(ActEntity* entity, ActEntity* enemy, float speed) {
    RW_PATCH(ActSoldierRender, SetLockEnemy, entity, enemy, speed);
    // Assigned before anything else because the refresh methods return early while an enemy is
    // locked; the two calls at the end work only once this is null.
    lockEnemy = enemy;
    myEntity = entity;
    m_lockTarget.enemy = enemy;
    // The follower gets the address of a member of this render, so the lock has to be cleared
    // before the render is reused. Hide does that.
    if (FollowHeroPosition* f = followPosition.Get()) f->SetLockEnemy(enemy ? &m_lockTarget : nullptr, speed);
    if (enemy) {
        PlayAnimation("run", -1.0f);
        return;
    }
    PlayAnimation("stay", -1.0f);
    OnRefreshDirection(directParam);
    OnRefreshPosition(false);
}

void ActSoldierRender::SetSpeed(float speed) {
    RW_PATCH(ActSoldierRender, SetSpeed, speed);
    followSpeed = speed;
    if (FollowHeroPosition* f = followPosition.Get()) f->SetSpeed(speed);
}

void ActSoldierRender::SetModelPosAndDir(engine::Vector3 position, engine::Vector3 dir) {
    RW_PATCH(ActSoldierRender, SetModelPosAndDir, position, dir);
    engine::GameObject* go = gameObject.Get();
    if (!go) return;
    // Marks movement and turning as finished first, so that the smoothing does not pull the model
    // away from the fixed place set below.
    if (FollowHeroPosition* f = followPosition.Get()) f->SetIsMovedFinish(true);
    if (SmoothDirection* turner = smoothDirection.Get()) turner->SetIsFinish(true);
    Scene3DButton::Get(go);
    go->GetTransform()->SetLocalPosition(position);
    go->GetTransform()->SetLocalEulerAngles(dir);
}

// ---- animation, stealth, scale ----

void ActSoldierRender::PlayAnimation(const std::string& aniName, float speed) {
    RW_PATCH(ActSoldierRender, PlayAnimation, aniName, speed);
    aniName_ = aniName;
    if (auto* inst = instancing.Get()) {
        inst->PlayAnimation(aniName);
        lastAnim = aniName;
        // On instanced models a speed of zero or less means normal speed, 1.0. On the animator
        // path below, such a value leaves the speed untouched. lastAnim is set first because
        // SetAnimSpeed accepts only the current animation.
        SetAnimSpeed(aniName, speed > 0.0f ? speed : 1.0f);
        return;
    }
    engine::Animator* anim = animator.Get();
    if (!anim) return;
    if (aniName == "run") {
        // Clears the previous trigger so that one not yet consumed cannot fire later and interrupt
        // the run.
        if (!lastAnim.empty()) anim->ResetTrigger(lastAnim);
        anim->SetBool("isRun", true);
        lastAnim = "run";
    } else {
        // "run" is held by a bool while the other animations are triggers, so the bool has to be
        // dropped before the new trigger is set.
        anim->SetBool("isRun", false);
        if (!lastAnim.empty()) anim->ResetTrigger(lastAnim);
        lastAnim = aniName;
        anim->SetTrigger(aniName);
    }
    if (speed > 0.0f) SetAnimSpeed(aniName, speed);
}

void ActSoldierRender::SetAnimSpeed(const std::string& aniName, float speed) {
    RW_PATCH(ActSoldierRender, SetAnimSpeed, aniName, speed);
    if (aniName != lastAnim) return;
    if (auto* inst = instancing.Get()) inst->SetSpeedEx(speed);
    if (AnimationSpeedState* state = speedState.Get()) state->SetSpeed(aniName, speed);
}

bool ActSoldierRender::IsPlaying() const {
    auto* inst = instancing.Get();
    // Reports whether the instancing component is ready; a model played by an animator gives
    // false.
    return inst && inst->IsReady();
}

// The scale is not stored in soldierSize, so the next SetParent, including the one in Detach,
// replaces it.
void ActSoldierRender::ShowModelScale(float scale) {
    RW_PATCH(ActSoldierRender, ShowModelScale, scale);
    if (engine::GameObject* go = gameObject.Get())
        go->GetTransform()->SetLocalScale(engine::Vector3::One() * scale);
}

void ActSoldierRender::InStealth(float value) {
    RW_PATCH(ActSoldierRender, InStealth, value);
    engine::GameObject* go = gameObject.Get();
    // Instanced models take no alpha here, and the value is not recorded for them.
    if (!go || instancing) return;
    stealth = value;
    engine::MaterialPropertyBlock& block = m_materialPropertyBlock();
    for (engine::SkinnedMeshRenderer* r : go->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
        if (!r || !r->Enabled()) continue;
        // The block is shared by all renders, so it is loaded from this renderer first; only the
        // alpha then changes and the renderer's other properties are kept.
        r->GetPropertyBlock(block);
        block.SetFloat(kAlphaScale, value);
        r->SetPropertyBlock(block);
    }
}

void ActSoldierRender::SetActive(bool isActive) {
    RW_PATCH(ActSoldierRender, SetActive, isActive);
    // Units 404 and 405 stay inactive even when asked to show.
    if (engine::GameObject* go = gameObject.Get()) go->SetActive(isActive && IsRenderModel());
}

engine::Transform* ActSoldierRender::GetEffectContainer(std::int32_t effPointId) const {
    if (!effDic) return nullptr;
    auto it = effDic->find(effPointId);
    // The result can also be null for a known point whose transform has since been destroyed with
    // its model.
    return it == effDic->end() ? nullptr : it->second.Get();
}

bool ActSoldierRender::IsRenderModel() const {
    return heroId != 404 && heroId != 405;
}

// The locked enemy is known here, where its class is.
bool ActSoldierRender::IsCharging() const {
    return lockEnemy != nullptr;
}
