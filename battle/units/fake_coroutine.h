#pragma once
// Waiting routines of a plain object, run on an engine component that hosts them: started only
// while the host's object is active, remembered by handle (and by name for the named start) so
// that they can be stopped one by one, by name, or all at once. Main thread only.

#include <map>
#include <string>
#include <vector>

#include "platform/core/coroutine.h"
#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"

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

    engine::Ref<engine::MonoBehaviour> mono;
    // Handles of routines that ended by themselves stay until StopAllCoroutines.
    std::vector<engine::CoroutineHandle> cors;
    std::map<std::string, engine::CoroutineHandle> dic_cors;
};
