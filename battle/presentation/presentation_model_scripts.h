#pragma once
// The script surface of the battle models' look: shader effects, model shape, animation events
// and speeds, and the instancing additions (presentation_model_scripts.cpp).

class ScriptBinder;

namespace BattlePresentation {

void BindModelScripts(ScriptBinder& b);

}  // namespace BattlePresentation
