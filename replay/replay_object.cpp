/*
 * Moves a played-back object along its recorded position, rotation and scale keys and hands its
 * events to the handler table. Each setter places the object at its first key and adds a step to
 * update_events; Update runs the steps each frame, and they read the replay clock, blend between
 * two keys or hold, and remove themselves after the last key. Excute looks the event's kind up in
 * a table shared by all instances. The ways of ending an object meet in CallDestroy, whose flag
 * lets the work happen once and turns later events away.
 */
#include "replay/replay_object.h"

#include <algorithm>
#include <cmath>

#include "assets/pool_manager.h"
#include "foundation/base/debug.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animator.h"
#include "platform/base/no_destructor.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/mathf.h"
#include "replay/replay_manager.h"
#include "replay/replay_material_handlers.h"
#include "replay/replay_object_handlers.h"

namespace {

// The share of the way from prev to next at clock t (0 for keys at the same time).
float Share(float t, float prevTime, float nextTime) {
    // With keys at 2 and 4 seconds and the clock at 2.5 the share is 0.25. The clamp keeps the
    // object on a key if the clock lies outside the pair.
    const float dt = nextTime - prevTime;
    if (dt == 0.0f) return 0.0f;
    return std::clamp((t - prevTime) / dt, 0.0f, 1.0f);
}

// Keys too far apart in time, or implying a jump or a standstill, are not interpolated.
bool HoldsBetween(float dt, const engine::Vector3& a, const engine::Vector3& b) {
    // Squares are compared, so no root is needed. The limits are a gap of 10 seconds, a speed
    // above 50 units a second and one below 0.15. For keys half a second apart, a move of more
    // than 25 units is a jump and one of less than 0.075 a standstill; either way the object waits
    // at the first key until the next is reached.
    const float dt2 = dt * dt;
    const float d2 = (b - a).SqrMagnitude();
    return dt2 > 100.0f || d2 > dt2 * 2500.0f || d2 < dt2 * 0.0225f;
}

// While the game is stopped by a zero time scale the key steps return early and keep their index,
// so they go on from the same key afterwards.
bool Frozen() {
    return engine::Mathf::Approximately(engine::Time::TimeScale(), 0.0f);
}

}  // namespace

// Filled on the first call. The material handlers are registered second, so they replace a general
// handler of the same kind.
std::unordered_map<ReplayObjectEventKind, ReplayObject::Handler>& ReplayObject::strategy() {
    static NoDestructor<std::unordered_map<ReplayObjectEventKind, Handler>> table;
    if (table.get().empty()) {
        ReplayObjectHandlers::Regist(table.get());
        ReplayMaterialHandlers::Regist(table.get());
    }
    return table.get();
}

// The steps in update_events are bound to the original's this, so a copied list would drive the
// original and not the copy. Whatever is not listed starts from its default, go and trans
// included; they are bound by Awake or, before that, by Alloc.
ReplayObject::ReplayObject(const ReplayObject& other)
    : engine::MonoBehaviour(other),
      IReplayObject(other),
      index_replay(other.index_replay),
      asset_name(other.asset_name),
      life_time_start(other.life_time_start),
      lerp(other.lerp) {}

// Returns null for a null object. An existing component keeps its life start, so calling this
// again does not make an object look younger.
ReplayObject* ReplayObject::Alloc(engine::GameObject* object) {
    RW_PATCH_STATIC(ReplayObject, Alloc, object);
    if (!object) return nullptr;
    if (ReplayObject* own = object->GetComponent<ReplayObject>()) {
        if (own->go.Get() != object) own->SetGameObject(object);  // a copy not yet awake
        return own;
    }
    ReplayObject* added = object->AddComponent<ReplayObject>();
    // Bound here as well as in Awake, so that the caller gets a usable component whether or not
    // Awake has run.
    added->SetGameObject(object);
    added->life_time_start = engine::Time::TimeSinceLevelLoad();
    return added;
}

