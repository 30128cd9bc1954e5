#pragma once
// The registry of hosts (one FakeMono per scene object, by the object's instance id), attaching
// and destroying light behaviours by type, the generic component lookups that treat light
// behaviours and engine components alike, and the one battle frame time every behaviour reads
// (set at priority 10000 of Rw::Mono::UpdateManager). Static; main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "battle/units/fake_behaviour.h"
#include "battle/units/fake_mono.h"
#include "battle/units/fake_types.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

class ScriptBinder;

class FakeBehaviourManager {
public:
    FakeBehaviourManager() = delete;

    static void BindScript(ScriptBinder& b);

    // Registers the frame-time action with the running player (once per player); every attach
    // calls it.
    static void Init();
    // Forgets hosts, spare behaviours and the frame-time action (tests).
    static void Reset();

    // A registered light class: a spare one or a new one, attached; otherwise the engine
    // component class of that name added to the object (a std::bad_cast when it is not an
    // IFakeBehaviour, after it was added). Null for a null object or an unknown name.
    static IFakeBehaviour* AddComponent(engine::GameObject* go, std::string_view type);
    static IFakeBehaviour* AddComponent(engine::GameObject* go, const FakeTypes::Entry& type);
    // Attaches the behaviour to the object's host, making the host when the object has none.
    static void AddToMono(engine::GameObject* go, std::shared_ptr<FakeBehaviour> t);
    static FakeMono* GetMono(engine::GameObject* go);
    // A spare behaviour of the class, or null (the spare queues stay empty: Recycle keeps nothing).
    static std::shared_ptr<FakeBehaviour> GetCache(const FakeTypes::Entry& type);
    // Keeps nothing: destroyed behaviours are dropped.
    static void Recycle(FakeBehaviour* b);
    // A light behaviour: out of its host, its destroy entry, Recycle. An engine component:
    // destroyed by the engine. Anything else, or null: nothing.
    static void Destroy(IFakeBehaviour* obj);
    // The host's teardown: forgets the host and hands every behaviour to Recycle.
    static void Destroy(FakeMono* host, FakeMono::BehaviourList& list);
    // A registered light class (all derive from FakeBehaviour).
    static bool IsFakeType(std::string_view type);
    // The first hosted behaviour of exactly that class; null for a null object or component, an
    // object without host, an unknown class or no match.
    static FakeBehaviour* GetLuaComponent(std::string_view type, engine::Component* c);
    static FakeBehaviour* GetLuaComponent(std::string_view type, engine::GameObject* go);
    // Sets deltaTime and time from the engine's clocks (unscaled while mIsIgnoreTimeScale).
    static void OnUpdate();

    // --- generic lookups: T a light class or an engine component class
    template <class T>
    static T* AddComponent(engine::GameObject* go);
    template <class T>
    static T* GetComponent(engine::GameObject* go);
    template <class T>
    static T* GetComponent(engine::Component* c);
    template <class T>
    static std::vector<T*> GetComponents(engine::GameObject* go);
    // Light classes: behaviours of exactly T on the hosts of the object and its active descendants.
    template <class T>
    static std::vector<T*> GetComponentsInChild(engine::GameObject* go);
    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go);
    template <class T>
    static void RemoveComponents(engine::GameObject* go);

    // The host that is going away without its destroy call.
    static void Forget(FakeMono* host);

    static inline bool mIsIgnoreTimeScale = false;
    static inline float deltaTime = 0.0f;
    static inline float time = 0.0f;

private:
    template <class T>
    static constexpr bool kLight = std::is_base_of_v<FakeBehaviour, T>;
    template <class T>
    static bool Matches(FakeBehaviour& b) {
        return dynamic_cast<T*>(&b) != nullptr;
    }
};

template <class T>
T* FakeBehaviourManager::AddComponent(engine::GameObject* go) {
    RW_PATCH_STATIC_TEMPLATE(FakeBehaviourManager, AddComponent, (T), go);
    if (!go) return nullptr;
    if constexpr (kLight<T>) {
        std::shared_ptr<FakeBehaviour> made;
        if (const FakeTypes::Entry* entry = FakeTypes::Find(typeid(T))) made = GetCache(*entry);
        if (!made) made = std::make_shared<T>();
        T* t = static_cast<T*>(made.get());
        AddToMono(go, std::move(made));
        return t;
    } else {
        return go->AddComponent<T>();
    }
}

template <class T>
T* FakeBehaviourManager::GetComponent(engine::GameObject* go) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(FakeBehaviourManager, GetComponent, (T), 0, go);
    if (!go) return nullptr;
    if constexpr (kLight<T>) {
        FakeMono* host = GetMono(go);
        if (!host) return nullptr;
        return static_cast<T*>(host->Find(&Matches<T>));
    } else {
        return go->GetComponent<T>();
    }
}

template <class T>
T* FakeBehaviourManager::GetComponent(engine::Component* c) {
    RW_PATCH_STATIC_TEMPLATE_OVERLOAD(FakeBehaviourManager, GetComponent, (T), 1, c);
    if (!c) return nullptr;
    return GetComponent<T>(c->GetGameObject());
}

template <class T>
std::vector<T*> FakeBehaviourManager::GetComponents(engine::GameObject* go) {
    RW_PATCH_STATIC_TEMPLATE(FakeBehaviourManager, GetComponents, (T), go);
    if (!go) return {};
    if constexpr (kLight<T>) {
        FakeMono* host = GetMono(go);
        if (!host) return {};
        return host->ToArray<T>(&Matches<T>);
    } else {
        return go->GetComponents<T>();
    }
}

template <class T>
std::vector<T*> FakeBehaviourManager::GetComponentsInChild(engine::GameObject* go) {
    RW_PATCH_STATIC_TEMPLATE(FakeBehaviourManager, GetComponentsInChild, (T), go);
    if (!go) return {};
    if constexpr (kLight<T>) {
        std::vector<T*> out;
        for (FakeMono* host : go->GetComponentsInChildren<FakeMono>(false))
            for (const auto& owned : host->behaviours) {
                FakeBehaviour& b = *owned;
                if (typeid(b) == typeid(T)) out.push_back(static_cast<T*>(&b));
            }
        return out;
    } else {
        return go->GetComponentsInChildren<T>(false);
    }
}

template <class T>
T* FakeBehaviourManager::GetOrAddComponent(engine::GameObject* go) {
    RW_PATCH_STATIC_TEMPLATE(FakeBehaviourManager, GetOrAddComponent, (T), go);
    if (T* found = GetComponent<T>(go)) return found;
    return AddComponent<T>(go);
}

template <class T>
void FakeBehaviourManager::RemoveComponents(engine::GameObject* go) {
    RW_PATCH_STATIC_TEMPLATE(FakeBehaviourManager, RemoveComponents, (T), go);
    if (!go) return;
    if constexpr (kLight<T>) {
        if (FakeMono* host = GetMono(go)) host->RemoveAll(&Matches<T>);
    } else {
        for (T* c : go->GetComponents<T>())
            engine::Destroy(c);
    }
}
