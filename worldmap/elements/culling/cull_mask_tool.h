#pragma once
// Zoom masks and the layer test: an object of a cull layer shows at zoom levels up to that layer.

#include <array>
#include <map>
#include <string>

namespace Game::SceneCull {

struct CullMaskTool {
    static constexpr std::array<int, 8> zoomMasks{1, 16, 256, 4096, 65536, 1048576, 16777216, 268435456};
    static std::map<std::string, int>& Masks();
    static bool IsCullMask(int cullLayer, int zoomLayer) { return cullLayer >= zoomLayer; }
};

}  // namespace Game::SceneCull
