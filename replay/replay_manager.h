#pragma once
// The replay player's plain records that frames hand it.

#include <cstdint>
#include <memory>

class ReplayEvent;

class ReplayManager {
public:
    // One pre-load task: an AllocObject or LoadObject event played ahead of its frame.
    struct AllocTask {
        enum class Type : std::int32_t { Init = 0, Running = 1 };
        float time = 0;                    // frame time - 1.0
        std::shared_ptr<ReplayEvent> evt;  // shared with the frame that holds it
        Type type = Type::Init;
    };
};
