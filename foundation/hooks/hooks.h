#pragma once
// Plug-in hooks: handlers attached to objects by data, found through the type registry.

#include "foundation/hooks/rw_hook_interface.h"
#include "foundation/hooks/rw_hook_manager.h"
#include "foundation/hooks/rw_plugin_flags.h"
#include "foundation/hooks/rw_plugin_hook_n.h"
#include "foundation/hooks/rw_plugin_hook_root.h"
