#pragma once
// Every library's start-up, in building order, as the client runs it in every mode: each library's
// component classes registered by name (engine::ComponentTypes) and its script surface added to
// every script environment made afterwards, whichever mode then runs. What a mode alone needs
// (its seams, its scene) stays with the mode.

namespace gameclient {

// Once a process; later calls do nothing.
void StartClientLibraries();

}  // namespace gameclient
