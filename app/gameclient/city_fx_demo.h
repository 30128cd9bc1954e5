#pragma once
// The client's city-effects step, after the map-entry step: a resource tip over the demo farm
// (buildings 9701, last collected 299.9 s before), the clock run fast (time scale 300) until the
// tip's timer fires, a tap on the tip; 5000 food collected from the farm's tips node, the icons
// flying to the bag and landing back in their pool; an arrow over a control left to bob out; then
// the grid-city scene ("Assets/Scenes/GridCity.vexa") with an injected tap on "grid12" and a
// one-finger drag. Prints
//   city tip 9701: hidden at 299.9 s
//   city tip 9701: shown
//   [city] tip click 9701
//   city tip sound: 200009
//   city fly: 10 icons, 10 recycled
//   city arrow: removed after 5.0 s
//   [city] OnSelectGrid(12)          (the scripts' "GridCityMgr")
//   city pan: (<x>, <z>)
// and false (after a `city fx: failed: <why>` line) when a stage does not come.

#include <functional>

namespace engine {
class Player;
}

namespace gameclient {

bool RunCityFxDemo(engine::Player& player, const std::function<bool()>& checkFrame);

}  // namespace gameclient
