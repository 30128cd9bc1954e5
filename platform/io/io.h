#pragma once
// Files and stored data: text assets, the asset folder and PlayerPrefs.

#include "platform/io/asset_folder.h"
#include "platform/io/player_prefs.h"
#include "platform/io/text_asset.h"
