#pragma once
// The client's fog step, after the world-map step, as the map start-up runs it: the fog started on
// the demo map (640 × 960 world units, 5 × 8 areas) with its tiles made from the start-up's cells
// and streamed under the map camera, the vision table's fixed visions and disabled areas, the
// vision-area file's visions, the demo script's slot visions and a city fog stamp; then for two
// seconds of frames one line a second:
//   fog: pass <n>, revealers <r>, containers <c>, revealed <p>% fog, <q>% vision, tiles shown <t>
// Every pass the frames schedule is flushed (the worker's pass waited for), so the lines do not
// depend on the machine's speed. With `--snapshot-scene WorldMap` the snapshot is this scene's
// last frame: the map from above (FogMapPicture) with the map camera's ground footprint and a dot
// for every registered or streamed element (the tiles and the stamp among them).

namespace engine {
class Player;
}

namespace gameclient {

class FrameSnapshot;

// False when the fog did not start.
bool RunFogDemo(engine::Player& player, FrameSnapshot* snapshot);

}  // namespace gameclient
