// The module base and the registry of module types.

#include "modes/action/act_base_module.h"

#include <map>
#include <set>
#include <utility>

#include "foundation/patch/patch_hook.h"
#include "util/p.h"

namespace {

struct ActModuleTable {
    std::map<std::string, ActModuleRegistry::Factory> factories;
    std::set<std::string> reported;
};

// The table is built on first use, so modules may register during static initialisation whatever
// the order of the source files.
ActModuleTable& ActModules() {
    static ActModuleTable table;
    return table;
}

}  // namespace

void ActBaseModule::OnInit(ActEntity* owner) {
    RW_PATCH(ActBaseModule, OnInit, owner);
    IsInit = true;
    entity = owner;
}

// TryShow and TryHide go straight to Show and Hide here; a subclass can override them to add a
// condition.
void ActBaseModule::TryShow() {
    RW_PATCH(ActBaseModule, TryShow);
    Show();
}

void ActBaseModule::Show() {
    RW_PATCH(ActBaseModule, Show);
    IsShowing = true;
}

void ActBaseModule::TryHide() {
    RW_PATCH(ActBaseModule, TryHide);
    Hide();
}

void ActBaseModule::Hide() {
    RW_PATCH(ActBaseModule, Hide);
    IsShowing = false;
}

void ActBaseModule::SetActive(bool active) {
    RW_PATCH(ActBaseModule, SetActive, active);
}

// Only the init flag is cleared; entity and IsShowing keep their values.
void ActBaseModule::Dispose() {
    RW_PATCH(ActBaseModule, Dispose);
    IsInit = false;
}

void ActModuleRegistry::Register(std::string name, Factory factory) {
    // Done before the name is moved from. Forgetting the earlier warning means that a name
    // registered and later removed is logged again on its next failed Make.
    ActModules().reported.erase(name);
    ActModules().factories[std::move(name)] = std::move(factory);
}

void ActModuleRegistry::Unregister(const std::string& name) {
    ActModules().factories.erase(name);
}

bool ActModuleRegistry::Has(const std::string& name) {
    return ActModules().factories.count(name) > 0;
}

std::unique_ptr<ActBaseModule> ActModuleRegistry::Make(const std::string& name) {
    ActModuleTable& t = ActModules();
    const auto it = t.factories.find(name);
    // An empty factory is treated like a missing one, since calling an empty std::function would
    // throw.
    if (it == t.factories.end() || !it->second) {
        if (t.reported.insert(name).second) P::LogWarning("action module not available: " + name);
        return nullptr;
    }
    return it->second();
}

std::vector<std::string> ActModuleRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : ActModules().factories)
        names.push_back(name);
    return names;
}
