#pragma once
// Hands work to the main thread. Any thread may Post; the player drains the queue once a frame
// (after advancing time, before Update), so posted callbacks see the same world as game code.
//
// The main thread is the process's first thread (the one that ran static initialisation and
// main()). Callbacks run in the order they were posted; a callback that throws is logged and the
// next one runs. A callback is handed with its owner (engine::Owned, deferred.h; an engine owner
// made on the main thread) and skipped when it runs after the owner is gone.

#include <cstddef>

#include "platform/base/deferred.h"

namespace engine {

class MainThread {
public:
    // Thread-safe. An empty callback is ignored.
    static void Post(Deferred<void()> callback);
    static bool IsMainThread();
    // Runs the callbacks posted before this call; those they post wait for the next Drain, so a
    // callback that re-posts itself runs once a frame, not forever. Returns how many ran.
    // Throws std::logic_error off the main thread.
    static std::size_t Drain();
    // Callbacks waiting for the next Drain.
    static std::size_t Pending();
};

}  // namespace engine
