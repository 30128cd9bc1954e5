#pragma once
// The boot root: the built-in template "BootRoot" (the app's own resources, not the downloadable
// ones) holding the entry component and the loading view with its network and permission dialogs.
// Its classes and fields are registered for the template reader at start-up; Instantiate makes the
// copy that runs (the entry component keeps it through scene loads). Main thread.

#include "platform/core/game_object.h"

namespace Vornis {

class BootRoot {
public:
    BootRoot() = delete;

    // The built-in template's path under "Resources/".
    static constexpr const char* kTemplatePath = "BootRoot";

    // The boot's component classes and their template fields; once is enough, again does nothing.
    static void RegisterTemplateTypes();
    // A running copy of the template; null (logged) when it is missing or does not read.
    static engine::GameObject* Instantiate();
};

}  // namespace Vornis
