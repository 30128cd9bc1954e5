#include "worldmap/elements/fog/fow_buff.h"

#include <memory>

std::uint8_t* FOWBuff::buff() {
    // Never freed: textures are uploaded from it until the process ends.
    static std::uint8_t* const block = new std::uint8_t[kBytes]();
    return block;
}
