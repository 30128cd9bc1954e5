#pragma once
// The one scratch block every fog texture is assembled in before its upload: 256 by 256 bytes,
// allocated on first use and kept for the process. Main thread only.

#include <cstdint>

class FOWBuff {
public:
    FOWBuff() = delete;
    static constexpr std::int32_t size = 256;
    static constexpr std::int32_t kBytes = size * size;
    // The block (kBytes long).
    static std::uint8_t* buff();
};
