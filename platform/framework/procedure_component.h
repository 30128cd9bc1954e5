#pragma once
// The framework's procedure component: a state machine over procedures registered by type name.
// StartProcedure enters the entrance; from then on the player steps the current procedure once a
// frame (ProcedureStepper, after the Update pass). A procedure changes the machine from its own
// steps, by type or by name; the change is immediate (leave, then enter). A change to a procedure
// that is not registered is logged as an error and the current one stays. A step that throws is
// logged and the machine goes on next frame. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/player.h"
#include "platform/framework/named_data.h"
#include "platform/framework/procedure_base.h"

namespace engine {

class ProcedureComponent {
public:
    // Called after every change with the names of the procedure left (empty on the entrance) and
    // entered.
    using ChangeListener = std::function<void(const std::string& from, const std::string& to)>;

    ProcedureComponent() = default;
    ~ProcedureComponent();
    ProcedureComponent(const ProcedureComponent&) = delete;
    ProcedureComponent& operator=(const ProcedureComponent&) = delete;

    // Adds a procedure and runs its OnInit. A second procedure of a registered name replaces
    // nothing: it is refused (false, logged).
    bool RegisterProcedure(std::unique_ptr<ProcedureBase> procedure);
    bool HasProcedure(std::string_view typeName) const;
    ProcedureBase* GetProcedure(std::string_view typeName) const;
    template <class T>
    T* GetProcedure() const;

    // The entrance by name (a scene setting). StartProcedure enters it; false (logged) when it is
    // not registered or a procedure is current already.
    void SetEntranceProcedureName(std::string_view typeName) { m_entrance = typeName; }
    const std::string& EntranceProcedureName() const { return m_entrance; }
    bool StartProcedure();

    ProcedureBase* CurrentProcedure() const { return m_current; }
    std::string CurrentProcedureName() const;
    // Seconds of game time since the current procedure was entered.
    float CurrentProcedureTime() const { return m_currentTime; }

    // Changes to the registered procedure of that name (or type); false, logged and nothing
    // changed when there is none.
    bool ChangeState(std::string_view typeName);
    template <class T>
    bool ChangeState();

    // One step of the current procedure (the stepper calls it once a frame).
    void Update(float elapseSeconds, float realElapseSeconds);
    // Leaves the current procedure with isShutdown true; no procedure is current after.
    void Shutdown();

    NamedData& Data() { return m_data; }
    void SetData(std::string_view name, NamedValue value) { m_data.SetData(name, std::move(value)); }
    const NamedValue* GetData(std::string_view name) const { return m_data.GetData(name); }
    bool HasData(std::string_view name) const { return m_data.HasData(name); }
    bool RemoveData(std::string_view name) { return m_data.RemoveData(name); }

    void SetChangeListener(ChangeListener listener) { m_listener = std::move(listener); }

private:
    ProcedureBase* FindByType(const std::type_info& type) const;
    bool Enter(ProcedureBase* next);

    std::vector<std::unique_ptr<ProcedureBase>> m_procedures;  // in registration order
    std::string m_entrance;
    ProcedureBase* m_current = nullptr;
    float m_currentTime = 0.0f;
    NamedData m_data;
    ChangeListener m_listener;
};

// Steps one procedure component a frame on the player it belongs to. Step(component) hands it the
// component (null stops it); the component must outlive that or be taken away first.
class ProcedureStepper : public PlayerService {
public:
    void Step(ProcedureComponent* component) { m_component = component; }
    ProcedureComponent* Stepped() const { return m_component; }
    void AfterUpdate() override;

private:
    ProcedureComponent* m_component = nullptr;
};

template <class T>
T* ProcedureComponent::GetProcedure() const {
    return static_cast<T*>(FindByType(typeid(T)));
}

template <class T>
bool ProcedureComponent::ChangeState() {
    if (ProcedureBase* next = FindByType(typeid(T))) return Enter(next);
    return ChangeState(std::string_view(typeid(T).name()));
}

}  // namespace engine
