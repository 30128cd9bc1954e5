#pragma once

// Sets GameEntry's event and scene components over its resource component and loads the demo's
// additive scene "Assets/Scenes/Outpost.vexa"; its arrival is logged as
// "scene 'Outpost' loaded additively: <n> objects".
namespace gameclient {

void StartSceneDemo();
// Takes the two components off GameEntry again.
void StopSceneDemo();

}  // namespace gameclient
