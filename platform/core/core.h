#pragma once
// The object model and the frame loop: objects, game objects, components, transforms, scenes, the player,
// time, coroutines and the notices sent to components.

#include "platform/core/behaviour.h"
#include "platform/core/behaviour_list.h"
#include "platform/core/component.h"
#include "platform/core/coroutine.h"
#include "platform/core/game_object.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/object.h"
#include "platform/core/player.h"
#include "platform/core/receivers.h"
#include "platform/core/ref.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/visibility_events.h"
