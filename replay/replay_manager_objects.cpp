// The replay player's object handlers: pooled, loaded, scene, created and copied objects, their
// recycling, and the end of playback.

#include <string>

#include "assets/pool_manager.h"
#include "assets/resource_manager.h"
#include "battle/units/i_ui_controls_links.h"
#include "battle/units/unit_messages.h"
#include "foundation/base/debug.h"
#include "foundation/mono/coroutine_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "replay/record_key.h"
#include "replay/record_object_path.h"
#include "replay/replay_event.h"
#include "replay/replay_global_events.h"
#include "replay/replay_manager.h"
#include "replay/replay_manager_detail.h"
#include "replay/replay_manager_state.h"
#include "replay/replay_object.h"

using replay_state::S;
using Rw::Reflection::Value;

namespace {

using replay_detail::Trace;

// Gives the event as a ReplayEvent with at least `count` parameters, or traces it and gives null.
// A null event fails the cast and takes the same path. The result is borrowed from evt, and the
// types of the parameters are still unchecked.
const ReplayEvent* WithParams(const std::shared_ptr<ReplayEventSingle>& evt, std::size_t count) {
    const auto* e = dynamic_cast<const ReplayEvent*>(evt.get());
    if (!e || e->ps.size() < count) {
        Trace("ReplayManager BadEvent=" + (evt ? evt->ToString() : std::string("null")));
        return nullptr;
    }
    return e;
}

// Null both for a position past the end and for a value of another type, so a handler needs a
// single null test per parameter.
template <class T>
const T* Param(const ReplayEvent& e, std::size_t i) {
    return i < e.ps.size() ? e.ps[i].TryGet<T>() : nullptr;
}

// The asset of an allocation: the path given, the path of the key id, or empty.
std::string AssetPath(const ReplayEvent& e) {
    if (const auto* path = Param<std::string>(e, 1)) return *path;
    if (const auto* id = Param<std::uint16_t>(e, 1)) return RecordKey::GetKeyLoad(*id);
    return {};
}

// Applied only to pool paths in AllocObjectPre; LoadObjectPre passes its path on unchanged.
std::string WithoutSpaces(std::string text) {
    std::erase(text, ' ');
    return text;
}

// The index of an allocation event, or none (traced).
const std::uint16_t* IndexOf(const std::shared_ptr<ReplayEventSingle>& evt, std::size_t count) {
    const ReplayEvent* e = WithParams(evt, count);
    if (!e) return nullptr;
    const auto* index = Param<std::uint16_t>(*e, 0);
    if (!index) Trace("ReplayManager BadEvent=" + e->ToString());
    // Points into the event's own parameter list, so callers whose work finishes later copy the
    // number first.
    return index;
}

// At frame time: playback waits for the object of the index.
void OpenWait(const std::shared_ptr<ReplayEventSingle>& evt) {
    // Asks for two parameters although it reads one: this is the same test the pre-load handlers
    // make, so an event they rejected as malformed opens no wait here.
    const std::uint16_t* index = IndexOf(evt, 2);
    if (!index) return;
    // The wait is opened even if the object came early; Waitable::End is then already true,
    // because the index has its entry.
    ReplayManager::CreateWaitable(evt).SetWaitforIndex(*index);
}

// Common last step for objects that do not come from the pool: attach a ReplayObject and file it
// under the index. The asset text is a fixed label where there is no real path.
void Bind(engine::GameObject* object, std::uint16_t index, const std::string& asset) {
    ReplayObject* replay = ReplayObject::Alloc(object);
    ReplayManager::SetIndex(*replay, index, asset);
}

}  // namespace

