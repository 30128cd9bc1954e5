#pragma once
// The base of every start-up procedure: a state of the framework's procedure machine.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/framework/procedure_component.h"

namespace Vornis {

using ProcedureOwner = engine::ProcedureComponent;

class ProcedureBase : public engine::ProcedureBase {
public:
    // Whether the procedure's dialogs are the host's own; nothing reads it.
    virtual bool UseNativeDialog() const = 0;

protected:
    // An action for a later retry (a delay, a dialog's press): it does nothing once this procedure
    // is gone, since the entry's routines and dialogs can outlive the procedure machine.
    std::function<void()> WhileAlive(std::function<void()> action) const {
        return [alive = std::weak_ptr<const int>(m_alive), action = std::move(action)] {
            if (!alive.expired()) action();
        };
    }
    // The owner a callback of this procedure is handed with (engine::Owned), for operations that
    // keep a callback: it is skipped once the procedure is gone.
    const std::shared_ptr<const int>& Alive() const { return m_alive; }

private:
    std::shared_ptr<const int> m_alive = std::make_shared<const int>(0);
};

}  // namespace Vornis
