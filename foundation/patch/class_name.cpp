#include "foundation/patch/class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace Rw::Tool {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                 std::free);
    return status == 0 && plain ? std::string(plain.get()) : std::string(mangled);
}

// Drops the namespaces and enclosing classes: the part after the last "::" outside template brackets.
std::string WithoutScope(const std::string& name) {
    std::size_t start = 0;
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}

// A type's name is the same for the whole run, and demangling costs a thousand instructions or
// more (every state of every unit's machine asks for its own at its set-up): each thread keeps the
// names it worked out, by type. Thread-local, so it needs no lock.
const std::string& KeptName(std::type_index type) {
    thread_local std::unordered_map<std::type_index, std::string> names;
    auto it = names.find(type);
    if (it == names.end()) it = names.emplace(type, WithoutScope(Demangle(type.name()))).first;
    return it->second;
}

}  // namespace

std::string ClassName(const std::type_info& type) {
    return KeptName(std::type_index(type));
}

std::string ClassName(std::type_index type) {
    return KeptName(type);
}

}  // namespace Rw::Tool
