#pragma once
// Makes sure a named holder object with a given component exists, below a parent or at the root.

#include <string>
#include <string_view>
#include <type_traits>

#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

class VexaTool {
public:
    VexaTool() = delete;

    // The T on the object named `name`: an active object of that name anywhere when `perentTs`
    // does not exist, else the child (or "a/b" path) of that name below it. When there is none, a
    // new object of that name is made below `perentTs` (a root object without it) at local
    // position zero, scale one and no rotation. A T is added when the object has none.
    template <class T>
    static T* GetComponent(engine::Ref<engine::Transform> perentTs, std::string_view name);
};

template <class T>
T* VexaTool::GetComponent(engine::Ref<engine::Transform> perentTs, std::string_view name) {
    RW_PATCH_STATIC_TEMPLATE(VexaTool, GetComponent, (T), perentTs, name);
    engine::Transform* parent = perentTs.Get();
    engine::Transform* node = nullptr;
    if (!parent) {
        if (engine::GameObject* found = engine::GameObject::Find(name)) node = found->GetTransform();
    } else {
        node = parent->Find(name);
    }
    if (!node) {
        node = engine::GameObject::Create(std::string(name))->GetTransform();
        node->SetParent(parent, true);
        node->SetLocalPosition(engine::Vector3::Zero());
        node->SetLocalScale(engine::Vector3::One());
        node->SetLocalEulerAngles(engine::Vector3::Zero());
    }
    if constexpr (std::is_same_v<T, engine::Transform>) {
        return node;
    } else {
        if (T* existing = node->GetComponent<T>()) return existing;
        return node->GetGameObject()->AddComponent<T>();
    }
}
