/*
 * Turns parsed JSON into byte images in two stages: small field readers check each value and fill
 * typed records, then the records are serialized. BuildDatabase sends every table's bytes through
 * its table class before the whole is written, which also exposes repeated ids. BuildGrid needs no
 * table class: it fills a full array of tiles, applies the overrides and serializes the array. The
 * readers share a Where, the table name and record index, so that Bad can say which record failed.
 */
#include "tools/mapdb/map_json.h"

#include <limits>
#include <stdexcept>
#include <string_view>

#include "config/serialize_help.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "worldmap/core/db/grid_info.h"
#include "worldmap/core/db/map_data.h"

namespace mapdb {

namespace {

using Json = nlohmann::json;
using Bytes = std::vector<std::uint8_t>;

// The view does not own its text; the callers here pass string literals, which outlive it.
struct Where {
    std::string_view table;
    std::size_t index;
};

// Gives messages such as "slots[3].type: not an integer", with the index counted from 0. Being
// noreturn, it lets the readers go on after a check as if the value were good.
[[noreturn]] void Bad(const Where& at, std::string_view field, const std::string& what) {
    throw std::runtime_error(std::string(at.table) + "[" + std::to_string(at.index) + "]." +
                             std::string(field) + ": " + what);
}

// An absent field gives the fallback, but a present one must be an integer: null, true and 1.0 are
// all refused. The value is widened to 64 bits first, so that 300 for a uint8_t fails against 255
// instead of being cut to 44.
template <class T>
T IntField(const Json& record, std::string_view field, const Where& at, T fallback = T{}) {
    const auto it = record.find(field);
    if (it == record.end()) return fallback;
    if (!it->is_number_integer()) Bad(at, field, "not an integer");
    const auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<T>::min() ||
        value > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
        Bad(at, field, std::to_string(value) + " is out of range");
    return static_cast<T>(value);
}

// Whole numbers are accepted too, so 3 reads as 3.0; an absent field is 0.
float FloatField(const Json& record, std::string_view field, const Where& at) {
    const auto it = record.find(field);
    if (it == record.end()) return 0.0f;
    if (!it->is_number()) Bad(at, field, "not a number");
    return it->get<float>();
}

template <class T>
std::vector<T> IntList(const Json& record, std::string_view field, const Where& at) {
    std::vector<T> out;
    const auto it = record.find(field);
    if (it == record.end()) return out;
    if (!it->is_array()) Bad(at, field, "not a list");
    for (std::size_t i = 0; i < it->size(); ++i) {
        // Each element is wrapped as {"v": element} so that IntField's type and range checks serve
        // for lists as well. The double braces make an object with one key, not an array.
        const Json one = {{"v", (*it)[i]}};
        out.push_back(IntField<T>(one, "v", {at.table, at.index}));
    }
    return out;
}

engine::Vector3 VectorOf(const Json& v, const Where& at, std::string_view field) {
    if (!v.is_array() || v.size() != 3) Bad(at, field, "not a list of three numbers");
    for (const Json& n : v)
        if (!n.is_number()) Bad(at, field, "not a list of three numbers");
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

// Returns a reference into source, or to a static empty array that outlives the call, so an absent
// table simply gives the caller's loop no rounds.
const Json& Records(const Json& source, std::string_view table) {
    static const Json none = Json::array();
    const auto it = source.find(table);
    if (it == source.end()) return none;
    if (!it->is_array()) throw std::runtime_error(std::string(table) + ": not a list");
    return *it;
}

// A 32-bit record count, then each record through its own Writer. In the database this serves the
// records that hold lists: slots, roads and blocks. The pointers are borrowed, so the record
// vectors must not grow while they are in use.
Bytes Counted(const std::vector<const VexaLib::Data::IBinaryReadWriter*>& records) {
    Bytes bytes;
    Rw::Serialize::RwBinaryWriter w(bytes);
    w.WriteUInt32(static_cast<std::uint32_t>(records.size()));
    for (const auto* r : records)
        r->Writer(w);
    // Flushed before the return, so that bytes holds everything given to the writer.
    w.Flush();
    return bytes;
}

template <class Table>
std::unique_ptr<Table> TableFrom(const Bytes& body) {
    return std::make_unique<Table>(body, 0, body.size());
}

// Takes the tile by value and uses its present values as fallbacks, so fields left out keep what
// they had. With rotation1 at 2, an override of only maskId1 leaves rotation1 at 2. The id is
// never read from the JSON.
Game::DB::gridInfo TileOf(const Json& fields, Game::DB::gridInfo tile, const Where& at) {
    tile.maskId1 = IntField<std::uint8_t>(fields, "maskId1", at, tile.maskId1);
    tile.rotation1 = IntField<std::uint8_t>(fields, "rotation1", at, tile.rotation1);
    tile.maskId2 = IntField<std::uint8_t>(fields, "maskId2", at, tile.maskId2);
    tile.rotation2 = IntField<std::uint8_t>(fields, "rotation2", at, tile.rotation2);
    if (fields.contains("elementType")) {
        // The list is replaced as a whole, not merged entry by entry.
        tile.elementType = IntList<std::uint8_t>(fields, "elementType", at);
        if (tile.elementType.size() != 3) Bad(at, "elementType", "needs three entries");
    }
    return tile;
}

}  // namespace

Bytes BuildDatabase(const Json& source) {
    using namespace Game::DB;
    // Looking up a key in a JSON array finds nothing, so without this test a wrong source would
    // pass as an empty database.
    if (!source.is_object()) throw std::runtime_error("the source is not a JSON object");
    std::vector<map_slot> slots;
    for (std::size_t i = 0; const Json& r : Records(source, "slots")) {
        // The index is taken and advanced here, before any field is read, so an error names the
        // record being read.
        const Where at{"slots", i++};
        map_slot& s = slots.emplace_back();
        s.id = IntField<std::int32_t>(r, "id", at);
        s.type = IntField<std::uint8_t>(r, "type", at);
        s.res = IntField<std::uint16_t>(r, "res", at);
        s.subtype = IntField<std::uint8_t>(r, "subtype", at);
        s.citySlotId = IntField<std::int32_t>(r, "citySlotId", at);
        s.cx = FloatField(r, "cx", at);
        s.cy = FloatField(r, "cy", at);
        s.nameId = IntField<std::int32_t>(r, "nameId", at);
        s.relatedSlotId = IntList<std::int32_t>(r, "relatedSlotId", at);
    }
    std::vector<map_obstacle> obstacles;
    for (std::size_t i = 0; const Json& r : Records(source, "obstacles")) {
        const Where at{"obstacles", i++};
        map_obstacle& o = obstacles.emplace_back();
        o.id = IntField<std::int32_t>(r, "id", at);
        o.res = IntField<std::uint16_t>(r, "res", at);
        o.type = IntField<std::uint8_t>(r, "type", at);
        o.cx = FloatField(r, "cx", at);
        o.cy = FloatField(r, "cy", at);
        o.angle = IntField<std::uint16_t>(r, "angle", at);
    }
    std::vector<map_road> roads;
    for (std::size_t i = 0; const Json& r : Records(source, "roads")) {
        const Where at{"roads", i++};
        map_road& road = roads.emplace_back();
        road.id = IntField<std::int32_t>(r, "id", at);
        road.RoadScale = IntField<std::uint8_t>(r, "RoadScale", at);
        road.width = FloatField(r, "width", at);
        road.height = FloatField(r, "height", at);
        // The key is tested first because operator[] on a const JSON object requires it to exist.
        // Without it, center keeps the record's default.
        if (r.contains("center")) road.center = VectorOf(r["center"], at, "center");
        if (r.contains("PathPosition")) {
            if (!r["PathPosition"].is_array()) Bad(at, "PathPosition", "not a list");
            for (const Json& p : r["PathPosition"])
                road.PathPosition.push_back(VectorOf(p, at, "PathPosition"));
        }
    }
    std::vector<map_block> blocks;
    for (std::size_t i = 0; const Json& r : Records(source, "blocks")) {
        const Where at{"blocks", i++};
        map_block& b = blocks.emplace_back();
        b.id = IntField<std::int32_t>(r, "id", at);
        b.roadIds = IntList<std::int32_t>(r, "roadIds", at);
        // References are 16-bit here while an obstacle's own id is 32-bit, so 70000 in this list
        // stops the build.
        b.obstacleIds = IntList<std::uint16_t>(r, "obstacleIds", at);
    }
    std::vector<AreaColor> colors;
    for (std::size_t i = 0; const Json& r : Records(source, "areaColors")) {
        const Where at{"areaColors", i++};
        AreaColor& c = colors.emplace_back();
        c.id = IntField<std::uint8_t>(r, "id", at);
        const auto rgba = IntList<std::uint8_t>(r, "Color", at);
        // An absent list reads as empty and fails here, so Color must be given, unlike the fields
        // that fall back to 0.
        if (rgba.size() != 4) Bad(at, "Color", "needs r, g, b and a");
        c.Color = {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    std::vector<map_vision> visions;
    for (std::size_t i = 0; const Json& r : Records(source, "visions")) {
        const Where at{"visions", i++};
        map_vision& v = visions.emplace_back();
        v.id = IntField<std::int32_t>(r, "id", at);
        v.x = FloatField(r, "x", at);
        v.z = FloatField(r, "z", at);
        v.width = FloatField(r, "width", at);
        v.height = FloatField(r, "height", at);
        v.fogType = IntField<std::uint8_t>(r, "fogType", at);
        v.areaId = IntField<std::uint8_t>(r, "areaId", at);
        // A number from 0 to 255; JSON true or false is refused as not an integer.
        v.isvision = IntField<std::uint8_t>(r, "isvision", at);
    }

    // Each table through its own byte form, then the file: a list too long for its count fails in
    // its record's writer before any file bytes exist.
    map_data data;
    std::vector<const VexaLib::Data::IBinaryReadWriter*> counted;
    for (const auto& s : slots)
        counted.push_back(&s);
    data.slots = TableFrom<map_slot_tb>(Counted(counted));
    // A table keeps one entry an id, so ids 7, 8, 7 give a count of 2 against 3 records. Two
    // records without an id clash as well, since both read as 0.
    if (data.slots->Count() != slots.size()) throw std::runtime_error("slots: a repeated id");
    data.obstacles = TableFrom<map_obstacle_tb>(VexaLib::SerializeHelp::StructArrayToBytes(obstacles));
    if (data.obstacles->Count() != obstacles.size()) throw std::runtime_error("obstacles: a repeated id");
    // Emptied before each reuse, or the previous table's records would be written into the next
    // one.
    counted.clear();
    for (const auto& r : roads)
        counted.push_back(&r);
    data.roads = TableFrom<map_road_tb>(Counted(counted));
    counted.clear();
    for (const auto& b : blocks)
        counted.push_back(&b);
    data.blocks = TableFrom<map_block_tb>(Counted(counted));
    data.areaColors = TableFrom<AreaColor_tb>(VexaLib::SerializeHelp::StructArrayToBytes(colors));
    if (data.areaColors->Count() != colors.size()) throw std::runtime_error("areaColors: a repeated id");
    data.visions = TableFrom<map_vision_tb>(VexaLib::SerializeHelp::StructArrayToBytes(visions));
    if (data.visions->Count() != visions.size()) throw std::runtime_error("visions: a repeated id");
    return data.WriteData();
}

Bytes BuildGrid(const Json& source) {
    using Game::DB::gridInfo;
    if (!source.is_object()) throw std::runtime_error("the source is not a JSON object");
    // Errors in the top-level fields and the default tile therefore read "grid[0].width" and the
    // like.
    const Where top{"grid", 0};
    const auto width = IntField<std::int32_t>(source, "width", top);
    const auto height = IntField<std::int32_t>(source, "height", top);
    // Multiplied in 64 bits, as 100000 x 100000 would overflow 32. An absent width or height reads
    // as 0 and fails here, before any tile is allocated.
    if (width < 1 || height < 1 || static_cast<std::int64_t>(width) * height > 10'000'000)
        throw std::runtime_error("grid: width and height must be 1 or more (at most 10000000 tiles)");
    gridInfo base;
    // Gives every tile its three entries even when the source has no default tile.
    base.elementType = {0, 0, 0};
    if (source.contains("tile")) base = TileOf(source["tile"], base, top);
    std::vector<gridInfo> tiles(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), base);
    // Set after the copy from base, so the id always equals the position in the array.
    for (std::size_t i = 0; i < tiles.size(); ++i)
        tiles[i].id = static_cast<std::int32_t>(i);
    if (source.contains("tiles")) {
        for (std::size_t i = 0; const Json& t : source["tiles"]) {
            const Where at{"tiles", i++};
            const auto x = IntField<std::int32_t>(t, "x", at);
            const auto y = IntField<std::int32_t>(t, "y", at);
            // Must come before the indexing below: in a grid 10 wide, x = 12, y = 0 would
            // otherwise land on the cell x = 2, y = 1.
            if (x < 0 || y < 0 || x >= width || y >= height) Bad(at, "x", "cell outside the grid");
            gridInfo& tile = tiles[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * width];
            // Starts from the tile as it stands, so two overrides of one cell add up and the later
            // one wins where both set a field. The id survives because TileOf passes it through.
            tile = TileOf(t, tile, at);
        }
    }
    return VexaLib::SerializeHelp::StructArrayToBytes(tiles);
}

}  // namespace mapdb
