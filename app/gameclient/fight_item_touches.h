#pragma once
// The demo battle's battle item, dropped by injected touches: once the first fight has run 3 s of
// game time, the battlefield's ground (layer "WorldObj") and the three item slots under
// "PoolManager" are laid, item 1001 goes into slot 1 and a finger presses 2 before the first enemy,
// drags onto it and lets go. One seed drops it at the same frame.

namespace gameclient {

// Adds the dropper on an object kept across scene loads (call before the stage is entered).
void StartFightItemTouches();

}  // namespace gameclient
