#pragma once
// The streaming part of the world-map camera step: element streaming starts on the demo map
// (640 x 960, 4 x 4 cull cells) with the rig's map camera, 200 demo elements around the camera's
// start join it (every tenth map-wide, the others in their cell) on the demo buildings rows 9501..9503 (cull
// layers 8 and 3, priorities 2, 6 and 0), and one season change starts. While the gestures run it prints,
// once a second of game time,
//   streaming: level <L>, cells in view <c>/16, shown <s>, waiting show <q>, waiting hide <h>, scale <x>
// and, when it stops (everything hidden and destroyed),
//   streaming: <a> shows, <b> hides, <k> loaders
// The elements made through the element factory join it (ElementsDemo, with its own lines).

#include <memory>

class MapCameraController;

namespace gameclient {

class StreamingDemo {
public:
    StreamingDemo();
    ~StreamingDemo();
    StreamingDemo(const StreamingDemo&) = delete;
    StreamingDemo& operator=(const StreamingDemo&) = delete;

    void Start(MapCameraController& rig);
    // Once a frame: the status line each second.
    void Frame();
    void Stop();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace gameclient
