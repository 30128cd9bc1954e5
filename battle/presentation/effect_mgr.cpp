/*
 * Turns an effect id into a placed, playing object taken from the pool. ShowEffect resolves the
 * table row and the node to attach to, fills a reusable Request and asks the pool for an object;
 * Place then rotates, positions, scales and activates it, and PlayAndRecycle starts its particles
 * and books the delayed return. ShowEffectNoAutoRecycle does a simpler placement of its own and
 * leaves the return to HideEffect. The static pending list ties these together: an entry there
 * means a delayed push was booked for that object, and whoever removes the entry settles the
 * pooled count.
 */
#include "battle/presentation/effect_mgr.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "assets/pool_manager.h"
#include "battle/presentation/effect_components.h"
#include "battle/presentation/presentation_random.h"
#include "battle/units/i_battle_flow_links.h"
#include "battle/units/i_replay_links.h"
#include "config/data_manager.h"
#include "config/generated/records/TDIF.h"
#include "config/generated/records/effect.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "util/asset_utility.h"
#include "util/p.h"

// What one call keeps until the pooled object arrives.
struct EffectMgr::Request {
    std::int32_t id = 0;
    // A raw pointer, so the table's rows must stay where they are until the object arrives.
    const effect* row = nullptr;
    engine::Ref<engine::Transform> caster;
    engine::Ref<engine::Transform> target;
    // Remembers whether the call came with a target, apart from what the reference yields later.
    bool hadTarget = false;
    engine::Ref<engine::Transform> parent;
    // Points into the map behind TemplateOf, whose entries are never erased and do not move when
    // the map grows.
    const std::string* path = nullptr;
    std::int32_t key = 0;
    // Starts as the caster's position; placement overwrites it with the final one, which
    // TroopFlowAdjust then reads.
    engine::Vector3 position{};
    engine::Quaternion rotation = engine::Quaternion::Identity();
    bool autoRecycle = true;
    EffectCallback callback;
};

namespace {

// Both values stand for "no effect" in a call, so they end it quietly instead of logging a missing
// row.
bool IsNoEffect(std::int32_t id) {
    return id == 0 || id == -1;
}

// Measured from +z towards +x and brought into 0 to 360: (1, 0, 0) gives 90 and (-1, 0, 0) gives
// 270. A zero direction gives 0.
float YawDegrees(engine::Vector3 direction) {
    float yaw = std::atan2(direction.x, direction.z) * 57.29578f;
    if (yaw < 0.0f) yaw += 360.0f;
    return yaw;
}

// Each particle system of go and its active children, in the engine's order (an object's own
// components, then its children depth first).
template <class F>
void ForEachSystem(engine::GameObject& go, F&& f) {
    for (int i = 0; i < go.ComponentCount(); ++i)
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(go.GetComponentAt(i))) f(system);
    engine::Transform* t = go.GetTransform();
    // An inactive child is skipped with its whole subtree. The object passed in is not tested
    // itself, only its children are.
    for (int c = 0; c < t->ChildCount(); ++c) {
        engine::GameObject* child = t->GetChild(c)->GetGameObject();
        if (child->ActiveSelf()) ForEachSystem(*child, f);
    }
}

}  // namespace

// Owns each pooled request. The vector may reallocate, but the requests sit behind unique_ptr, so
// the raw pointers held by pool callbacks and the free list stay valid.
std::vector<std::unique_ptr<EffectMgr::Request>>& EffectMgr::AllRequests() {
    static std::vector<std::unique_ptr<Request>> all;
    return all;
}

std::vector<EffectMgr::Request*>& EffectMgr::FreeRequests() {
    static std::vector<Request*> free;
    return free;
}

// Takes the most recently freed request and allocates only when none is free, so the total grows
// no further than the largest number waiting at once.
EffectMgr::Request* EffectMgr::AcquireRequest() {
    auto& free = FreeRequests();
    if (free.empty()) {
        AllRequests().push_back(std::make_unique<Request>());
        return AllRequests().back().get();
    }
    Request* request = free.back();
    free.pop_back();
    return request;
}