namespace replay_handlers {

// Files a placeholder under an index whose object did not come.
void NoObject(std::uint16_t index, const std::string& asset, const char* why);

// First half of an allocation, run ahead of the frame: it asks the pool and files whatever comes
// under the index. The second half is OpenWait, which runs at the frame itself and holds playback
// until that entry exists.
void AllocObjectPre(const std::shared_ptr<ReplayEventSingle>& evt) {
    const std::uint16_t* index = IndexOf(evt, 2);
    if (!index) return;
    const std::uint16_t i = *index;
    // IndexOf has already proved by dynamic_cast that the event is a ReplayEvent, which is what
    // makes this static_cast valid.
    const std::string path = WithoutSpaces(AssetPath(static_cast<const ReplayEvent&>(*evt)));
    PoolManager* pool = PoolManager::Instance.Get();
    if (path.empty() || !pool) {
        // The placeholder is filed at once, so the wait opened at the frame ends immediately
        // instead of running to its time limit.
        NoObject(i, path, path.empty() ? "no asset path" : "no pool");
        return;
    }
    // Taken when the request is made and compared on arrival. If playback asks at generation 4 and
    // a new start has moved it to 5, the object must not land in the new table, where the same
    // index can mean something else.
    const std::uint64_t generation = S().generation;
    pool->Pop(path, engine::Unowned([i, path, generation](engine::GameObject* go) {
                  if (S().generation != generation) {
                      // A late object goes back to the pool under the key it was popped with; both
                      // the object and the pool may be gone by now.
                      if (go && PoolManager::Instance)
                          PoolManager::Instance->PushHash(PoolManager::KeyHash(path), go);
                      return;
                  }
                  if (!go) {
                      NoObject(i, path, "pool gave nothing");
                      return;
                  }
                  ReplayObject* replay = ReplayObject::Alloc(go);
                  go->GetTransform()->SetParent(nullptr);
                  ReplayManager::SetIndex(*replay, i, path);
                  // The object can arrive up to about a second before its frame, so it is filed
                  // but kept hidden.
                  go->SetActive(false);
              }),
              ReLoadClassify::TemporaryCache, eResCachePolicy::SceneCache);
}

// Like AllocObjectPre, but it loads a prefab and makes a new instance instead of borrowing from
// the pool.
void LoadObjectPre(const std::shared_ptr<ReplayEventSingle>& evt) {
    const std::uint16_t* index = IndexOf(evt, 2);
    if (!index) return;
    const std::uint16_t i = *index;
    const std::string path = AssetPath(static_cast<const ReplayEvent&>(*evt));
    if (path.empty()) {
        NoObject(i, path, "no asset path");
        return;
    }
    const std::uint64_t generation = S().generation;
    ResourceManager::Load(path, engine::AssetKind::GameObject,
                          engine::Unowned([i, path, generation](engine::Object* asset) {
                              // Nothing has been instantiated yet, so a late arrival has nothing
                              // to give back.
                              if (S().generation != generation) return;
                              // The cast gives null for a failed load and for an asset of another
                              // kind, so one test covers both.
                              auto* prefab = dynamic_cast<engine::GameObject*>(asset);
                              if (!prefab) {
                                  NoObject(i, path, "load gave nothing");
                                  return;
                              }
                              // The loaded prefab is the shared, cached asset; the index gets its
                              // own copy, so hiding or ending it leaves the prefab untouched.
                              engine::GameObject* copy = engine::Object::Instantiate(prefab);
                              Bind(copy, i, path);
                              copy->SetActive(false);
                          }),
                          eResCachePolicy::PermanentCache);
}

// Files an object that already exists, found by its path at the moment the event plays. Nothing is
// loaded, so no wait is involved, and a failed lookup files no placeholder: the index simply stays
// as it was.
void CacheObject(const std::shared_ptr<ReplayEventSingle>& evt) {
    const ReplayEvent* e = WithParams(evt, 2);
    if (!e) return;
    const auto* index = Param<std::uint16_t>(*e, 0);
    const auto* path = Param<RecordObjectPath>(*e, 1);
    if (!index || !path) {
        Trace("ReplayManager BadEvent=" + e->ToString());
        return;
    }
    const std::string values =
        std::to_string(*index) + "," + std::to_string(path->id_parent) + "," + path->root;
    engine::Transform* found = nullptr;
    // Parent id 0 means "start from the named scene root", so an object filed under index 0 cannot
    // be addressed as a parent here. A root that is not found passes null on, and FindChild
    // answers null for it.
    if (path->id_parent == 0) {
        engine::GameObject* root = engine::GameObject::Find(path->root);
        found = ReplayManager::FindChild(*path, root ? root->GetTransform() : nullptr);
    } else if (IReplayObject* parent = ReplayManager::GetReplayObject(path->id_parent)) {
        found = ReplayManager::FindChild(*path, parent->transform());
    } else {
        // `found` stays null here, so the general failure line below is traced as well.
        Trace("Fail Cache Not Find Parent=" + values);
    }
    if (!found) {
        Trace("Fail Cache=" + values);
        return;
    }
    // Unlike created or loaded objects, this one is not switched off: it was already part of the
    // hierarchy and keeps its active state.
    Bind(found->GetGameObject(), *index, ReplayManager::kCacheObject);
}

void RecyleObject(const std::shared_ptr<ReplayEventSingle>& evt) {
    if (evt) ReplayManager::TryRecyle(*evt);
}

// The name is stored as a one-byte key id and turned back into text by RecordKey. The object is
// created on the spot, so it needs neither a pre-load task nor a wait.
void NewGameObject(const std::shared_ptr<ReplayEventSingle>& evt) {
    const ReplayEvent* e = WithParams(evt, 2);
    if (!e) return;
    const auto* index = Param<std::uint16_t>(*e, 0);
    const auto* name = Param<std::uint8_t>(*e, 1);
    if (!index || !name) {
        Trace("ReplayManager BadEvent=" + e->ToString());
        return;
    }
    engine::GameObject* object = engine::GameObject::Create(RecordKey::GetKey(*name));
    Bind(object, *index, "NewGameObject");
    object->SetActive(false);
}

// Copies an object that is already played back. The parameters are the new index, the index of the
// template and the index of the parent, in that order; 12, 5, 3 makes a copy of object 5 under
// object 3 and files it as 12.
void TempPrefab(const std::shared_ptr<ReplayEventSingle>& evt) {
    const ReplayEvent* e = WithParams(evt, 3);
    if (!e) return;
    const auto* index = Param<std::uint16_t>(*e, 0);
    const auto* from = Param<std::uint16_t>(*e, 1);
    const auto* under = Param<std::uint16_t>(*e, 2);
    if (!index || !from || !under) {
        Trace("ReplayManager BadEvent=" + e->ToString());
        return;
    }
    // Both entries come from the file: a copy without its template or parent is dropped.
    IReplayObject* templ = ReplayManager::GetReplayObject(*from);
    IReplayObject* parent = ReplayManager::GetReplayObject(*under);
    // The entry may be absent, or present without an object behind it, so both the entry and what
    // it yields are checked.
    engine::GameObject* source = templ ? templ->gameObject() : nullptr;
    engine::Transform* parentTransform = parent ? parent->transform() : nullptr;
    if (!source || !parentTransform) {
        Trace("ReplayManager TempPrefab Fail=" + std::to_string(*index) + "," + std::to_string(*from) + "," +
              std::to_string(*under));
        return;
    }
    engine::GameObject* copy = engine::Object::Instantiate(source, parentTransform);
    Bind(copy, *index, "TempPrefab");
}

// Ends the loading phase. The flag is set before the message is sent, so a listener that asks
// is_inited gets true.
void InitOver(const std::shared_ptr<ReplayEventSingle>&) {
    S().is_inited = true;
    BattleLinks::UIControls().SceneLoadWindowCloseView({});
    UnitMessages::Fire("PeakPvpSceneLoaded");
}

void End(const std::shared_ptr<ReplayEventSingle>&) {
    // The timer belongs to this playback: a replay started (or a reset) meanwhile outlives it.
    const std::uint64_t generation = S().generation;
    Rw::Mono::CoroutineManager::StartTimer(Delegate<void()>::FromCallable([generation] {
                                               if (S().generation != generation) return;
                                               ++S().counts.game_over;
                                               // Sent before Exit, so listeners still find the
                                               // played-back objects that Exit is about to end.
                                               UnitMessages::Fire("GameOver");
                                               ReplayManager::Exit();
                                           }),
                                           ReplayManager::kEndDelay, false);
}

void NoObject(std::uint16_t index, const std::string& asset, const char* why) {
    Rw::Tool::Debug::Log(
        [index, &asset, why] {
            return "ReplayManager NoObject=" + std::to_string(index) + "," + asset + "," + why;
        },
        0);
    if (ReplayManager::GetReplayObject(index)) return;  // a live entry stays
    // Creates the entry or reuses one whose object is gone. Its mere presence is what ends an open
    // wait for this index.
    auto& entry = S().dic_objects[index];
    entry.object = nullptr;
    // With `recyle` set, a later recycle event for this index returns early in TryRecyle and
    // touches nothing.
    entry.recyle = std::make_unique<ReplayObjectRecyle>(index, asset, 0.0f);
}

}  // namespace replay_handlers

