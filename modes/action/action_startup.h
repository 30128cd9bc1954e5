#pragma once
// The action mode's start-up: its classes reach the scripts in every new script environment.

class ModesAction {
public:
    ModesAction() = delete;
    static void Startup();
};
