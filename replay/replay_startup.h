#pragma once
// The start-up of replay/, after the battle libraries': the recorder fills the battle's replay
// seam, names recorded ancestors in hierarchy paths, and the replay records join the serializer.

namespace ReplayStartup {

void Startup();
// The never-recording seam back, the recording switched off (tests).
void Reset();

}  // namespace ReplayStartup
