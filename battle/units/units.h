#pragma once
// Battle units: the light behaviours of every battle (casters, fighters, projectiles) on one host
// component per scene object, with the caster cache and contract they are found and used through.

#include "battle/units/battle_links.h"
#include "battle/units/fake_behaviour.h"
#include "battle/units/fake_behaviour_manager.h"
#include "battle/units/fake_caster.h"
#include "battle/units/fast_caster_cache_extend.h"
