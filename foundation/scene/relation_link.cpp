/*
 * Does the range check in one place, At, so that single and ranged lookups both give null outside
 * the list.
 */
#include "foundation/scene/relation_link.h"

namespace Rw::Relation {

engine::GameObject* RelationLink::At(std::int64_t p) const {
    if (p < 0 || p >= static_cast<std::int64_t>(objects.size())) return nullptr;
    return objects[static_cast<std::size_t>(p)].Get();
}

std::vector<engine::GameObject*> RelationLink::GetRelationObjects(std::int32_t p, std::int32_t count) const {
    std::vector<engine::GameObject*> found;
    if (count <= 0) return found;
    // With two objects, p = -1 and count = 4 give null, object 0, object 1, null.
    for (std::int64_t i = 0; i < count; ++i)
        found.push_back(At(static_cast<std::int64_t>(p) + i));
    return found;
}

RelationLink* RelationLink::GetRelationLink(engine::GameObject* go, std::string_view linkKey) {
    if (!go) return nullptr;
    for (RelationLink* link : go->GetComponents<RelationLink>())
        if (link->key == linkKey) return link;
    return nullptr;
}

}  // namespace Rw::Relation
