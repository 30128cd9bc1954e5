#pragma once
// Battle record and replay: replay records and their byte layout, value packing, key tables and
// the replay files of peak PVP battles.

#include "replay/peak_pvp_file.h"
#include "replay/record_byte.h"
#include "replay/record_key.h"
#include "replay/replay_data.h"
#include "replay/replay_file.h"
#include "replay/replay_serialize.h"
