#pragma once
// The client's map-entity step, run inside the world-map step's frames (it adds none): a demo
// entity (hash id 7 on the worldMapRes row 3600) shows under the map, loads its model through
// the shared loader, then plays the looping map effect 2 under its node 1, attaches the model of
// row 3601 under node 2 and plays the timed world effect 4. After the world-map lines:
//   [map] entity 7: loaded <path>, effects <n>, attachments <n>
//   [map] effect 4 ended after <t> s
//   [map] entity 7: hidden, effects 0, attachments 0
// The demo scripts' "ElementPartsMgr" prints "[map] part <operation> 7" for each parts call.

#include <memory>

namespace gameclient {

class MapEntityDemo {
public:
    MapEntityDemo();
    ~MapEntityDemo();
    // Before the world-map step's frames: the shared loader, the demo handles, the show.
    void Start();
    // After its lines: the entity's state, the timed effect's end, the hide.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The map elements' links with the demo's attachment handles (until the map elements bring
// theirs); installed at start-up.
void InstallDemoElementLinks();

}  // namespace gameclient
