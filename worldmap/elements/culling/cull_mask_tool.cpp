/*
 * Holds one shared, mutable string-to-int map, created empty on the first call.
 */
#include "worldmap/elements/culling/cull_mask_tool.h"

#include "platform/base/no_destructor.h"

namespace Game::SceneCull {

std::map<std::string, int>& CullMaskTool::Masks() {
    static NoDestructor<std::map<std::string, int>> masks;
    return masks.get();
}

}  // namespace Game::SceneCull
