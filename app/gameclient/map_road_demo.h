#pragma once
// The client's map-controller step, run inside the world-map step's frames (it adds none): once
// the map data is in, the map controller starts (as the map camera's start-up will), the demo
// roads 40002 and 40003 are asked for as road point paths and a legion player's march line from
// the player's city (slot 1) to slot 3 is drawn; after the map-entity step's lines the roads'
// points are made, the demo script cuts road 40002 with the flicker on, and the controller stops.
// Its lines:
//   [map] controller: fog cells <n>, near the city <k>
//   [map] road <id>: <n> points, interval <k>, cell <c>      (one a road)
//   [map] road <id> cut: cell <c> after <t> s
//   [map] line <id>: length <l> yaw <a>
// The flicker's delayed calls are stepped by the step itself, 0.3 s apart on its own clock:
// frames run before the battle would move the battle's digest.

#include <memory>

namespace gameclient {

class MapRoadDemo {
public:
    MapRoadDemo();
    ~MapRoadDemo();
    // After the map data is in, before the step's last frames.
    void Begin();
    // After the map-entity step's lines.
    void Finish();

private:
    struct State;
    std::shared_ptr<State> m_state;
};

}  // namespace gameclient