// The reset drops the references and whatever the callback captured. A request must be released
// exactly once: two entries in the free list would let two shows write over the same one.
void EffectMgr::ReleaseRequest(Request* request) {
    *request = Request{};
    FreeRequests().push_back(request);
}

std::vector<EffectMgr::PendingPush>& EffectMgr::Pending() {
    static std::vector<PendingPush> pending;
    return pending;
}

bool EffectMgr::ForgetPending(int id) {
    auto& pending = Pending();
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i].id != id) continue;
        // The last entry fills the gap, so removal moves a single element and order is lost:
        // taking A out of A, B, C leaves C, B.
        pending[i] = std::move(pending.back());
        pending.pop_back();
        return true;
    }
    return false;
}

// Builds the path and hash on the first use of a name and serves them from the map afterwards. The
// returned reference stays good because entries are never removed, which lets requests keep a
// pointer to the path.
const EffectMgr::Template& EffectMgr::TemplateOf(const effect& row) {
    static std::unordered_map<std::string, Template> templates;
    auto it = templates.find(row.name);
    if (it == templates.end()) {
        Template t;
        t.path = AssetUtility::GetEffectPrefabAsset(row.name);
        t.key = PoolManager::KeyHash(t.path);
        it = templates.emplace(row.name, std::move(t)).first;
    }
    return it->second;
}

EffectMgr::Counts& EffectMgr::CountsRef() {
    static Counts counts;
    return counts;
}

// Works the key out afresh rather than through TemplateOf, by the same two steps, so both agree
// for the same row.
std::int32_t EffectMgr::PoolKey(const effect& row) {
    RW_PATCH_STATIC(EffectMgr, PoolKey, row);
    return PoolManager::KeyHash(AssetUtility::GetEffectPrefabAsset(row.name));
}

// Null is an ordinary answer here: the show functions then attach to the unit itself.
engine::Transform* EffectMgr::FindNode(engine::Transform* unit, const std::string& location) {
    RW_PATCH_STATIC(EffectMgr, FindNode, unit, location);
    if (!unit) return nullptr;
    if (location == "MainCamera") {
        engine::Camera* camera = engine::Camera::Main();
        return camera ? camera->GetTransform() : nullptr;
    }
    if (location.empty()) return nullptr;
    if (location == "eff_firepoint" || location == "Bone001" || location.find('/') != std::string::npos) {
        // GetChild(0) needs a child to exist, so a unit without a model ends the search here.
        if (unit->ChildCount() == 0) return nullptr;
        return unit->GetChild(0)->Find(location);
    }
    return unit->Find(location);
}

