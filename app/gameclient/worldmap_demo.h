#pragma once
// The client's world-map step: the demo map (scene type 1) loaded through MapWorld into the map
// config manager, then one line to stdout:
//   worldmap: slots <n>, obstacles <n>, roads <n>, blocks <n>, areaColors <n>, visions <n>,
//   grid <w>x<h>, areas <n>
// then, with the GPU renders on, after one frame of culling under the demo map camera:
//   gpu: grid <n> cells, <v> visible; roads <p> points, <q> visible
//   weather: <k> effects
// then sends the scripts OnWorldMapLoadComplete (10006) with 1, then prints the map-entity step's
// lines (map_entity_demo.h), whose entity loaded in the same frames. A load that fails prints
// "worldmap: failed: <why>" and the step answers false.

namespace engine {
class Player;
}

namespace gameclient {

bool RunWorldMapDemo(engine::Player& player);

}  // namespace gameclient
