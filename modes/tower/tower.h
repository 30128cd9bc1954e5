#pragma once
// Tower climb: the layered climb and the inspire skills on the formation controller, filling the
// battle's tower seam at start-up (modes_tower).

#include "modes/tower/tower_climb.h"
#include "modes/tower/tower_links.h"
