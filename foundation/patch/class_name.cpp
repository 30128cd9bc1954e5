#include "foundation/patch/class_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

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

}  // namespace

std::string ClassName(const std::type_info& type) {
    return WithoutScope(Demangle(type.name()));
}

std::string ClassName(std::type_index type) {
    return WithoutScope(Demangle(type.name()));
}

}  // namespace Rw::Tool
