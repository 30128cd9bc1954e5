/*
 * Turns the byte image of the map database into six tables and back. Reading goes through the
 * sections in index order: ReadSectionLength checks a length and steps past it, ReadSection builds
 * the table from the body at that position, and the caller then skips the body. ReadDatas and
 * ReadDatasNow share these two steps and differ only in the waits. WriteData must append the
 * tables in the order of SectionNames, since a section carries no name or tag of its own.
 */
#include "worldmap/core/db/map_data.h"

#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "config/i_table_config.h"
#include "foundation/base/argument_exception.h"
#include "foundation/serialize/serialize_exception.h"

namespace Game::DB {

namespace {

// Each step of ReadDatas waits this long first: the builds fall into separate turns of the frame
// loop.
constexpr float kMapDataStepWait = 0.001f;

template <class Table>
std::unique_ptr<Table> BuildMapTable(map_data::Bytes bytes, std::size_t offset, std::size_t length) {
    return std::make_unique<Table>(bytes, offset, length);
}

// A null table still gets a section, so the later ones keep their places: 8 bytes when counted
// (length 4, count 0), 4 bytes when raw (length 0).
template <class Table>
void AppendMapSection(std::vector<std::uint8_t>& out, const std::unique_ptr<Table>& table, bool counted) {
    std::vector<std::uint8_t> body;
    if (table) {
        body = table->GetBytes();
    } else if (counted) {
        body.assign(4, 0);  // an empty counted table: its count alone
    }
    const auto length = static_cast<std::int32_t>(body.size());
    const std::size_t at = out.size();
    out.resize(at + 4 + body.size());
    std::memcpy(out.data() + at, &length, 4);
    // An empty vector may return a null data pointer, which memcpy must not be given even for 0
    // bytes.
    if (!body.empty()) std::memcpy(out.data() + at + 4, body.data(), body.size());
}

}  // namespace

std::int32_t map_data::ReadBytes(Bytes bytes, std::size_t position) {
    // Testing position first keeps the unsigned subtraction from wrapping, and subtracting avoids
    // the overflow that position + 4 could have.
    if (position > bytes.size() || bytes.size() - position < 4)
        throw MapDataException("(length)", position,
                               "an int32 needs 4 bytes, " +
                                   std::to_string(bytes.size() - std::min(position, bytes.size())) +
                                   " are left");
    std::int32_t value = 0;
    std::memcpy(&value, bytes.data() + position, 4);
    return value;
}

std::size_t map_data::ReadSectionLength(Bytes bytes, std::size_t& position, std::size_t index) {
    const std::string table(SectionNames.at(index));
    if (position > bytes.size() || bytes.size() - position < 4)
        throw MapDataException(table, position, "the file ends before the section length");
    const std::int32_t length = ReadBytes(bytes, position);
    position += 4;
    // Has to precede the cast below: as a size_t, -1 would become a huge length and be reported as
    // running past the end. The position has already moved on, so errors step back 4 to name the
    // length itself.
    if (length < 0)
        throw MapDataException(table, position - 4,
                               "section length " + std::to_string(length) + " is below 0");
    if (static_cast<std::size_t>(length) > bytes.size() - position)
        throw MapDataException(table, position - 4,
                               "section length " + std::to_string(length) +
                                   " runs past the end of the file (" +
                                   std::to_string(bytes.size() - position) + " bytes left)");
    return static_cast<std::size_t>(length);
}

// The member is assigned only after the table's constructor returns, so a failed build leaves it
// as it was. Errors carry the offset of the body, not of the length before it.
void map_data::ReadSection(std::size_t index, Bytes bytes, std::size_t offset, std::size_t length) {
    const std::string table(SectionNames.at(index));
    try {
        switch (index) {
            case 0:
                slots = BuildMapTable<map_slot_tb>(bytes, offset, length);
                break;
            case 1:
                obstacles = BuildMapTable<map_obstacle_tb>(bytes, offset, length);
                break;
            case 2:
                roads = BuildMapTable<map_road_tb>(bytes, offset, length);
                break;
            case 3:
                blocks = BuildMapTable<map_block_tb>(bytes, offset, length);
                break;
            case 4:
                areaColors = BuildMapTable<AreaColor_tb>(bytes, offset, length);
                break;
            // Only index 5 gets here, as SectionNames.at has already thrown std::out_of_range for
            // anything larger.
            default:
                visions = BuildMapTable<map_vision_tb>(bytes, offset, length);
                break;
        }
    } catch (const Rw::Serialize::SerializeException& e) {
        throw MapDataException(table, offset, e.what());
    } catch (const Rw::ArgumentException& e) {
        throw MapDataException(table, offset, e.what());
    }
}

void map_data::ReadDatasNow(Bytes bytes) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < SectionCount; ++i) {
        const std::size_t length = ReadSectionLength(bytes, position, i);
        ReadSection(i, bytes, position, length);
        position += length;
    }
}

// The bytes and the position live in the coroutine frame across the waits, but the map_data is
// reached through its this pointer and must outlive the routine.
engine::Coroutine map_data::ReadDatas(std::vector<std::uint8_t> bytes) {
    std::size_t position = 0;
    for (std::size_t i = 0; i < SectionCount; ++i) {
        auto beforeLength = engine::WaitForSecondsRealtime(kMapDataStepWait);
        co_await beforeLength;
        const std::size_t length = ReadSectionLength(bytes, position, i);
        auto beforeBuild = engine::WaitForSecondsRealtime(kMapDataStepWait);
        co_await beforeBuild;
        ReadSection(i, bytes, position, length);
        position += length;
    }
}

std::vector<std::uint8_t> map_data::WriteData() const {
    std::vector<std::uint8_t> out;
    AppendMapSection(out, slots, true);
    AppendMapSection(out, obstacles, false);
    AppendMapSection(out, roads, true);
    AppendMapSection(out, blocks, true);
    AppendMapSection(out, areaColors, false);
    AppendMapSection(out, visions, false);
    return out;
}

}  // namespace Game::DB