// Checks everything first and takes a request last. The early returns do not run the callback,
// unlike those of ShowEffectNoAutoRecycle.
void EffectMgr::ShowEffect(std::int32_t effctId, engine::Transform* caster, engine::Transform* target,
                           const EffectCallback& callback) {
    RW_PATCH_STATIC(EffectMgr, ShowEffect, effctId, caster, target, callback);
    if (IsNoEffect(effctId)) return;
    const effect* row = DataManager::Instance().GetEffectById(effctId);
    if (!row) {
        P::LogError("Effect找不到:" + std::to_string(effctId));
        return;
    }
    // Every caller passes a caster; without one there is nothing to place the effect by.
    if (!caster) return;
    // Rows centred on neither target nor caster keep this value: they attach to the caster
    // directly, with no node lookup.
    engine::Transform* parent = caster;
    if (row->target == static_cast<std::int32_t>(CenterType::Target)) {
        if (!target) return;
        engine::Transform* node = FindNode(target, row->location);
        parent = node ? node : target;
    } else if (row->target == static_cast<std::int32_t>(CenterType::Caster)) {
        engine::Transform* node = FindNode(caster, row->location);
        parent = node ? node : caster;
    }
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    const Template& templ = TemplateOf(*row);
    // Taken only after the last early return, so a request is never left without a Pop that will
    // hand it to Place.
    Request* request = AcquireRequest();
    request->id = effctId;
    request->row = row;
    request->caster = caster;
    request->target = target;
    request->hadTarget = target != nullptr;
    request->callback = callback;
    // The pose is copied now because the caster may have moved or gone by the time the object
    // arrives. The rotation is the fallback in Rotate.
    request->position = caster->Position();
    request->rotation = caster->Rotation();
    request->parent = parent;
    request->path = &templ.path;
    request->key = templ.key;
    // The lambda holds a bare pointer. That works because Place releases the request on each of
    // its paths, and nothing else does.
    pool->Pop(templ.path, engine::Unowned([request](engine::GameObject* go) { Place(request, go); }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// Receives the pooled object and ends the request's life. A null object skips placement, yet the
// callback still runs, with null.
void EffectMgr::Place(Request* request, engine::GameObject* go) {
    const effect& row = *request->row;
    engine::Transform* parent = request->parent.Get();
    if (!parent) {
        // The node vanished while the object was on its way: it goes straight back under the same
        // key, unshown, and the callback is not run.
        if (PoolManager* pool = PoolManager::Instance.Get(); pool && go) pool->PushHash(request->key, go);
        ReleaseRequest(request);
        return;
    }
    if (go) {
        // Popped again: its delayed push has run.
        if (ForgetPending(go->InstanceId())) ++CountsRef().pooled;
        if (row.isHide == 1) BattleLinks::Flow().AddClearEffectId(row.Id, go->GetTransform());
        Rotate(*request, *go);
        // The row's offset is added along world axes and does not turn with the parent: a parent
        // at (2, 0, 3) and an offset of (0, 1, 0) give (2, 1, 3).
        request->position = parent->Position() + row.point;
        go->SetName(row.name);
        if (row.isfollow == 1) go->GetTransform()->SetParent(parent, true);
        // Set after the parenting, in world space, so following and free effects land on the same
        // spot.
        go->GetTransform()->SetPosition(request->position);
        // Also after the parenting, because it writes the local scale, which is relative to the
        // parent just set.
        Scale(*request, *go);
        // Activation waits until the object is turned, placed and scaled, so it does not appear in
        // its previous pose. The particles are started after it.
        go->SetActive(true);
        TroopFlowAdjust(*request, *go);
        PlayAndRecycle(*request, *go);
        ++CountsRef().shown;
    }
    // The request is free again before the callback, which may show the next effect.
    const EffectCallback callback = std::move(request->callback);
    ReleaseRequest(request);
    if (callback) callback(go);
}

void EffectMgr::Rotate(const Request& request, engine::GameObject& go) {
    RW_PATCH_STATIC(EffectMgr, Rotate, request, go);
    const effect& row = *request.row;
    // Stays in force when the chosen unit is gone or the row's mode is none of those below.
    engine::Quaternion rotation = request.rotation;
    engine::Transform* caster = request.caster.Get();
    engine::Transform* target = request.target.Get();
    switch (static_cast<AngleBaseType>(row.target2)) {
        case AngleBaseType::Caster:
            if (caster) rotation = caster->Rotation();
            break;
        case AngleBaseType::Target:
            if (target) rotation = target->Rotation();
            break;
        case AngleBaseType::LocalZero:
            // A following effect takes its parent's rotation, which leaves its own local rotation
            // at zero; a free one gets the world's zero rotation.
            rotation = row.isfollow == 1 && request.parent ? request.parent->Rotation()
                                                           : engine::Quaternion::Identity();
            break;
        case AngleBaseType::Vector:
            if (caster && target) {
                // Faces from caster to target on the ground plane; a height difference does not
                // tilt it. A caster at the origin and a target at (3, 0, 3) give a yaw of 45.
                const engine::Vector3 direction = (target->Position() - caster->Position()).Normalized();
                rotation = engine::Quaternion::Euler(0.0f, YawDegrees(direction), 0.0f);
            }
            break;
        default:
            break;
    }
    // Comes last on purpose: a random yaw replaces whatever the switch chose.
    if (row.rotationType == 0)
        rotation =
            engine::Quaternion::Euler(0.0f, static_cast<float>(PresentationRandom::Range(0, 360)), 0.0f);
    go.GetTransform()->SetRotation(rotation);
}

void EffectMgr::Scale(const Request& request, engine::GameObject& go) {
    RW_PATCH_STATIC(EffectMgr, Scale, request, go);
    const effect& row = *request.row;
    // A row without autoScale counts as mode 0 and ends at the uniform scale on the last line.
    const std::int32_t mode = row.autoScale ? row.autoScale->arg0 : 0;
    const float ratio = row.autoScale ? row.autoScale->arg1 : 0.0f;
    if (mode == 2) {
        // A reused object may still carry the component from an earlier show, so it is looked up
        // before one is added. Init then points it at the new pair, and its Update keeps the
        // stretch current while both move.
        auto* stretch = go.GetComponent<EffectAutoScale>();
        if (!stretch) stretch = go.AddComponent<EffectAutoScale>();
        stretch->Init(request.caster.Get(), request.hadTarget ? request.target.Get() : nullptr, ratio,
                      row.scale);
        return;
    }
    if (mode == 1) {
        engine::Transform* caster = request.caster.Get();
        engine::Transform* target = request.target.Get();
        // Without a target or a length of one unit the stretch is undefined: the effect keeps
        // its uniform scale rather than an infinite or NaN one.
        if (caster && target && ratio != 0.0f) {
            // Mode 1 measures once, at placement, and heights count, unlike in EffectAutoScale. A
            // distance of 6 with a ratio of 3 gives a z scale of 2.
            const float d = engine::Vector3::Distance(caster->Position(), target->Position());
            go.GetTransform()->SetLocalScale({row.scale, row.scale, d / ratio});
            return;
        }
    }
    go.GetTransform()->SetLocalScale({row.scale, row.scale, row.scale});
}

// Touches three fixed ids in one game type only. It has to run after the general placement, since
// it overrides the position set there.
void EffectMgr::TroopFlowAdjust(const Request& request, engine::GameObject& go) {
    RW_PATCH_STATIC(EffectMgr, TroopFlowAdjust, request, go);
    const std::int32_t id = request.id;
    if (id != kTroopFlowJian && id != kTroopFlowShit && id != kTroopFlowBurst) return;
    if (BattleLinks::Flow().gameType() != kTroopFlowGameType) return;
    engine::Vector3 position = request.position;
    position.y = 0.0f;
    go.GetTransform()->SetPosition(position);
    // Replaces the system's bursts with a single one at time 0 that emits dieNum particles. The
    // number is read when the object is placed, so SetDieNum must have run before that.
    const auto burst = [](engine::ParticleSystem* system) {
        if (!system) return;
        auto& emission = system->Emission();
        emission.enabled = true;
        emission.bursts = {engine::ParticleSystem::Burst{0.0f, dieNum}};
    };
    if (id == kTroopFlowBurst) {
        burst(go.GetComponent<engine::ParticleSystem>());
    } else if (id == kTroopFlowShit) {
        if (engine::Transform* child = go.GetTransform()->Find("glow/shit"))
            burst(child->GetGameObject()->GetComponent<engine::ParticleSystem>());
    } else if (engine::Transform* child = go.GetTransform()->Find("glow/jian")) {
        const float a = static_cast<float>(PresentationRandom::Range(40, 60));
        const float b = static_cast<float>(PresentationRandom::Range(-70, 70));
        child->SetLocalEulerAngles({a, b, 0.0f});
    }
}

void EffectMgr::PlayAndRecycle(const Request& request, engine::GameObject& go) {
    RW_PATCH_STATIC(EffectMgr, PlayAndRecycle, request, go);
    engine::GameObject* object = &go;
    BattleLinks::Replay().RecordObjectSingleEvent([object]() -> std::optional<RecordedByteEvent> {
        return RecordedByteEvent{object, RecordedEventKind::ParticlePlayAll, 0};
    });
    // A negative playTime asks for the delay to be worked out from the particles. With -1 and a
    // first system of lifetime 1, start delay 0.5 and duration 2, the object goes back after 3.5;
    // the value is then no longer negative, so later systems leave it alone.
    float delay = request.row->playTime;
    ForEachSystem(go, [&delay](engine::ParticleSystem* system) {
        // Played without its children, because the walk reaches each active child system itself.
        system->Play(false);
        // Only the first system with a figure counts (not the longest of them).
        if (delay < 0.0f) {
            const auto& main = system->Main();
            delay = std::max(delay, main.startLifetime + main.startDelay + main.duration);
        }
    });
    if (!request.autoRecycle) return;
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    pool->PushDelayHash(request.key, &go, delay);
    auto& pending = Pending();
    // Objects destroyed while waiting (a pool clear) leave their entries behind: they go whenever
    // the list has doubled since the last sweep.
    static std::size_t sweepAt = 256;
    if (pending.size() >= sweepAt) {
        std::erase_if(pending, [](const PendingPush& p) { return !p.go; });
        // The floor of 256 keeps small lists from being swept: 100 survivors leave the limit at
        // 256, while 200 raise it to 400.
        sweepAt = std::max<std::size_t>(256, pending.size() * 2);
    }
    // Recorded beside the booked push, so that HideEffect can tell this object still has one and
    // cancel it.
    pending.push_back(PendingPush{go.InstanceId(), &go});
}

// The caller has to return the object through HideEffect, as no delayed push is booked. Placement
// here uses only the uniform scale and skips the troop-flow changes.
void EffectMgr::ShowEffectNoAutoRecycle(std::int32_t effctId, engine::Transform* caster,
                                        engine::Transform* target, const EffectCallback& callback) {
    RW_PATCH_STATIC(EffectMgr, ShowEffectNoAutoRecycle, effctId, caster, target, callback);
    // Refused calls report null through the callback, so a caller waiting for its object learns
    // that none will come.
    const auto none = [&callback] {
        if (callback) callback(nullptr);
    };
    if (IsNoEffect(effctId)) return none();
    const effect* row = DataManager::Instance().GetEffectById(effctId);
    if (!row || !caster) return none();
    // Shared with the pool's callback and freed along with it, so it does not go through the free
    // list.
    auto request = std::make_shared<Request>();
    request->id = effctId;
    request->row = row;
    request->caster = caster;
    request->target = target;
    request->hadTarget = target != nullptr;
    request->autoRecycle = false;
    request->callback = callback;
    request->position = caster->Position();
    request->rotation = caster->Rotation();
    engine::Transform* parent = caster;
    if (row->target == static_cast<std::int32_t>(CenterType::Target)) {
        if (!target) return none();
        engine::Transform* node = FindNode(target, row->location);
        parent = node ? node : target;
    } else if (row->target == static_cast<std::int32_t>(CenterType::Caster)) {
        engine::Transform* node = FindNode(caster, row->location);
        parent = node ? node : caster;
    }
    request->parent = parent;
    const Template& templ = TemplateOf(*row);
    request->path = &templ.path;
    request->key = templ.key;
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return none();
    pool->Pop(templ.path, engine::Unowned([request](engine::GameObject* go) {
                  const effect& r = *request->row;
                  engine::Transform* at = request->parent.Get();
                  if (!at) {
                      if (PoolManager* p = PoolManager::Instance.Get(); p && go)
                          p->PushHash(request->key, go);
                      if (request->callback) request->callback(nullptr);
                      return;
                  }
                  if (!go) return;
                  if (ForgetPending(go->InstanceId())) ++CountsRef().pooled;
                  engine::Quaternion rotation = request->rotation;
                  // Modes other than these three keep the caster's rotation taken at the time of
                  // the call.
                  if (r.target2 == static_cast<std::int32_t>(AngleBaseType::Caster) && request->caster)
                      rotation = request->caster->Rotation();
                  else if (r.target2 == static_cast<std::int32_t>(AngleBaseType::Target) && request->target)
                      rotation = request->target->Rotation();
                  else if (r.target2 == static_cast<std::int32_t>(AngleBaseType::LocalZero))
                      rotation = r.isfollow == 1 ? at->Rotation() : engine::Quaternion::Identity();
                  if (r.rotationType == 0)
                      rotation = engine::Quaternion::Euler(
                          0.0f, static_cast<float>(PresentationRandom::Range(0, 360)), 0.0f);
                  go->GetTransform()->SetRotation(rotation);
                  request->position = at->Position() + r.point;
                  go->SetName(r.name);
                  if (r.isfollow == 1) go->GetTransform()->SetParent(at, true);
                  go->GetTransform()->SetPosition(request->position);
                  go->GetTransform()->SetLocalScale({r.scale, r.scale, r.scale});
                  go->SetActive(true);
                  ForEachSystem(*go, [](engine::ParticleSystem* system) { system->Play(false); });
                  ++CountsRef().shown;
                  if (request->callback) request->callback(go);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// Returns an object early or ends one that has no delayed push. The id must be the one it was
// shown with, since the pool key comes from that row.
void EffectMgr::HideEffect(std::int32_t effctId, engine::GameObject* effectObj) {
    RW_PATCH_STATIC(EffectMgr, HideEffect, effctId, effectObj);
    const effect* row = DataManager::Instance().GetEffectById(effctId);
    if (!row || !effectObj) return;
    PoolManager* pool = PoolManager::Instance.Get();
    if (!pool) return;
    if (ForgetPending(effectObj->InstanceId())) {
        // The delayed push owns the object until it runs: once it has, the object is the pool's
        // (or a later caller's) and must not go back a second time.
        ++CountsRef().pooled;
        // A failed cancel means the push has already run: the return is counted, but the object is
        // left alone.
        if (!pool->CancelDelay(effectObj)) return;
    } else {
        // No entry, as for an object from ShowEffectNoAutoRecycle: there is no push to cancel.
        ++CountsRef().pooled;
    }
    pool->PushHash(TemplateOf(*row).key, effectObj);
}

// Placement names each object after its row, so a row's name finds a following effect here. The
// first match wins, in the order Bottom, Middle, Top, then the model's eff_firepoint.
engine::Transform* EffectMgr::FindEffectFromTargetByName(const std::string& effectName,
                                                         engine::Transform* target) {
    RW_PATCH_STATIC(EffectMgr, FindEffectFromTargetByName, effectName, target);
    if (!target) return nullptr;
    for (const char* node : {"Bottom/", "Middle/", "Top/"})
        if (engine::Transform* found = target->Find(node + effectName)) return found;
    if (target->ChildCount() == 0) return nullptr;
    return target->GetChild(0)->Find("eff_firepoint/" + effectName);
}

engine::Transform* EffectMgr::FindEffectFromWorldByName(const std::string& effectName) {
    RW_PATCH_STATIC(EffectMgr, FindEffectFromWorldByName, effectName);
    engine::GameObject* go = engine::GameObject::Find(effectName);
    return go ? go->GetTransform() : nullptr;
}

void EffectMgr::SetDieNum(std::int32_t value) {
    RW_PATCH_STATIC(EffectMgr, SetDieNum, value);
    dieNum = value;
}

void EffectMgr::Clear() {
    RW_PATCH_STATIC(EffectMgr, Clear);
}

engine::GameObject* EffectMgr::GetPopBack(engine::GameObject* go) {
    RW_PATCH(EffectMgr, GetPopBack, go);
    return go;
}

EffectMgr::Counts EffectMgr::Stats() {
    RW_PATCH_STATIC(EffectMgr, Stats);
    // Delayed pushes that have run since the last look count as given back.
    PoolManager* pool = PoolManager::Instance.Get();
    auto& pending = Pending();
    // Walking from the back keeps the swap removal correct: the entry moved into slot i comes from
    // the end, which has already been looked at.
    for (std::size_t i = pending.size(); i-- > 0;) {
        engine::GameObject* go = pending[i].go.Get();
        if (go && pool && pool->IsDelayed(go)) continue;
        // An object destroyed while waiting leaves the list without being counted as given back.
        if (go && pool) ++CountsRef().pooled;
        pending[i] = std::move(pending.back());
        pending.pop_back();
    }
    return CountsRef();
}

// Only the bookkeeping is reset. Pushes already booked with the pool manager are not cancelled,
// and the template cache and request storage are kept.
void EffectMgr::ResetState() {
    RW_PATCH_STATIC(EffectMgr, ResetState);
    Pending().clear();
    CountsRef() = {};
    dieNum = 0;
}
