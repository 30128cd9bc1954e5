#pragma once
// Components found by the name of their class, for names that come from data. A class answers to
// its name without namespaces ("RelationLink"), to its full name with "." or "::" between the
// parts ("Rw.Relation.RelationLink"), and, when it is described to the type registry, to the
// registered full name and its last part.

#include <string_view>

#include "platform/core/game_object.h"

namespace Rw::Mono {

// The first component of go (in component order) whose class answers to className; null for a
// null object, an empty name or no match.
engine::Component* FindComponentByName(const engine::GameObject* go, std::string_view className);

}  // namespace Rw::Mono