void ReplayObject::Awake() {
    RW_PATCH(ReplayObject, Awake);
    SetGameObject(GetGameObject());
}

// The setters and steps work on the cached trans, so go and trans have to change together. A null
// object clears both, and the steps then do nothing.
void ReplayObject::SetGameObject(engine::GameObject* object) {
    RW_PATCH(ReplayObject, SetGameObject, object);
    go = object;
    trans = object ? object->GetTransform() : nullptr;
}

void ReplayObject::SetIndex(std::uint16_t index, const std::string& asset) {
    RW_PATCH(ReplayObject, SetIndex, index, asset);
    index_replay = index;
    asset_name = asset;
}

// Counts from life_time_start, which Alloc sets on a new component. On one that was not made there
// it is 0, and the result is the time since the level was loaded.
float ReplayObject::GetLifeTime() const {
    RW_PATCH(ReplayObject, GetLifeTime);
    return engine::Time::TimeSinceLevelLoad() - life_time_start;
}

engine::Transform* ReplayObject::transform() {
    RW_PATCH(ReplayObject, transform);
    return GetTransform();
}

engine::GameObject* ReplayObject::gameObject() {
    RW_PATCH(ReplayObject, gameObject);
    return GetGameObject();
}

// Computed from the current asset name at each call, so it follows SetIndex.
std::int32_t ReplayObject::GetAssetHash() {
    RW_PATCH(ReplayObject, GetAssetHash);
    return PoolManager::KeyHash(asset_name);
}

void ReplayObject::SetLerp(bool value) {
    RW_PATCH(ReplayObject, SetLerp, value);
    lerp = value;
}

engine::Quaternion ReplayObject::HeldRotation(const engine::Quaternion& unpacked) {
    RW_PATCH_STATIC(ReplayObject, HeldRotation, unpacked);
    return engine::Quaternion::Normalize(unpacked);
}

// A null or empty list, or an object not yet bound, changes nothing. The steps therefore may count
// on at least one key when they call back().
void ReplayObject::SetPostions(KeyList<ReplayPostion> list) {
    RW_PATCH(ReplayObject, SetPostions, list);
    if (!list || list->empty() || !trans) return;
    // The first key is read before the list is moved into the member, which leaves the parameter
    // empty.
    trans->SetPosition(list->front().postion);
    list_postion = std::move(list);
    update_events.Add(UpdateEvent(this, &ReplayObject::UpdatePostions));
}

void ReplayObject::SetRotations(KeyList<ReplayRotation> list) {
    RW_PATCH(ReplayObject, SetRotations, list);
    if (!list || list->empty() || !trans) return;
    trans->SetRotation(HeldRotation(list->front().rotation));
    list_rotation = std::move(list);
    update_events.Add(UpdateEvent(this, &ReplayObject::UpdateRotations));
}

void ReplayObject::SetScales(KeyList<ReplayScale> list) {
    RW_PATCH(ReplayObject, SetScales, list);
    if (!list || list->empty() || !trans) return;
    trans->SetLocalScale(list->front().scale);
    list_scale = std::move(list);
    update_events.Add(UpdateEvent(this, &ReplayObject::UpdateScales));
}

