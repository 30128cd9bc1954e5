#pragma once
// The parents of count-down objects: each makes them from one template ("TimeDownWindow") on
// demand and keeps them by an integer key (the owner's index or the wall building's id).
// TimeDownNodeMgr serves the city, WallBuildTimeDownNode the wall buildings; each keeps the first
// live one as its Instance.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

class ScriptBinder;
namespace engine {
class Transform;
}

// Not a scene component: the base of the count-down parents.
class TimeDownNodeBase : public engine::MonoBehaviour {
public:
    TimeDownNodeBase() { dic.reserve(4); }
    TimeDownNodeBase(const TimeDownNodeBase& other) : engine::MonoBehaviour(other), prefab(other.prefab) {
        dic.reserve(4);
    }

    // The object of k, moved under the parent keeping its local placement; made from the
    // template when there is none (null, logged, without a template).
    engine::GameObject* Item(std::int32_t k);
    // Removes the object of k and destroys it; nothing when there is none.
    void DestroyPrefab(std::int32_t k);
    // The asset path of the template, computed once.
    const std::string& path();

    // The template, set in the scene ("prefab").
    engine::Ref<engine::GameObject> prefab;
    std::unordered_map<std::int32_t, engine::Ref<engine::GameObject>> dic;

protected:
    // Where the objects live.
    virtual engine::Transform* ItemParent();

private:
    engine::GameObject* CreateItem(std::int32_t k);

    std::string _path;
};

class TimeDownNodeMgr : public TimeDownNodeBase {
public:
    TimeDownNodeMgr() = default;
    TimeDownNodeMgr(const TimeDownNodeMgr& other) = default;

    static void BindScript(ScriptBinder& b);
    static TimeDownNodeMgr* Instance() { return s_instance.Get(); }
    void Awake() override;

private:
    static inline engine::Ref<TimeDownNodeMgr> s_instance;
};

class WallBuildTimeDownNode : public TimeDownNodeBase {
public:
    WallBuildTimeDownNode() = default;
    WallBuildTimeDownNode(const WallBuildTimeDownNode& other) = default;

    static void BindScript(ScriptBinder& b);
    // The first live node; never cleared (reads null once it is gone).
    static WallBuildTimeDownNode* Instance() { return s_instance.Get(); }
    void Awake() override;
    // The parent of the count-downs; the node's own transform while none is set.
    engine::Transform* ParentNode();
    void SetParentNode(engine::Transform* parent) { _ParentNode = parent; }

protected:
    engine::Transform* ItemParent() override { return ParentNode(); }

private:
    engine::Ref<engine::Transform> _ParentNode;
    static inline engine::Ref<WallBuildTimeDownNode> s_instance;
};
