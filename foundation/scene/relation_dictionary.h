#pragma once
// Names related scene objects by text keys. Several dictionaries on one object are told apart by
// their own `key`.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

namespace Rw::Relation {

class RelationDictionary : public engine::MonoBehaviour {
public:
    struct Pair {
        std::string key;
        engine::Ref<engine::GameObject> obj;
    };

    // The first pair keyed p decides, even when its object is empty (null). With no such pair:
    // the descendant at the relative path p, else the first direct child named p, else null.
    engine::GameObject* GetRelationObject(std::string_view p) const;
    // The objects of every pair keyed p, in order (no tree search; entries may be null).
    std::vector<engine::GameObject*> GetRelationObjects(std::string_view p) const;
    template <class T>
    T* GetRelationComponent(std::string_view p) const {
        engine::GameObject* go = GetRelationObject(p);
        return go ? go->GetComponent<T>() : nullptr;
    }
    template <class T>
    std::vector<T*> GetRelationComponents(std::string_view p) const {
        std::vector<T*> components;
        for (engine::GameObject* go : GetRelationObjects(p))
            components.push_back(go ? go->GetComponent<T>() : nullptr);
        return components;
    }
    RelationDictionary* GetRelationDictionary(std::string_view k, std::string_view dictionaryKey) const {
        return GetRelationDictionary(GetRelationObject(k), dictionaryKey);
    }
    // go's first RelationDictionary whose key is dictionaryKey; null for a null object.
    static RelationDictionary* GetRelationDictionary(engine::GameObject* go, std::string_view dictionaryKey);
    std::vector<RelationDictionary*> GetRelationDictionarys(std::string_view k,
                                                            std::string_view dictionaryKey) const;

    std::string key = "default";
    std::vector<Pair> objects;
};

}  // namespace Rw::Relation
