#pragma once
// The module container every map unit is: a unit keeps at most one module per module class,
// made on first request and kept through pooling (re-initialised for each new use of the unit),
// and the modules that asked for it take part in the unit's per-frame step. Control-side modules
// (movement, attack, buffs, food) derive from UnitControlModule and know their control.

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "assets/pooled_class_object.h"
#include "foundation/patch/patch_hook.h"
#include "util/iter_dictionary.h"

class UnitModule;
class UnitControl;
class UnitControlModule;
class UnitRenderModule;

class UnitBaseModule {
public:
    virtual ~UnitBaseModule() = default;
    virtual void OnInit(UnitModule& unit);
    virtual void Dispose();
    virtual void Release();
    // The module as a control-side one, or null (a virtual call instead of a cast each frame).
    virtual UnitControlModule* AsControlModule() { return nullptr; }
    // The module as a render-side one, or null.
    virtual UnitRenderModule* AsRenderModule() { return nullptr; }

    bool IsUpdate = false;
    bool IsInit = false;
};

class UnitControlModule : public UnitBaseModule {
public:
    void OnInit(UnitModule& unit) override;
    void Dispose() override;
    void Release() override;
    virtual void FrameUpdate(float dt);
    UnitControlModule* AsControlModule() override { return this; }

    UnitControl* mUnit = nullptr;
    bool IsRunAction = false;
};

// What a unit offers its users: its module of a class, made on first request.
class IUnitModule {
public:
    virtual ~IUnitModule() = default;
    using ModuleFactory = std::unique_ptr<UnitBaseModule> (*)();
    // The module stored under the class, made with `make` when absent, initialised for this use.
    virtual UnitBaseModule* GetModuleOf(std::type_index type, ModuleFactory make) = 0;

    template <class T>
    T* GetModule() {
        static_assert(std::is_base_of_v<UnitBaseModule, T>, "modules derive from UnitBaseModule");
        RW_PATCH_TEMPLATE(IUnitModule, GetModule, (T));
        return static_cast<T*>(
            GetModuleOf(typeid(T), [] { return std::unique_ptr<UnitBaseModule>(new T()); }));
    }
};

class UnitModule : public Pool::PooledClassObject, public IUnitModule {
public:
    UnitModule() = default;

    bool IsShowing() const { return _IsShowing; }

    void OnRelease() override;
    void OnInit() override;
    void Dispose() override;
    UnitBaseModule* GetModuleOf(std::type_index type, ModuleFactory make) override;

    template <class T>
    void RemoveModule() {
        RW_PATCH_TEMPLATE(UnitModule, RemoveModule, (T));
        RemoveModuleOf(typeid(T));
    }
    template <class T>
    void RegisterUpdate(T* module) {
        RW_PATCH_TEMPLATE(UnitModule, RegisterUpdate, (T), module);
        RegisterUpdateModule(module);
    }
    template <class T>
    void UnregisterUpdate(T* module) {
        RW_PATCH_TEMPLATE(UnitModule, UnregisterUpdate, (T), module);
        UnregisterUpdateModule(module);
    }

    void RemoveModuleOf(std::type_index type);
    void RegisterUpdateModule(UnitBaseModule* module);
    void UnregisterUpdateModule(UnitBaseModule* module);
    bool HasModules() const { return m_hasModules; }
    std::size_t ModuleCount() const { return modules.size(); }
    std::size_t UpdateModuleCount() const {
        return mUpdateModules ? static_cast<std::size_t>(mUpdateModules->Count()) : 0;
    }
    bool IsRegisteredUpdate(const UnitBaseModule* module) const;

protected:
    // FrameUpdate(dt) of every registered control or render module; the registrations may change
    // meanwhile.
    void UpdateModules(float dt);

    bool _IsShowing = true;

private:
    // Modules in the order they were made (a unit has a handful: a scan beats a hash).
    std::vector<std::pair<std::type_index, std::unique_ptr<UnitBaseModule>>> modules;
    bool m_hasModules = false;
    // Removed modules: a registration may still name one, so it lives as long as the unit.
    std::vector<std::unique_ptr<UnitBaseModule>> m_removed;
    // Keyed by the module object's identity.
    std::unique_ptr<IterDictionary<std::uintptr_t, UnitBaseModule*>> mUpdateModules;
};
