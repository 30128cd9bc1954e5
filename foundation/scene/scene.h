#pragma once
// Scene-bound helpers: mounts, binders, relations, observers, curves and animation-event callbacks.

#include "foundation/scene/anim_event_callback.h"
#include "foundation/scene/component_lookup.h"
#include "foundation/scene/component_ref_type.h"
#include "foundation/scene/curve.h"
#include "foundation/scene/dictionary_object.h"
#include "foundation/scene/mount_target.h"
#include "foundation/scene/object_binder.h"
#include "foundation/scene/observer_base.h"
#include "foundation/scene/observer_mono.h"
#include "foundation/scene/observers.h"
#include "foundation/scene/prefab_attach.h"
#include "foundation/scene/relation_dictionary.h"
#include "foundation/scene/relation_hook.h"
#include "foundation/scene/relation_link.h"
