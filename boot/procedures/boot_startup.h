#pragma once
// The boot's start-up: the procedures of the chain registered with a procedure machine, the
// loading view's seams installed, the login manager's script surface and the host's privacy
// acceptance.

#include "platform/framework/procedure_component.h"

class ScriptBinder;

namespace Vornis {

class BootStartup {
public:
    BootStartup() = delete;

    // Every procedure the boot builds, under its type name.
    static void RegisterProcedures(engine::ProcedureComponent& machine);
    // The loading bar and network dialog seams (boot and config), the scripts' LoginManager, the
    // host's privacy acceptance. Before the scripts start.
    static void Startup();
    // The seams back to their defaults.
    static void Reset();
    static void BindScript(ScriptBinder& b);
    // The entry component's surface: its statics, cameras, component properties (read only),
    // frame lists and atlas request.
    static void BindGameEntry(ScriptBinder& b);
};

}  // namespace Vornis
