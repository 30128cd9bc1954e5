#pragma once
// The replay player's plain records that frames hand it, and the versions a recording carries.

#include <cstdint>
#include <memory>
#include <string>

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

    // The only replay version the player accepts; written into new recordings.
    static constexpr const char* ReplayVersion = "v3";
    static constexpr const char* kResourceVersionFile = "resource_version";
    // The resource version written into new recordings: the text of the packaged file
    // "resource_version" in the read-only resource folder, read once (a local read); "0" while
    // there is no resource component or the file is missing.
    static const std::string& ReplayVersion2();
    // Forgets the version read (tests, or a new resource component).
    static void ResetReplayVersion2();
};
