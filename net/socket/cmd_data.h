#pragma once
// One network command as the scripts receive it: a decoded frame, or a connection event
// (ids 20000 to 20003) made by a long-connection service.

#include <cstdint>
#include <optional>
#include <vector>

class CmdData {
public:
    // Drops the payload and the scripts' character data.
    void Recycle();

    std::int32_t Lenght = 0;  // frame length minus 2: id text plus payload bytes; 0 for events
    std::int16_t ID = 0;
    std::optional<std::vector<std::uint8_t>> Data;      // none on some events
    std::optional<std::vector<char16_t>> OriginalData;  // the scripts' own
    std::int32_t serial = 0;                            // UDP frames of id 1 while the map-battle log is open
};
