#pragma once
// Readable class names for messages and default names: the class's own name without its
// namespaces ("HeroFSM", not "N3Foo7HeroFSME" or "Battle::HeroFSM").

#include <string>
#include <typeindex>
#include <typeinfo>

namespace Rw::Tool {

std::string ClassName(const std::type_info& type);
std::string ClassName(std::type_index type);

}  // namespace Rw::Tool
