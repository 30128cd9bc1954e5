/*
 * Finds a component on an object from a class name given as text. Components are tried in index
 * order, each by its C++ type name first and then by its registered name. The first one that
 * answers wins, even if a later one would match more exactly.
 */
#include "foundation/scene/component_lookup.h"

#include <string>
#include <typeinfo>

#include "foundation/serialize/type_registry.h"

namespace Rw::Mono {

namespace {

// "Ns::Inner::Name<Args>" -> "Name<Args>": the part after the last "::" outside template arguments.
std::string_view LastPart(std::string_view name, std::string_view separator) {
    // Stopping at '<' keeps a "::" inside the template arguments from being taken as the last one:
    // "A::Box<B::C>" gives "Box<B::C>".
    std::size_t end = name.find('<');
    if (end == std::string_view::npos) end = name.size();
    const std::size_t at = name.substr(0, end).rfind(separator);
    return at == std::string_view::npos ? name : name.substr(at + separator.size());
}

// "Ns::Name" -> "Ns.Name".
std::string Dotted(std::string_view cpp) {
    std::string dotted;
    dotted.reserve(cpp.size());
    for (std::size_t i = 0; i < cpp.size(); ++i) {
        // Only a pair of colons becomes a dot; a single one is copied as it is.
        if (cpp[i] == ':' && i + 1 < cpp.size() && cpp[i + 1] == ':') {
            dotted += '.';
            ++i;
        } else {
            dotted += cpp[i];
        }
    }
    return dotted;
}

bool Answers(const engine::Component& component, std::string_view className) {
    const std::string_view cpp = component.TypeName();
    if (cpp == className || LastPart(cpp, "::") == className) return true;
    // Builds a new string, so it comes after the comparisons that need none.
    if (Dotted(cpp) == className) return true;
    const Rw::Reflection::TypeInfo* registered =
        Rw::Reflection::TypeRegistry::Instance().FindByCpp(typeid(component));
    return registered &&
           (registered->fullName == className || LastPart(registered->fullName, ".") == className);
}

}  // namespace

engine::Component* FindComponentByName(const engine::GameObject* go, std::string_view className) {
    if (!go || className.empty()) return nullptr;
    for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
        engine::Component* component = go->GetComponentAt(i);
        if (component && Answers(*component, className)) return component;
    }
    return nullptr;
}

}  // namespace Rw::Mono
