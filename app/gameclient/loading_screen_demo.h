#pragma once
// The loading screen of the stage battle: the scene-load window made from its template under the
// demo UI root's "AlwaysTop", its picture view shown over the demo windows, then closed.
// "loading screen: shown tip=<id>" once the tip is on the screen (none when the stage has no
// tip), "loading screen: <progress text>" when the show calls back, "loading screen: closed"
// when the close calls back; then the screen is taken down. Its frames run after the battle's
// result: the demo battle's course depends on the game time it starts at (a few frames earlier
// or later and it is another battle), so the screen may not put the battle off.

namespace engine {
class Player;
}  // namespace engine

namespace gameclient {

// False when the template could not be made or a callback never came.
bool RunDemoLoadingScreen(engine::Player& player);

}  // namespace gameclient
