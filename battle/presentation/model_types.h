#pragma once
// The shader-effect, model-shape, animation-event and instancing components by name, for
// templates that list them.

namespace BattlePresentation {

void RegisterModelTypes();

}  // namespace BattlePresentation
