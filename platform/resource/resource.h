#pragma once
// The framework's resource component over the asset root and its zip packs, and the engine's
// memory requests.

#include "platform/resource/resource_component.h"
#include "platform/resource/resource_list.h"
#include "platform/resource/resources.h"
