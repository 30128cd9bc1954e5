#pragma once
// The state module of every action entity: at most one current main state and any number of
// attached states beside it, each an object made on its first request and kept for the entity's
// life; the break table decides whether a main state may replace the current one.

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "modes/action/act_base_module.h"
#include "modes/action/entity_state.h"

class ActStateModule : public ActBaseModule, public IActStateModule {
public:
    using Factory = std::function<std::unique_ptr<EntityState>(ActEntity*)>;
    static constexpr std::string_view kModuleName = IActStateModule::kModuleName;
    static constexpr const char* kNoClass = "EntityStateManager.Registers 字典中没有定义类型：{0} 的状态机";

    ActStateModule();
    ~ActStateModule() override;
    std::string_view ModuleName() const override { return kModuleName; }

    static const std::map<eEntityState, Factory>& Registers();

    bool EnterState(eEntityState state, const EntityStateParam& param, const Target& target);
    bool LeaveState(eEntityState state, bool isBreak) override;
    bool CanBeBreak(eEntityState state) const;
    eEntityState CurState() const;
    eEntityState GetCurrActState() const { return CurState(); }
    EntityState* GetCurrState() const { return m_currState; }
    eStateType GetCurStateType() const;
    bool IsEnterState(eEntityState state) const override;
    EntityState* GetState(eEntityState state) const;
    template <class T>
    T* GetState(eEntityState state) const {
        EntityState* s = GetState(state);
        if (!s) return nullptr;
        T* t = dynamic_cast<T*>(s);
        if (!t) throw std::bad_cast();
        return t;
    }
    void RegisterState(std::unique_ptr<EntityState> state);
    void Hide() override;
    void Dispose() override;
    // Hide is leaving the states (the entity is on its way back to its pool).
    bool IsHiding() const { return m_hiding; }

    // The entity's contract.
    void EnterState(eEntityState state, float tickTime) override;
    eEntityState CurStateType() const override { return CurState(); }

    static std::string_view StateName(eEntityState state);

    EntityState* m_currState = nullptr;
    eStateType m_stateType = eStateType::None;
    std::map<eEntityState, std::unique_ptr<EntityState>> m_stateDict;
    std::vector<EntityState*> attachStates;

    // States entered since the process started (a figure of the demo run).
    static inline std::int64_t EnteredCount = 0;

private:
    bool m_hiding = false;
};