void ReplayManager::FileFailed(std::uint16_t index, const std::string& asset, const char* why) {
    replay_handlers::NoObject(index, asset, why);
}

// An AllocObject or LoadObject event is played twice, once through each table: strategy_alloc
// starts the request ahead of time, strategy opens the wait at the frame. A kind added to one
// table but not the other either waits for something nobody requested or does not hold playback.
void ReplayManager::RegistHandlers() {
    auto& s = S();
    // Repeated calls do nothing, so entries changed after the first registration are kept.
    if (s.handlers) return;
    s.handlers = true;
    using K = ReplayEventKind;
    s.strategy = {
        {K::AllocObject, &OpenWait},
        {K::LoadObject, &OpenWait},
        {K::CacheObject, &replay_handlers::CacheObject},
        {K::RecyleObject, &replay_handlers::RecyleObject},
        {K::NewGameObject, &replay_handlers::NewGameObject},
        {K::TempPrefab, &replay_handlers::TempPrefab},
        {K::InitOver, &replay_handlers::InitOver},
        {K::End, &replay_handlers::End},
    };
    // Has to follow the assignment above, which replaces the whole table and would wipe these
    // entries.
    ReplayGlobalEvents::Regist(s.strategy);
    s.strategy_alloc = {
        {K::AllocObject, &replay_handlers::AllocObjectPre},
        {K::LoadObject, &replay_handlers::LoadObjectPre},
    };
}

