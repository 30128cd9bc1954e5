#pragma once
// The world map's overlays in the main job: the city locate arrow after each camera gesture once
// the camera has left the city, then the alliance area of demo slots 1 and 2 and the resource
// area colours.

#include <functional>
#include <optional>
#include <string>

class MapCameraController;

namespace engine {
class Player;
}

namespace gameclient {

// "[map] arrow <shown|hidden> at (x, y) rotation a" once the camera root is away from the city;
// none before.
std::optional<std::string> MapArrowDemoLine(MapCameraController& rig);
// Merges slots 1 and 2 for token 7 and opens the area colours; false when a frame fails.
bool RunMapAreaDemo(engine::Player& player, const std::function<bool()>& checkFrame);
void EndMapOverlayDemo();

}  // namespace gameclient
