#pragma once
// The presentation seam as this library answers it: each part (camera, effects, HUD, model
// helpers) overrides its calls here and delegates to its own classes; a call no part answers
// keeps the seam's default. Installed by BattlePresentation::Startup.

#include "battle/units/battle_links.h"

class PresentationLinks : public IPresentationLinks {
public:
};
