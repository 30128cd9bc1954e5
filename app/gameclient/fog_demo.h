#pragma once
// The client's fog step, after the world-map step: the fog started on the demo map (640 × 1024
// world units, 5 × 8 areas), the area visions of the map's vision-area file, one fixed vision and
// a disabled area, then for two seconds of frames one line a second:
//   fog: pass <n>, revealers <r>, containers <c>, revealed <p>% fog, <q>% vision, tiles shown <t>
// Every pass the frames schedule is flushed (the worker's pass waited for), so the lines do not
// depend on the machine's speed. With `--snapshot-scene WorldMap` the snapshot is this scene's
// last frame: the map from above (FogMapPicture) with the main camera's ground footprint.

namespace engine {
class Player;
}

namespace gameclient {

class FrameSnapshot;

void RunFogDemo(engine::Player& player, FrameSnapshot* snapshot);

}  // namespace gameclient