// Ignores deltaTime and places the object by the replay clock alone, which is why CatchUp can pass
// 0. With keys at 1 and 2 seconds and the clock at 1.5, the loop sets the first key and moves the
// index to 1, then the blend puts the object halfway.
void ReplayObject::UpdatePostions(float deltaTime) {
    RW_PATCH(ReplayObject, UpdatePostions, deltaTime);
    if (!list_postion || Frozen() || !trans) return;
    const std::vector<ReplayPostion>& keys = *list_postion;
    const auto n = static_cast<std::int32_t>(keys.size());
    // Reached on the call after the last key was passed. The last position is set once more, in
    // case an event moved the object in between, and only then does the step go.
    if (index_postion >= n) {
        trans->SetPosition(keys.back().postion);
        update_events.Remove(UpdateEvent(this, &ReplayObject::UpdatePostions));
        return;
    }
    const float t = ReplayManager::time();
    // A clock that leapt ahead passes several keys in one call. The return at the end of the list
    // keeps the loop from reading beyond the last key.
    while (t >= keys[index_postion].time) {
        trans->SetPosition(keys[index_postion].postion);
        if (++index_postion >= n) return;
        // SetLerp(false) holds only until the next key is reached; then blending is on again. The
        // rotation and scale steps do not look at this flag.
        lerp = true;
    }
    // Index 0 means the clock is still before the first key, so there is no earlier key to blend
    // from.
    if (index_postion == 0 || !lerp) return;
    const ReplayPostion& prev = keys[index_postion - 1];
    const ReplayPostion& next = keys[index_postion];
    if (HoldsBetween(next.time - prev.time, prev.postion, next.postion)) return;
    const float c = Share(t, prev.time, next.time);
    trans->SetPosition(prev.postion + (next.postion - prev.postion) * c);
}

// Works like UpdatePostions, but with a test on the angle in place of the distance.
void ReplayObject::UpdateRotations(float deltaTime) {
    RW_PATCH(ReplayObject, UpdateRotations, deltaTime);
    if (!list_rotation || Frozen() || !trans) return;
    const std::vector<ReplayRotation>& keys = *list_rotation;
    const auto n = static_cast<std::int32_t>(keys.size());
    if (index_rotation >= n) {
        trans->SetRotation(HeldRotation(keys.back().rotation));
        update_events.Remove(UpdateEvent(this, &ReplayObject::UpdateRotations));
        return;
    }
    const float t = ReplayManager::time();
    while (t >= keys[index_rotation].time) {
        trans->SetRotation(HeldRotation(keys[index_rotation].rotation));
        if (++index_rotation >= n) return;
    }
    if (index_rotation == 0) return;
    const ReplayRotation& prev = keys[index_rotation - 1];
    const ReplayRotation& next = keys[index_rotation];
    if (next.time - prev.time > 10.0f) return;
    // For unit rotations the dot product is the cosine of half the angle between them, so keys
    // less than about 32 degrees apart are not blended and the object turns at the next key. The
    // absolute value is needed because a quaternion and its negative are the same rotation.
    if (std::fabs(engine::Quaternion::Dot(prev.rotation, next.rotation)) > 0.96f) return;
    const float c = Share(t, prev.time, next.time);
    trans->SetRotation(engine::Quaternion::Lerp(prev.rotation, next.rotation, c));
}

void ReplayObject::UpdateScales(float deltaTime) {
    RW_PATCH(ReplayObject, UpdateScales, deltaTime);
    if (!list_scale || Frozen() || !trans) return;
    const std::vector<ReplayScale>& keys = *list_scale;
    const auto n = static_cast<std::int32_t>(keys.size());
    if (index_scale >= n) {
        Rw::Tool::Debug::Log("index_scale=" + std::to_string(index_scale) + "," + std::to_string(n), 0);
        trans->SetLocalScale(keys.back().scale);
        update_events.Remove(UpdateEvent(this, &ReplayObject::UpdateScales));
        return;
    }
    const float t = ReplayManager::time();
    while (t >= keys[index_scale].time) {
        trans->SetLocalScale(keys[index_scale].scale);
        if (++index_scale >= n) return;
    }
    if (index_scale == 0) return;
    const ReplayScale& prev = keys[index_scale - 1];
    const ReplayScale& next = keys[index_scale];
    // The position limits serve for scale too: growing along one axis from 1 to 1.1 in one second
    // gives 0.01 against 0.0225, so the scale holds and changes at the next key.
    if (HoldsBetween(next.time - prev.time, prev.scale, next.scale)) return;
    const float c = Share(t, prev.time, next.time);
    trans->SetLocalScale(prev.scale + (next.scale - prev.scale) * c);
}

