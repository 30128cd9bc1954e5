#pragma once
// One waiting show: the object and the parent to show it under.

#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "worldmap/elements/culling/i_element_render_queue.h"

namespace Game::SceneCull {

struct RenderQueueObject {
    IElementRenderQueue* obj = nullptr;
    engine::Ref<engine::Transform> root;
};

}  // namespace Game::SceneCull
