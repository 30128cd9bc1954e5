/*
 * Holds the procedures, looks them up by name or exact type, and moves the machine between them.
 * StartProcedure and both forms of ChangeState end in Enter, the one place that makes a procedure
 * current; Update steps that procedure and Shutdown clears it. The enter, update, leave and
 * destroy steps run in a try whose catch logs. Changes nest: a step may call ChangeState and be
 * left before it returns.
 */
#include "platform/framework/procedure_component.h"

#include <fmt/format.h>

#include <exception>
#include <typeindex>

#include "platform/base/debug_log.h"
#include "platform/base/exception_message.h"
#include "platform/core/time.h"

namespace engine {

namespace {

// Call it only inside a catch block: std::current_exception is null elsewhere.
void ProcedureLogThrow(std::string_view what, const std::string& name) {
    Debug::LogError(
        fmt::format("procedure {} '{}' failed: {}", what, name, ExceptionMessage(std::current_exception())));
}

}  // namespace

ProcedureComponent::~ProcedureComponent() {
    Shutdown();
    for (auto& procedure : m_procedures) {
        // One try per procedure, so a throw neither leaves the destructor, which would end the
        // program, nor keeps the rest from their OnDestroy.
        try {
            procedure->OnDestroy(*this);
        } catch (...) {
            ProcedureLogThrow("destroy", procedure->TypeName());
        }
    }
}

bool ProcedureComponent::RegisterProcedure(std::unique_ptr<ProcedureBase> procedure) {
    if (!procedure) return false;
    const std::string name = procedure->TypeName();
    if (HasProcedure(name)) {
        Debug::LogError(fmt::format("procedure '{}' is registered already", name));
        return false;
    }
    // Stored before OnInit runs, so OnInit can already find its own procedure.
    m_procedures.push_back(std::move(procedure));
    m_procedures.back()->OnInit(*this);
    return true;
}

bool ProcedureComponent::HasProcedure(std::string_view typeName) const {
    return GetProcedure(typeName) != nullptr;
}

ProcedureBase* ProcedureComponent::GetProcedure(std::string_view typeName) const {
    for (const auto& procedure : m_procedures)
        if (procedure->TypeName() == typeName) return procedure.get();
    return nullptr;
}

ProcedureBase* ProcedureComponent::FindByType(const std::type_info& type) const {
    for (const auto& procedure : m_procedures) {
        // typeid of a reference to a polymorphic object gives its dynamic type, so a procedure
        // derived from the wanted type does not match.
        const ProcedureBase& held = *procedure;
        if (std::type_index(typeid(held)) == std::type_index(type)) return procedure.get();
    }
    return nullptr;
}

bool ProcedureComponent::StartProcedure() {
    if (m_current) {
        Debug::LogError("procedure machine is running already");
        return false;
    }
    ProcedureBase* entrance = GetProcedure(m_entrance);
    if (!entrance) {
        Debug::LogError(fmt::format("entrance procedure '{}' is not registered", m_entrance));
        return false;
    }
    return Enter(entrance);
}

std::string ProcedureComponent::CurrentProcedureName() const {
    return m_current ? m_current->TypeName() : std::string();
}

bool ProcedureComponent::ChangeState(std::string_view typeName) {
    ProcedureBase* next = GetProcedure(typeName);
    if (!next) {
        Debug::LogError(fmt::format("cannot change to procedure '{}': it is not registered", typeName));
        return false;
    }
    return Enter(next);
}

bool ProcedureComponent::Enter(ProcedureBase* next) {
    std::string from;
    if (m_current) {
        from = m_current->TypeName();
        try {
            m_current->OnLeave(*this, false);
        } catch (...) {
            ProcedureLogThrow("leave", from);
        }
    }
    // The old procedure stays current through its OnLeave; the new one is current, with its time
    // at zero, before the listener and OnEnter run.
    m_current = next;
    m_currentTime = 0.0f;
    const std::string to = next->TypeName();
    if (m_listener) m_listener(from, to);
    try {
        next->OnEnter(*this);  // may change again at once
    } catch (...) {
        ProcedureLogThrow("enter", to);
    }
    return true;
}

void ProcedureComponent::Update(float elapseSeconds, float realElapseSeconds) {
    if (!m_current) return;
    // Added before the step, so OnUpdate sees its own frame counted; a change made in the step
    // resets it to zero.
    m_currentTime += elapseSeconds;
    ProcedureBase* current = m_current;
    try {
        current->OnUpdate(*this, elapseSeconds, realElapseSeconds);
    } catch (...) {
        ProcedureLogThrow("update", current->TypeName());
    }
}

void ProcedureComponent::Shutdown() {
    if (!m_current) return;
    ProcedureBase* current = m_current;
    // Cleared first, so OnLeave finds no current procedure and a Shutdown from within it returns
    // at once.
    m_current = nullptr;
    try {
        current->OnLeave(*this, true);
    } catch (...) {
        ProcedureLogThrow("leave", current->TypeName());
    }
}

void ProcedureStepper::AfterUpdate() {
    if (m_component) m_component->Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

}  // namespace engine
