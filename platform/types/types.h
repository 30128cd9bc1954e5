#pragma once
// Engine component classes by name, over every module: the only registry data may name a class from.

#include "platform/types/component_types.h"
