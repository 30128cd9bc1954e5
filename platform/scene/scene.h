#pragma once
// The application framework's scene and event components and the engine's registry of scenes
// loaded additively beside the running one (needs resource).

#include "platform/scene/event_component.h"
#include "platform/scene/scene_component.h"
#include "platform/scene/scene_manager.h"
