#pragma once
// Script patch hooks: one slot per game-layer operation, replaceable at run time.

#include "foundation/patch/class_name.h"
#include "foundation/patch/patch_hook.h"
