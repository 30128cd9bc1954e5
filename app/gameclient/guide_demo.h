#pragma once
// The tutorial guide before the battle: the guide installed by the demo script over the demo's
// worldMapGuide steps, a demo panel whose tags register through its widget, and the demo player
// tapping each step's target through the UI hit test. "[guide]" lines come from the script.

#include <functional>

namespace engine {
class Player;
}

namespace gameclient {

// Makes config's step configs the guide's (the guide classes are bound at start-up).
void InstallGuide();
// False (with an error line) when a step did not end as the demo expects.
bool RunGuideDemo(engine::Player& player, const std::function<bool()>& checkFrame);

}  // namespace gameclient
