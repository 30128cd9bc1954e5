#pragma once
// Drives a plain view object with the life of the hook's scene object: from the hook's first
// frame on, its enabling, disabling, destruction and every frame reach the view.

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace Rw::Relation {

class RelationBase {
public:
    static constexpr const char* Tag_Relation = "Relation";

    virtual ~RelationBase() = default;

    virtual void OnUpdate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    engine::Ref<engine::GameObject> gameobject;
};

class RelationHook : public engine::MonoBehaviour {
public:
    RelationHook() = default;
    // A copy drives no view: the view belongs to whoever added it to the original.
    RelationHook(const RelationHook& other) : engine::MonoBehaviour(other) {}

    // Sets the view and tells it at once whether the hook's object is active (OnEnable) or not
    // (OnDisable).
    void AddHook(std::shared_ptr<RelationBase> hookView);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    std::shared_ptr<RelationBase> view;
};

}  // namespace Rw::Relation
