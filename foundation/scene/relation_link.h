#pragma once
// Lists related scene objects by position. Several links on one object are told apart by their
// own `key`.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/scene/component_lookup.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace Rw::Relation {

class RelationLink : public engine::MonoBehaviour {
public:
    // Entry p, or null outside the array.
    engine::GameObject* GetRelationObject(std::int32_t p) const { return At(p); }
    // count entries from p on (null where outside the array); empty for a negative count.
    std::vector<engine::GameObject*> GetRelationObjects(std::int32_t p, std::int32_t count) const;
    const std::vector<engine::Ref<engine::GameObject>>& GetRelationObjects() const { return objects; }
    template <class T>
    T* GetRelationComponent(std::int32_t p) const {
        engine::GameObject* go = GetRelationObject(p);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // The component of the class named `type` on entry p, as a T (null when it is not one).
    template <class T>
    T* GetRelationComponent(std::string_view type, std::int32_t p) const {
        return dynamic_cast<T*>(Rw::Mono::FindComponentByName(GetRelationObject(p), type));
    }
    template <class T>
    std::vector<T*> GetRelationComponents(std::int32_t p, std::int32_t count) const {
        std::vector<T*> components;
        for (engine::GameObject* go : GetRelationObjects(p, count))
            components.push_back(go ? go->GetComponent<T>() : nullptr);
        return components;
    }
    RelationLink* GetRelationLink(std::int32_t p, std::string_view linkKey) const {
        return GetRelationLink(GetRelationObject(p), linkKey);
    }
    // go's first RelationLink whose key is linkKey; null for a null object.
    static RelationLink* GetRelationLink(engine::GameObject* go, std::string_view linkKey);

    std::string key = "default";
    std::vector<engine::Ref<engine::GameObject>> objects;

private:
    // Wide, so that p + i never overflows.
    engine::GameObject* At(std::int64_t p) const;
};

}  // namespace Rw::Relation
