#pragma once
// Waiting routines of a plain object, run on an engine component that hosts them: started only
// while the host's object is active, remembered by handle (and by name for the named start) so
// that they can be stopped one by one, by name, or all at once. Main thread only.
//
// A routine's first step runs at once, inside the start. Its waits are the engine's: game seconds
// (WaitForSeconds), the next frame (NextFrame), the next physics step (WaitForFixedUpdate), and
// another routine: `co_await handle` goes on once that routine is over, whether it ran out or was
// stopped (at once when it is not running). A routine that waits for one whose start was refused
// (an empty handle) goes on at once.

#include <map>
#include <string>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vector3.h"

class ICharacter;

class FakeCoroutine {
public:
    explicit FakeCoroutine(engine::MonoBehaviour* host);

    // None (the routine never runs) when the host is gone or its object is inactive.
    engine::CoroutineHandle StartCoroutine(engine::Coroutine routine);
    // The same, remembered under the name (an earlier routine of that name is forgotten, not
    // stopped).
    engine::CoroutineHandle StartCoroutine(const std::string& name, engine::Coroutine routine);
    void StopCoroutine(const engine::CoroutineHandle& handle);
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    // Turns the unit toward the point at the rotation speed (ICharacter::LookAtTargetByRotationSpeed
    // each frame) until it faces it within toleranceDegrees on the ground plane; ends at once for
    // a unit that is gone or stands on the point.
    static engine::Coroutine TurnTowards(ICharacter* unit, engine::Vector3 point, float rotationSpeed,
                                         float toleranceDegrees);

    engine::Ref<engine::MonoBehaviour> mono;
    // Handles of the started routines; those that ended by themselves are dropped from time to
    // time (each time the list has doubled), so a long-lived host does not gather them for good.
    std::vector<engine::CoroutineHandle> cors;
    std::map<std::string, engine::CoroutineHandle> dic_cors;

private:
    void Keep(const engine::CoroutineHandle& handle);
    std::size_t m_pruneAt = 64;
};
