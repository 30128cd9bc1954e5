/*
 * Attaches light behaviours to scene objects through one host per object, finds them again by type
 * name, and publishes the shared battle frame time. Attaching goes from a type name through the
 * registry to a behaviour, then to AddToMono, which finds or creates the host and hands over
 * ownership. The host map, the spare queues and the player last registered with share one static
 * State. Forget and Reset take hosts out of that map again.
 */
#include "battle/units/fake_behaviour_manager.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "foundation/mono/rw_single_mono.h"
#include "foundation/mono/update_manager.h"
#include "platform/base/no_destructor.h"
#include "platform/core/player.h"
#include "platform/core/time.h"
#include "platform/types/component_types.h"
#include "util/p.h"

namespace {

struct State {
    std::unordered_map<std::type_index, std::deque<std::shared_ptr<FakeBehaviour>>> cache_queue;
    std::unordered_map<std::int32_t, engine::Ref<FakeMono>> dic;
    // Only compared in this file and not dereferenced, so it may outlive the player it points to.
    const engine::Player* registeredWith = nullptr;
};

// Never torn down: hosts destroyed late at exit still forget themselves here.
State& S() {
    static NoDestructor<State> state;
    return state.get();
}

// One Action object serves both Regist and Unregist, so Reset hands back exactly what Init
// registered.
const Rw::Mono::UpdateManager::Action& FrameTimeAction() {
    static const Rw::Mono::UpdateManager::Action action(&FakeBehaviourManager::OnUpdate);
    return action;
}

}  // namespace

// Without a current player nothing is recorded, so the next attach tries again.
void FakeBehaviourManager::Init() {
    State& s = S();
    const engine::Player* player = engine::Player::Current();
    // A player made later at the same address has no hidden component yet: register again.
    if (!player || (s.registeredWith == player && RwSingleMono::GetInstance())) return;
    s.registeredWith = player;
    Rw::Mono::UpdateManager::Regist(FrameTimeAction(), 10000);
}

void FakeBehaviourManager::Reset() {
    State& s = S();
    Rw::Mono::UpdateManager::Unregist(FrameTimeAction());
    s.registeredWith = nullptr;
    s.cache_queue.clear();
    s.dic.clear();
    mIsIgnoreTimeScale = false;
    deltaTime = 0.0f;
    time = 0.0f;
}

// The light registry is asked first, so a name known to both registries resolves to the light
// class.
IFakeBehaviour* FakeBehaviourManager::AddComponent(engine::GameObject* go, std::string_view type) {
    RW_PATCH_STATIC_OVERLOAD(FakeBehaviourManager, AddComponent, 0, go, type);
    if (!go) return nullptr;
    if (const FakeTypes::Entry* entry = FakeTypes::Find(type)) return AddComponent(go, *entry);
    const engine::ComponentTypes::Entry* component = engine::ComponentTypes::Find(type);
    if (!component || !component->add) return nullptr;
    engine::Component* added = component->add(*go);
    if (!added) return nullptr;
    auto* fake = dynamic_cast<IFakeBehaviour*>(added);
    if (!fake) throw std::bad_cast();
    return fake;
}

IFakeBehaviour* FakeBehaviourManager::AddComponent(engine::GameObject* go, const FakeTypes::Entry& type) {
    RW_PATCH_STATIC_OVERLOAD(FakeBehaviourManager, AddComponent, 1, go, type);
    if (!go) return nullptr;
    std::shared_ptr<FakeBehaviour> made = GetCache(type);
    if (!made && type.make) made = type.make();
    if (!made) return nullptr;
    // Taken before the move, which leaves made empty. The caller gets a plain pointer without
    // ownership.
    FakeBehaviour* t = made.get();
    AddToMono(go, std::move(made));
    return t;
}

void FakeBehaviourManager::AddToMono(engine::GameObject* go, std::shared_ptr<FakeBehaviour> t) {
    RW_PATCH_STATIC(FakeBehaviourManager, AddToMono, go, t);
    if (!t || !go) return;
    Init();
    FakeMono* host = GetMono(go);
    if (!host) {
        // An object copied with its host (Instantiate) brings an unregistered, empty one.
        host = go->GetComponent<FakeMono>();
        if (!host) host = go->AddComponent<FakeMono>();
        host->BindTransform(go->GetTransform());
        // Entered before Add, so code that runs during the attach can already reach the host
        // through GetMono. The assignment also replaces an entry of the same id whose host is
        // gone.
        S().dic[go->InstanceId()] = host;
    }
    host->Add(std::move(t));
}

