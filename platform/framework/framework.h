#pragma once
// The application framework's procedure state machine, its named data, localization and the
// registry of its components (needs scene).

#include "platform/framework/component_registry.h"
#include "platform/framework/localization_component.h"
#include "platform/framework/named_data.h"
#include "platform/framework/procedure_component.h"
