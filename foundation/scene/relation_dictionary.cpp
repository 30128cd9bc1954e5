/*
 * Resolves text keys to objects, the explicit pairs taking precedence over the scene tree, and
 * picks one of several dictionaries on an object by its own key. The plural lookups read the pairs
 * only.
 */
#include "foundation/scene/relation_dictionary.h"

#include "platform/core/transform.h"

namespace Rw::Relation {

engine::GameObject* RelationDictionary::GetRelationObject(std::string_view p) const {
    for (const Pair& pair : objects)
        if (pair.key == p) return pair.obj.Get();
    const engine::Transform* self = GetTransform();
    if (const engine::Transform* found = self->Find(p)) return found->GetGameObject();
    // Compares p with the whole name of each direct child, so here it is not read as a path.
    for (int i = 0, n = self->ChildCount(); i < n; ++i) {
        engine::GameObject* child = self->GetChild(i)->GetGameObject();
        if (child->Name() == p) return child;
    }
    return nullptr;
}

std::vector<engine::GameObject*> RelationDictionary::GetRelationObjects(std::string_view p) const {
    std::vector<engine::GameObject*> found;
    for (const Pair& pair : objects)
        if (pair.key == p) found.push_back(pair.obj.Get());
    return found;
}

RelationDictionary* RelationDictionary::GetRelationDictionary(engine::GameObject* go,
                                                              std::string_view dictionaryKey) {
    if (!go) return nullptr;
    for (RelationDictionary* dictionary : go->GetComponents<RelationDictionary>())
        if (dictionary->key == dictionaryKey) return dictionary;
    return nullptr;
}

std::vector<RelationDictionary*> RelationDictionary::GetRelationDictionarys(
    std::string_view k, std::string_view dictionaryKey) const {
    std::vector<RelationDictionary*> found;
    // An object that is null or has no matching dictionary adds null, so result i still belongs to
    // the i-th pair keyed k.
    for (engine::GameObject* go : GetRelationObjects(k))
        found.push_back(GetRelationDictionary(go, dictionaryKey));
    return found;
}

}  // namespace Rw::Relation
