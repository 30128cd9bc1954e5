#pragma once
// The client's UI before the battle: the demo UI root (layers, canvas, model camera, busy
// indicator) as the game entry's UI, the window manager's start-up preload as a start-up step
// ("ui preload: ready after <n> reports"), then the demo script's windows one step a frame, a
// "windows: open=[...] sub=[...] current=<name> back=[...] kept=[...]" line at each change and a
// "ui: <window> shows [<label>|...]" line when the current window's widget labels change; a button
// that a step names (DemoWindows.click) is clicked right after that step, and a window a step names
// for taps (DemoWindows.taps) gets the client's fixed tap sequence (ui_demo_taps.h): that step
// lasts until the last of its touches is taken. While the list window is current one finger drags
// its list ("[ui] list shown ...") and a second its carousel (ui_demo_scroll.h), in the same frames.

namespace engine {
class Player;
}

namespace gameclient {

// Builds the UI root and the manager, preloads, runs the demo windows; false when the UI root
// could not be made or the preload never got ready. backKeyFrame >= 0: the back key goes down in
// that frame of the demo windows (counted from their first step), which closes the list window
// (its "OnQuit") instead of the script.
bool RunDemoUI(engine::Player& player, int backKeyFrame = -1);

}  // namespace gameclient
