// What the scripts see of the engine's objects: game objects they make (CS.engine.GameObject(name)),
// components they add and find by class name or class table, activation, destruction, and the
// transform with its parent and children.
#include <lua.hpp>

#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/types/component_types.h"
#include "script/engine_object_scripts.h"
#include "script/lua/lua_class.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace {

using engine::Component;
using engine::ComponentTypes;
using engine::GameObject;
using engine::Transform;

// The component class a script names: its registered name ("Image") or its class table
// (CS.engine.Image). A name nobody registered, or a table of a class that is no registered
// component, is an error naming it.
const ComponentTypes::Entry& ComponentClass(const lua::LuaRef& type) {
    if (type.Type() == LUA_TSTRING) return ComponentTypes::Resolve(type.As<std::string>());
    lua_State* L = type.State();
    lua::StackGuard guard(L);
    type.Push(L);
    const lua::ClassInfo* cls = lua::ClassOfTable(L, -1);
    if (!cls)
        throw lua::LuaException("a component class is a class name or a class table, not " +
                                lua::KindName(L, -1));
    const ComponentTypes::Entry* entry = ComponentTypes::FindType(cls->type);
    if (!entry) throw lua::LuaException("CS." + cls->name + " is not a component class known by name");
    return *entry;
}

Component* FirstOf(const GameObject& go, const ComponentTypes::Entry& entry) {
    for (int i = 0, n = go.ComponentCount(); i < n; ++i)
        if (Component* c = go.GetComponentAt(i); entry.Matches(c)) return c;
    return nullptr;
}

Component* AddComponentOf(GameObject& go, const lua::LuaRef& type) {
    const ComponentTypes::Entry& entry = ComponentClass(type);
    if (!entry.add) throw lua::LuaException("component class '" + entry.name + "' cannot be added by name");
    return entry.add(go);
}

}  // namespace

void EngineObjectScripts::BindScript(ScriptBinder& b) {
    b.Class<engine::Object>()
        .Property(
            "name", [](engine::Object& o) { return std::string(o.Name()); },
            [](engine::Object& o, std::string name) { o.SetName(std::move(name)); })
        .Method("GetInstanceID", &engine::Object::InstanceId)
        // Null and destroyed objects do nothing, as in the engine.
        .Static("Destroy", [](engine::Object* o) { engine::Object::Destroy(o); })
        .Static("Destroy", [](engine::Object* o, float delay) { engine::Object::Destroy(o, delay); });

    b.Class<GameObject>()
        .Base<engine::Object>()
        .Constructor([] { return GameObject::Create(); })
        .Constructor([](std::string name) { return GameObject::Create(std::move(name)); })
        .Static("Find", [](const std::string& nameOrPath) { return GameObject::Find(nameOrPath); })
        .Property("transform", &GameObject::GetTransform)
        .Property("activeSelf", &GameObject::ActiveSelf)
        .Property("activeInHierarchy", &GameObject::ActiveInHierarchy)
        .Method("SetActive", &GameObject::SetActive)
        .Property(
            "tag", [](GameObject& go) { return go.Tag(); },
            [](GameObject& go, std::string tag) { go.SetTag(std::move(tag)); })
        .Property("layer", &GameObject::Layer, &GameObject::SetLayer)
        .Method("CompareTag", [](GameObject& go, const std::string& tag) { return go.CompareTag(tag); })
        // The first component of the class (or a subclass) on the object; nil when it has none.
        .Method("GetComponent",
                [](GameObject& go, const lua::LuaRef& type) { return FirstOf(go, ComponentClass(type)); })
        .Method("AddComponent", &AddComponentOf);

    b.Class<Component>()
        .Base<engine::Object>()
        .Property("gameObject", [](Component& c) { return c.GetGameObject(); })
        .Property("transform", [](Component& c) { return c.GetGameObject()->GetTransform(); })
        .Method("GetComponent", [](Component& c, const lua::LuaRef& type) {
            return FirstOf(*c.GetGameObject(), ComponentClass(type));
        });

    b.Class<Transform>()
        .Base<Component>()
        // Setting the parent keeps the world pose, as the engine's parent property does.
        .Property("parent", &Transform::Parent,
                  [](Transform& t, Transform* parent) { t.SetParent(parent, true); })
        .Method("SetParent", [](Transform& t, Transform* parent) { t.SetParent(parent, true); })
        .Method("SetParent", &Transform::SetParent)
        .Property("childCount", &Transform::ChildCount)
        .Method("GetChild", &Transform::GetChild)
        .Method("Find", [](Transform& t, const std::string& path) { return t.Find(path); })
        .Property("root", &Transform::Root)
        .Property("position", &Transform::Position, &Transform::SetPosition)
        .Property("localPosition", &Transform::LocalPosition, &Transform::SetLocalPosition)
        .Property("localScale", &Transform::LocalScale, &Transform::SetLocalScale);
}
