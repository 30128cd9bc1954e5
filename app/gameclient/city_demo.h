#pragma once
// The client's inner-city step, the last of the map's: the scene "Assets/Scenes/InnerCity.vexa"
// (the map camera rig, the element parent "WorldElementController" and the grid plane
// "Mc_CityLine"/"City_Plan(Clone)"), the demo script's city manager ("WorldSystem/CityDemo":
// each request printed as "[city] <call>(<args>)", answered a frame later) and the player's main
// city (role 1101, map (320, 480)). The camera comes down to the city at the closest zoom level;
// the own-city manager lays out the hall, the wall and the buildings; then the client prints
//   city: area <id> radius <r> usable <n>; hall <i>, wall <i>, buildings <k>
// and the occupancy, a line per logic row from the top (odd rows shifted half a cell): '.' a free
// usable cell, '#' an unusable one, the building of index i as the letter 'A' + i - 1, the pending
// new building '*'. A new building (kind 9004) is dragged by touches onto building 3, off the
// grid, confirmed there (the no-room hint), dragged onto a free cell, confirmed and adopted; each
// drop prints
//   city: (<x>,<z>) valid|invalid, blocked by <index>|nothing
// then building 3 goes to (4, -2) and the occupancy is printed again. With
// `--snapshot-scene InnerCity` the snapshot is the grid seen from above: usable and unusable
// cells, the buildings' cells and the dragged building's footprint (green valid, red not).

#include <functional>

namespace engine {
class Player;
}

namespace gameclient {

class FrameSnapshot;

// False (with a "city: failed: <why>" line) when the scene, the layout or a step never came.
bool RunCityDemo(engine::Player& player, const std::function<bool()>& checkFrame, FrameSnapshot* snapshot);

}  // namespace gameclient
