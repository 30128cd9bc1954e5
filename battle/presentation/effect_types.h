#pragma once
// The effect, HUD, drop and follower components by name, for templates that list them; and the
// HUD layer of the project's settings when nothing named it yet.

namespace BattlePresentation {

void RegisterEffectTypes();

}  // namespace BattlePresentation
