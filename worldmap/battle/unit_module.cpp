/*
 * Owns a unit's modules by type and steps the registered ones in UpdateModules. GetModuleOf makes
 * a module on first request and initialises it again after a release, so a pooled unit reuses its
 * module objects until Dispose destroys them. The update registry holds plain pointers to these
 * objects, so an object has to outlive its registration.
 */
#include "worldmap/battle/unit_module.h"

#include <exception>

#include "util/p.h"
#include "worldmap/battle/unit_control.h"
#include "worldmap/battle/unit_render.h"

void UnitBaseModule::OnInit(UnitModule& unit) {
    RW_PATCH(UnitBaseModule, OnInit, unit);
    IsInit = true;
}

void UnitBaseModule::Dispose() {
    RW_PATCH(UnitBaseModule, Dispose);
}

void UnitBaseModule::Release() {
    RW_PATCH(UnitBaseModule, Release);
    // Makes the next GetModuleOf run OnInit again on the same object.
    IsInit = false;
}

void UnitControlModule::OnInit(UnitModule& unit) {
    RW_PATCH(UnitControlModule, OnInit, unit);
    UnitBaseModule::OnInit(unit);
    // Null when the unit is not a UnitControl, which is why modules test mUnit before using it.
    mUnit = dynamic_cast<UnitControl*>(&unit);
}

// IsInit is left as it is, since UnitModule::Dispose destroys the object right after this call.
void UnitControlModule::Dispose() {
    RW_PATCH(UnitControlModule, Dispose);
    mUnit = nullptr;
}

void UnitControlModule::Release() {
    RW_PATCH(UnitControlModule, Release);
    UnitBaseModule::Release();
    mUnit = nullptr;
}

void UnitControlModule::FrameUpdate(float dt) {
    RW_PATCH(UnitControlModule, FrameUpdate, dt);
}

void UnitModule::OnInit() {
    RW_PATCH(UnitModule, OnInit);
    _IsShowing = true;
}

void UnitModule::OnRelease() {
    RW_PATCH(UnitModule, OnRelease);
    _IsShowing = false;
    // A module whose release throws ends the pass; the registrations go all the same.
    try {
        for (auto& [type, module] : modules)
            module->Release();
    } catch (const std::exception& e) {
        P::LogError(std::string("UnitModule.OnRelease: ") + e.what());
    }
    // Modules may already have unregistered themselves in Release; this drops the remaining
    // registrations. The objects stay in modules for the unit's next use.
    if (mUpdateModules) mUpdateModules->Clear();
}

void UnitModule::Dispose() {
    RW_PATCH(UnitModule, Dispose);
    // All modules get their Dispose call before the first one is destroyed by the clear below.
    for (auto& [type, module] : modules)
        module->Dispose();
    modules.clear();
    m_removed.clear();
    // Lets GetModuleOf build the update registry anew if the unit is used again.
    m_hasModules = false;
    if (mUpdateModules) mUpdateModules->Clear();
    mUpdateModules.reset();
    _IsShowing = false;
}

UnitBaseModule* UnitModule::GetModuleOf(std::type_index type, ModuleFactory make) {
    RW_PATCH(UnitModule, GetModuleOf, type, make);
    if (!m_hasModules) {
        m_hasModules = true;
        if (!mUpdateModules)
            mUpdateModules = std::make_unique<IterDictionary<std::uintptr_t, UnitBaseModule*>>();
    }
    UnitBaseModule* found = nullptr;
    for (auto& [t, module] : modules)
        if (t == type) {
            found = module.get();
            break;
        }
    if (!found) {
        modules.emplace_back(type, make());
        // Points to the module object itself, not to the vector's slot, so it stays valid when the
        // vector grows.
        found = modules.back().second.get();
    }
    // Reached by a new module and by one released earlier; a module in use is not initialised
    // twice.
    if (!found->IsInit) found->OnInit(*this);
    return found;
}

void UnitModule::RemoveModuleOf(std::type_index type) {
    RW_PATCH(UnitModule, RemoveModuleOf, type);
    // The module object lives on while a registration still names it (until the pass drops it).
    for (auto it = modules.begin(); it != modules.end(); ++it)
        if (it->first == type) {
            m_removed.push_back(std::move(it->second));
            // The erase invalidates the iterator, so the loop must be left at once. One match is
            // enough, as GetModuleOf adds a type only when it is absent.
            modules.erase(it);
            return;
        }
}

void UnitModule::RegisterUpdateModule(UnitBaseModule* module) {
    RW_PATCH(UnitModule, RegisterUpdateModule, module);
    if (!module) return;
    if (!mUpdateModules) mUpdateModules = std::make_unique<IterDictionary<std::uintptr_t, UnitBaseModule*>>();
    // The address is the key, so removal and look-up need nothing but the pointer.
    mUpdateModules->Add(reinterpret_cast<std::uintptr_t>(module), module);
}

void UnitModule::UnregisterUpdateModule(UnitBaseModule* module) {
    RW_PATCH(UnitModule, UnregisterUpdateModule, module);
    if (!module || !mUpdateModules) return;
    mUpdateModules->Remove(reinterpret_cast<std::uintptr_t>(module));
}

bool UnitModule::IsRegisteredUpdate(const UnitBaseModule* module) const {
    RW_PATCH(UnitModule, IsRegisteredUpdate, module);
    if (!mUpdateModules) return false;
    UnitBaseModule* found = nullptr;
    return mUpdateModules->TryGetValue(reinterpret_cast<std::uintptr_t>(module), found);
}

void UnitModule::UpdateModules(float dt) {
    RW_PATCH(UnitModule, UpdateModules, dt);
    if (!mUpdateModules || mUpdateModules->Count() == 0) return;
    // Modules change their registration from inside this pass: MoveControlModlue registers on each
    // new leg and unregisters once its walk is over. A module that is neither a control nor a
    // render module is passed over.
    mUpdateModules->Foreach([dt](std::uintptr_t, UnitBaseModule* module) {
        if (UnitControlModule* control = module->AsControlModule())
            control->FrameUpdate(dt);
        else if (UnitRenderModule* render = module->AsRenderModule())
            render->FrameUpdate(dt);
    });
}
