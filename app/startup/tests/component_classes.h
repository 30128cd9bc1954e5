#pragma once
// The component classes of the sources, as tools/component_classes.py lists them while building
// (every class derived from engine::Component, where it is declared, and whether it is marked as
// no scene component).

#include <vector>

namespace engine::test {

struct ComponentClass {
    const char* name;       // the class name alone: the name scenes, templates and scripts give
    const char* qualified;  // with its namespaces
    const char* file;       // where it is declared, from the checkout's root
    int line;
    bool marked;  // "not a scene component": deliberately made by code only
};

const std::vector<ComponentClass>& ComponentClasses();

}  // namespace engine::test
