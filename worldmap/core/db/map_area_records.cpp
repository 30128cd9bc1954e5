/*
 * Prints a vision rectangle as one JSON object, sending its four floats through RecordJson::Number
 * so that a NaN or an infinity still gives valid JSON; the members print in the order listed.
 */
#include "worldmap/core/db/map_area_records.h"

#include "worldmap/core/db/record_json.h"

namespace Game::DB {

std::string map_vision::ToString() const {
    return RecordJson::Dump({{"id", id},
                             {"x", RecordJson::Number(x)},
                             {"z", RecordJson::Number(z)},
                             {"width", RecordJson::Number(width)},
                             {"height", RecordJson::Number(height)},
                             {"fogType", fogType},
                             {"areaId", areaId},
                             {"isvision", isvision}});
}

}  // namespace Game::DB