// Walks down one level per byte, each byte being a child position: {2, 0} is the first child of
// the third child of `from`. An empty path gives `from` itself, and a null start or a position
// past the last child gives null.
engine::Transform* ReplayManager::FindChild(const RecordObjectPath& path, engine::Transform* from) {
    RW_PATCH_STATIC(ReplayManager, FindChild, path, from);
    engine::Transform* at = from;
    for (const std::uint8_t b : path.child_path) {
        if (!at || b >= at->ChildCount()) return nullptr;
        at = at->GetChild(b);
    }
    return at;
}

// False means the event was malformed or the index has no entry; true means the object is ended,
// whether by this call or earlier.
bool ReplayManager::TryRecyle(const ReplayEventSingle& evt) {
    RW_PATCH_STATIC(ReplayManager, TryRecyle, evt);
    const auto* e = dynamic_cast<const ReplayEvent*>(&evt);
    const auto* index = e ? Param<std::uint16_t>(*e, 0) : nullptr;
    if (!index) {
        Trace("ReplayManager BadEvent=" + evt.ToString());
        return false;
    }
    auto& table = S().dic_objects;
    const auto it = table.find(*index);
    if (it == table.end()) return false;
    // Already ended or gone: returning here keeps an object from being pushed to the pool twice.
    if (it->second.recyle || !it->second.object) return true;
    ReplayObject* object = it->second.object.Get();
    Trace("ReplayRecyleObject=" + std::to_string(*index) + "," + std::to_string(object->GetIndex()));
    // The game object and the hash are read before CallDestroy, because the ReplayObject may no
    // longer be usable after it. The Ref is tested again before the push, as the game object may
    // have gone too.
    engine::Ref<engine::GameObject> go = object->GetGameObject();
    const std::int32_t hash = object->GetAssetHash();
    object->CallDestroy(true, true);
    if (go && PoolManager::Instance) PoolManager::Instance->PushHash(hash, go.Get());
    return true;
}
