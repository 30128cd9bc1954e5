#pragma once
// The start-up of minigames/: the scratch-off mask as a component type and the script surfaces of
// the mini-game's classes.

class ScriptBinder;

namespace Minigames {

void Startup();
// The script surfaces (minigames_scripts.cpp).
void BindScripts(ScriptBinder& b);

}  // namespace Minigames