FakeMono* FakeBehaviourManager::GetMono(engine::GameObject* go) {
    RW_PATCH_STATIC(FakeBehaviourManager, GetMono, go);
    if (!go) return nullptr;
    auto& dic = S().dic;
    auto it = dic.find(go->InstanceId());
    if (it == dic.end()) return nullptr;
    return it->second.Get();
}

std::shared_ptr<FakeBehaviour> FakeBehaviourManager::GetCache(const FakeTypes::Entry& type) {
    RW_PATCH_STATIC(FakeBehaviourManager, GetCache, type);
    auto& queues = S().cache_queue;
    auto it = queues.find(std::type_index(*type.type));
    if (it == queues.end() || it->second.empty()) return nullptr;
    // The size is logged before the pop: with three spares it prints 3 and leaves 2. The oldest
    // one is handed out first.
    P::LogErrorFormat("FakeBehaviour Dequeue={0},{1}", type.name,
                      static_cast<std::int32_t>(it->second.size()));
    std::shared_ptr<FakeBehaviour> b = std::move(it->second.front());
    it->second.pop_front();
    return b;
}

void FakeBehaviourManager::Recycle(FakeBehaviour* b) {
    RW_PATCH_STATIC(FakeBehaviourManager, Recycle, b);
}

void FakeBehaviourManager::Destroy(IFakeBehaviour* obj) {
    RW_PATCH_STATIC_OVERLOAD(FakeBehaviourManager, Destroy, 0, obj);
    if (!obj) return;
    if (auto* b = dynamic_cast<FakeBehaviour*>(obj)) {
        // Keeps it alive through its destroy entry, whoever else lets go of it meanwhile.
        std::shared_ptr<FakeBehaviour> keep = b->weak_from_this().lock();
        // Removal comes before the destroy entry. It may drop the host's share of the ownership,
        // and b is still used on the next two lines.
        if (FakeMono* host = GetMono(b->GameObject())) host->Remove(b);
        b->OnDestroyByMono();
        Recycle(b);
        return;
    }
    if (auto* c = dynamic_cast<engine::Component*>(obj)) engine::Destroy(c);
}

// Does not call the destroy entries of the behaviours itself, and leaves the list as it is.
void FakeBehaviourManager::Destroy(FakeMono* host, FakeMono::BehaviourList& list) {
    RW_PATCH_STATIC_OVERLOAD(FakeBehaviourManager, Destroy, 1, host, list);
    Forget(host);
    for (const auto& b : list)
        Recycle(b.get());
}

void FakeBehaviourManager::Forget(FakeMono* host) {
    if (!host) return;
    auto& dic = S().dic;
    if (engine::GameObject* go = host->GetGameObject()) {
        auto it = dic.find(go->InstanceId());
        // Erases only an entry that names this host or a dead one, so a different live host
        // registered under the same id survives.
        if (it != dic.end() && (it->second.Get() == host || !it->second)) dic.erase(it);
        return;
    }
    // With no object there is no id to look up, so the whole map is scanned, and dead entries of
    // other objects go too.
    std::erase_if(dic, [host](const auto& entry) { return entry.second.Get() == host || !entry.second; });
}

bool FakeBehaviourManager::IsFakeType(std::string_view type) {
    RW_PATCH_STATIC(FakeBehaviourManager, IsFakeType, type);
    return FakeTypes::Find(type) != nullptr;
}

FakeBehaviour* FakeBehaviourManager::GetLuaComponent(std::string_view type, engine::Component* c) {
    RW_PATCH_STATIC_OVERLOAD(FakeBehaviourManager, GetLuaComponent, 0, type, c);
    if (!c) return nullptr;
    return GetLuaComponent(type, c->GetGameObject());
}

FakeBehaviour* FakeBehaviourManager::GetLuaComponent(std::string_view type, engine::GameObject* go) {
    RW_PATCH_STATIC_OVERLOAD(FakeBehaviourManager, GetLuaComponent, 1, type, go);
    if (!go) return nullptr;
    FakeMono* host = GetMono(go);
    const FakeTypes::Entry* entry = FakeTypes::Find(type);
    if (!host || !entry) return nullptr;
    // Matches the exact class, so a derived behaviour is passed over, whereas the GetComponent
    // template accepts derived classes as well.
    return host->Find([entry](FakeBehaviour& b) { return entry->IsExactly(b); });
}

// Both values come from the same clock in one call, so they stay consistent. The flag tested is
// the manager's own static, not the behaviour field of the same name.
void FakeBehaviourManager::OnUpdate() {
    RW_PATCH_STATIC(FakeBehaviourManager, OnUpdate);
    if (mIsIgnoreTimeScale) {
        deltaTime = engine::Time::UnscaledDeltaTime();
        time = engine::Time::UnscaledTime();
    } else {
        deltaTime = engine::Time::DeltaTime();
        time = engine::Time::GetTime();
    }
}
