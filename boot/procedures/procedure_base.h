#pragma once
// The base of every start-up procedure: a state of the framework's procedure machine.

#include <string>

#include "platform/framework/procedure_component.h"

namespace Vornis {

using ProcedureOwner = engine::ProcedureComponent;

class ProcedureBase : public engine::ProcedureBase {
public:
    // Whether the procedure's dialogs are the host's own; nothing reads it.
    virtual bool UseNativeDialog() const = 0;
};

}  // namespace Vornis