// Does not stop at a zero time scale as the key steps do, since it is this step that sets the
// scale back to 1. A single animator still below 1.0 keeps it waiting, and so does an object
// without animators.
void ReplayObject::UpdateTeamSkill(float deltaTime) {
    RW_PATCH(ReplayObject, UpdateTeamSkill, deltaTime);
    engine::GameObject* object = GetGameObject();
    if (!object) return;
    const std::vector<engine::Animator*> animators = object->GetComponentsInChildren<engine::Animator>(true);
    if (animators.empty()) return;
    for (const engine::Animator* a : animators)
        if (a->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f) return;
    engine::Time::SetTimeScale(1.0f);
    update_events.Remove(UpdateEvent(this, &ReplayObject::UpdateTeamSkill));
}

// Events for a destroyed or unbound object are dropped, as are kinds without a handler. The
// handler is tested too, because calling an empty std::function throws.
void ReplayObject::Excute(const ReplayObjectEventBase& evt) {
    RW_PATCH(ReplayObject, Excute, evt);
    if (m_destroy || !go || !GetGameObject()) return;
    const auto& table = strategy();
    const auto it = table.find(evt.GetEvent());
    if (it == table.end() || !it->second) return;
    it->second(*this, evt);
}

void ReplayObject::CallDestroy(bool destory, bool recyle) {
    RW_PATCH(ReplayObject, CallDestroy, destory, recyle);
    if (m_destroy) return;
    // Set before anything else runs: DestroyImmediate below can lead to OnDestroy, which calls
    // back into this method and must find the work already taken.
    m_destroy = true;
    destroy_events.Invoke();
    update_events.Clear();
    destroy_events.Clear();
    // The placeholder is filed before the component goes, while its values can still be read.
    if (recyle) ReplayManager::RecyleObject(*this);
    // Has to stay the last statement, as the component may be gone after it.
    if (destory) engine::DestroyImmediate(this);
}

// Ends an object without filing it for reuse. A cache object loses only this component, others
// their whole game object after one second. Destroy is deferred, so the members can still be used
// for the CallDestroy that follows, and the later OnDestroy finds the flag set and files nothing.
void ReplayObject::CallDestroyEnd() {
    RW_PATCH(ReplayObject, CallDestroyEnd);
    if (m_destroy) return;
    Rw::Tool::Debug::Log(
        [this] {
            return "CallDestroyEnd=" + std::to_string(index_replay) + "," +
                   (GetGameObject() ? GetGameObject()->Name() : std::string("null"));
        },
        0);
    if (asset_name == ReplayManager::kCacheObject)
        engine::Destroy(this);
    else
        engine::Destroy(GetGameObject(), 1.0f);
    CallDestroy(false, false);
}

void ReplayObject::CatchUp() {
    RW_PATCH(ReplayObject, CatchUp);
    if (m_destroy) return;
    // Only the three key steps are run, each only while it is still registered, so a part whose
    // keys are finished is not placed again.
    for (const UpdateEvent& step :
         {UpdateEvent(this, &ReplayObject::UpdatePostions), UpdateEvent(this, &ReplayObject::UpdateRotations),
          UpdateEvent(this, &ReplayObject::UpdateScales)})
        if (update_events.Contains(step)) step(0.0f);
}

// The stored frame starts at -1, so a component that was never enabled does not count as shown.
bool ReplayObject::ShownThisFrame() const {
    RW_PATCH(ReplayObject, ShownThisFrame);
    return m_shown_frame == engine::Time::FrameCount();
}

void ReplayObject::OnEnable() {
    RW_PATCH(ReplayObject, OnEnable);
    m_shown_frame = engine::Time::FrameCount();
}

void ReplayObject::Update() {
    RW_PATCH(ReplayObject, Update);
    update_events.Invoke(engine::Time::DeltaTime());
}

// When the object goes without an earlier CallDestroy, this is where its destroy events run and
// its placeholder is filed.
void ReplayObject::OnDestroy() {
    RW_PATCH(ReplayObject, OnDestroy);
    CallDestroy(false, true);
}
