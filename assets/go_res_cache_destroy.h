#pragma once
// Placed on every instance the model pool makes from a template: ties the instance to its
// template record, which keeps the set of holders of its live instances.

#include <memory>

#include "platform/core/mono_behaviour.h"

class ReLoadGameObject;

class GoResCacheDestroy : public engine::MonoBehaviour {
public:
    GoResCacheDestroy() = default;
    // A copied instance is tied to nothing until the pool adds it.
    GoResCacheDestroy(const GoResCacheDestroy& other) : engine::MonoBehaviour(other) {}
    ~GoResCacheDestroy() override;

    // Stores the record and joins its set (an earlier record is simply replaced).
    void AddCache(const std::shared_ptr<ReLoadGameObject>& record);
    // Leaves the stored record's set and forgets it (the argument is not consulted).
    void RemoveCache(const std::shared_ptr<ReLoadGameObject>& record);
    void OnDestroy() override;

    std::shared_ptr<ReLoadGameObject> reLoadGameObject;
};
