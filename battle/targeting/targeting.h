#pragma once
// Battle targeting: who an action may reach (filters, centres, forms), where the units of each
// side stand (the cell grid and the quad trees) and the searches over them.

#include "battle/targeting/battle_targeting_startup.h"
#include "battle/targeting/character_utility.h"
#include "battle/targeting/fast_fight_team.h"
#include "battle/targeting/fast_find_target_mgr.h"
#include "battle/targeting/fast_find_target_mgr_extend.h"
#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/find_target_mgr.h"
#include "battle/targeting/form_type.h"
#include "battle/targeting/index_table.h"
#include "battle/targeting/index_table_mgr.h"
#include "battle/targeting/target_filters.h"
