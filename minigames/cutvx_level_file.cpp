/*
 * Converts a level between JSON text and EraseMapConfig, with one write and one read overload per
 * record class, so a new field has to be added to both. Reading starts from default records: an
 * absent member keeps its default, while a wrong type or a value out of range throws
 * LevelFileError with the path of the member. Null list entries are left out and reported to the
 * caller. Once all lists are read, the sums over the whole level are checked against a budget,
 * since limits per record don't bound the total.
 */
#include "minigames/cutvx_level_file.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numbers>

#include <nlohmann/json.hpp>

namespace CutVx {

namespace {

using LevelJson = nlohmann::ordered_json;

// ---- writing -------------------------------------------------------------------------------------

// A float as the double of its shortest round-trip digits, so the file shows 0.35, not 0.3499999940395355.
LevelJson LevelFloat(float value) {
    // The shortest form of a float takes at most about 15 characters, as in -1.17549435e-38, so 32
    // bytes leave room for the terminator, which to_chars does not write itself.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

// Each inner pair starts with a string, which makes the JSON library build an object here and not
// a list of lists.
LevelJson LevelVector(const engine::Vector3& v) {
    return LevelJson{{"x", LevelFloat(v.x)}, {"y", LevelFloat(v.y)}, {"z", LevelFloat(v.z)}};
}

LevelJson LevelVectors(const std::vector<engine::Vector3>& list) {
    // Started as an explicit array so that an empty list is written as []. A default LevelJson is
    // null, which LevelReadVectors refuses as "not a list".
    LevelJson out = LevelJson::array();
    for (const auto& v : list)
        out.push_back(LevelVector(v));
    return out;
}

// The fields common to all shapes. clipType is the tag that LevelCheckTag demands when the record
// is read back, so it can't be left out even though the list already tells the class.
void LevelWriteClipBase(LevelJson& out, const Erase::ClipBase& clip) {
    out["clipId"] = clip.clipId;
    out["clipType"] = static_cast<std::int32_t>(clip.clipType);
    out["_Position"] = LevelVector(clip._Position);
    out["angle"] = LevelFloat(clip.angle);
}

// A default LevelJson is null and turns into an object at its first keyed assignment, which
// happens in LevelWriteClipBase; the base fields therefore also come first in the text.
LevelJson LevelWriteClip(const Erase::ClipCircle& c) {
    LevelJson out;
    LevelWriteClipBase(out, c);
    out["radius"] = LevelFloat(c.radius);
    return out;
}
LevelJson LevelWriteClip(const Erase::ClipRectangle& c) {
    LevelJson out;
    LevelWriteClipBase(out, c);
    out["width"] = LevelFloat(c.width);
    out["height"] = LevelFloat(c.height);
    out["isCenter"] = c.isCenter;
    return out;
}
LevelJson LevelWriteClip(const Erase::ClipSector& c) {
    LevelJson out;
    LevelWriteClipBase(out, c);
    out["radius"] = LevelFloat(c.radius);
    out["sectorVal"] = LevelFloat(c.sectorVal);
    return out;
}
LevelJson LevelWriteClip(const Erase::ClipTriangle& c) {
    LevelJson out;
    LevelWriteClipBase(out, c);
    out["radius"] = LevelFloat(c.radius);
    out["diffAngle"] = LevelFloat(c.diffAngle);
    return out;
}
LevelJson LevelWriteClip(const Erase::ClipPolygon& c) {
    LevelJson out;
    LevelWriteClipBase(out, c);
    out["PosList"] = LevelVectors(c.PosList);
    return out;
}
LevelJson LevelWriteClip(const Erase::ClipSidePolygon& c) {
    LevelJson out;
    LevelWriteClipBase(out, c);
    out["radius"] = LevelFloat(c.radius);
    out["sidelength"] = c.sidelength;
    return out;
}
LevelJson LevelWriteClip(const Erase::ClipPointPolygon& c) {
    LevelJson out;
    LevelWriteClipBase(out, c);
    out["radius"] = LevelFloat(c.radius);
    out["insideRadius"] = LevelFloat(c.insideRadius);
    out["posNum"] = c.posNum;
    return out;
}

// The obstacle counterpart of LevelWriteClipBase: obstacleType is the required tag here.
void LevelWriteObstacleBase(LevelJson& out, const DObstacleBase& o) {
    out["obstacleId"] = o.obstacleId;
    out["obstacleType"] = static_cast<std::int32_t>(o.obstacleType);
    out["_Position"] = LevelVector(o._Position);
}
// Shared by traps and tallies, which both derive from DMoveBuildObstacle; LevelReadMoveBuild is
// its mirror.
void LevelWriteMoveBuild(LevelJson& out, const DMoveBuildObstacle& o) {
    LevelWriteObstacleBase(out, o);
    out["buildId"] = o.buildId;
    out["MoveRange"] = LevelFloat(o.MoveRange);
    out["MoveSpeed"] = LevelFloat(o.MoveSpeed);
    out["Width"] = LevelFloat(o.Width);
    out["IsMovePlane"] = o.IsMovePlane;
}

LevelJson LevelWriteObstacle(const DHeroObstacle& o) {
    LevelJson out;
    LevelWriteObstacleBase(out, o);
    out["heroId"] = o.heroId;
    out["CampType"] = static_cast<std::int32_t>(o.CampType);
    out["areaId"] = o.areaId;
    out["isWinCondition"] = o.isWinCondition;
    return out;
}
LevelJson LevelWriteObstacle(const DSoldierObstacle& o) {
    LevelJson out;
    LevelWriteObstacleBase(out, o);
    out["soldierId"] = o.soldierId;
    out["CampType"] = static_cast<std::int32_t>(o.CampType);
    out["FormationType"] = static_cast<std::int32_t>(o.FormationType);
    out["disInterval"] = LevelFloat(o.disInterval);
    out["formations"] = LevelVectors(o.formations);
    out["width"] = o.width;
    out["height"] = o.height;
    out["areaId"] = o.areaId;
    out["isWinCondition"] = o.isWinCondition;
    return out;
}
LevelJson LevelWriteObstacle(const DTrapObstacle& o) {
    LevelJson out;
    LevelWriteMoveBuild(out, o);
    return out;
}
LevelJson LevelWriteObstacle(const DTallyObstacle& o) {
    LevelJson out;
    LevelWriteMoveBuild(out, o);
    out["Num"] = o.Num;
    return out;
}
LevelJson LevelWriteObstacle(const DResistObstacle& o) {
    LevelJson out;
    LevelWriteObstacleBase(out, o);
    out["buildId"] = o.buildId;
    out["Scale"] = LevelFloat(o.Scale);
    out["Angle"] = LevelFloat(o.Angle);
    return out;
}
LevelJson LevelWriteObstacle(const DGemObstacle& o) {
    LevelJson out;
    LevelWriteObstacleBase(out, o);
    out["FormationType"] = static_cast<std::int32_t>(o.FormationType);
    out["disInterval"] = LevelFloat(o.disInterval);
    out["formations"] = LevelVectors(o.formations);
    out["width"] = o.width;
    out["height"] = o.height;
    out["Scale"] = LevelFloat(o.Scale);
    return out;
}

// A null record is written as null, so the records after it keep their index in the file. Reading
// such a file drops the entry and reports its position.
template <class T, class F>
LevelJson LevelWriteList(const RecordList<T>& list, F write) {
    LevelJson out = LevelJson::array();
    for (const auto& record : list)
        out.push_back(record ? write(*record) : LevelJson(nullptr));
    return out;
}

// ---- reading -------------------------------------------------------------------------------------

[[noreturn]] void LevelFail(const std::string& path, const std::string& what) {
    // Being noreturn, it lets callers use a value right after the check that guards it, without an
    // else branch.
    throw LevelFileError(path + ": " + what);
}

// Null means that the key is absent. A key holding JSON null gives a pointer to that null value,
// which the type checks of the readers then reject. The pointer looks into the parsed document and
// lives no longer than it.
const LevelJson* LevelMember(const LevelJson& obj, const char* key) {
    const auto found = obj.find(key);
    return found == obj.end() ? nullptr : &*found;
}

// Joins "HeroObstacles[3]" and "areaId" to "HeroObstacles[3].areaId"; an empty path, used for
// members of the root, gives the key alone.
std::string LevelPath(const std::string& path, const char* key) {
    return path.empty() ? key : path + "." + key;
}

// The checks run on the double, before the cast, because converting a double beyond the float
// range is undefined. The finite test has to come before the limit test, since a NaN compares
// false and would pass it. The limit holds for both signs and is inclusive: with 10, the value -10
// passes and -10.5 fails. Whole numbers such as 3 are accepted too.
float LevelNumber(const LevelJson& value, const std::string& path, float limit) {
    if (!value.is_number()) LevelFail(path, "not a number");
    const double v = value.get<double>();
    if (!std::isfinite(v)) LevelFail(path, "not a finite number");
    if (std::fabs(v) > limit) LevelFail(path, "out of range (at most " + std::to_string(limit) + " in size)");
    return static_cast<float>(v);
}

// The default limit is the largest float, so callers without a tighter bound still get a value
// that fits.
void LevelReadFloat(const LevelJson& obj, const char* key, const std::string& path, float& out,
                    float limit = std::numeric_limits<float>::max()) {
    if (const auto* v = LevelMember(obj, key)) out = LevelNumber(*v, LevelPath(path, key), limit);
}

// Reads a whole number and leaves out untouched when the key is absent. A number written with a
// fraction, even 3.0, is a float to the JSON library and is refused.
void LevelReadInt(const LevelJson& obj, const char* key, const std::string& path, std::int32_t& out,
                  std::int64_t lo = std::numeric_limits<std::int32_t>::min(),
                  std::int64_t hi = std::numeric_limits<std::int32_t>::max()) {
    const auto* v = LevelMember(obj, key);
    if (!v) return;
    const std::string at = LevelPath(path, key);
    // The parser stores literals without a minus sign as unsigned. They are compared as unsigned
    // because 18446744073709551615 would turn into -1 as a signed 64-bit number and slip through.
    // This branch tests only hi, so a caller must pass lo at or below zero and hi at or above it.
    if (v->is_number_unsigned()) {
        if (v->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)) LevelFail(at, "out of range");
        out = static_cast<std::int32_t>(v->get<std::uint64_t>());
        return;
    }
    if (!v->is_number_integer()) LevelFail(at, "not an integer");
    const std::int64_t n = v->get<std::int64_t>();
    if (n < lo || n > hi) LevelFail(at, "out of range");
    out = static_cast<std::int32_t>(n);
}

// No conversion from numbers: 0 and 1 are refused, only true and false pass.
void LevelReadBool(const LevelJson& obj, const char* key, const std::string& path, bool& out) {
    const auto* v = LevelMember(obj, key);
    if (!v) return;
    if (!v->is_boolean()) LevelFail(LevelPath(path, key), "not a boolean");
    out = v->get<bool>();
}

template <class E>
void LevelReadEnum(const LevelJson& obj, const char* key, const std::string& path, E& out, std::int32_t lo,
                   std::int32_t hi) {
    // The raw number goes through LevelReadInt first, so it fits 32 bits before it is compared
    // with the enum's own range. The bounds are inclusive and given by the caller; they must grow
    // along with the enum, or files with the new value are refused.
    std::int32_t raw = static_cast<std::int32_t>(out);
    if (!LevelMember(obj, key)) return;
    LevelReadInt(obj, key, path, raw);
    if (raw < lo || raw > hi) LevelFail(LevelPath(path, key), "unknown value " + std::to_string(raw));
    out = static_cast<E>(raw);
}

// Components that are absent become 0, not the record's former value: {"x": 2} reads as (2, 0, 0).
// A vector that is present thus replaces the default as a whole.
engine::Vector3 LevelVectorValue(const LevelJson& value, const std::string& path) {
    if (!value.is_object()) LevelFail(path, "not a vector {x, y, z}");
    engine::Vector3 v{};
    LevelReadFloat(value, "x", path, v.x, CutVxLevelFile::kMaxCoordinate);
    LevelReadFloat(value, "y", path, v.y, CutVxLevelFile::kMaxCoordinate);
    LevelReadFloat(value, "z", path, v.z, CutVxLevelFile::kMaxCoordinate);
    return v;
}

void LevelReadVector(const LevelJson& obj, const char* key, const std::string& path, engine::Vector3& out) {
    if (const auto* v = LevelMember(obj, key)) out = LevelVectorValue(*v, LevelPath(path, key));
}

void LevelReadVectors(const LevelJson& obj, const char* key, const std::string& path,
                      std::vector<engine::Vector3>& out, std::size_t limit) {
    const auto* v = LevelMember(obj, key);
    if (!v) return;
    const std::string at = LevelPath(path, key);
    if (!v->is_array()) LevelFail(at, "not a list");
    // The size is tested before memory is reserved and before the old points are cleared.
    if (v->size() > limit) LevelFail(at, "more than " + std::to_string(limit) + " points");
    // Points from the file replace the ones already in the list, so an empty list in the file
    // empties it, while an absent key leaves it alone.
    out.clear();
    out.reserve(v->size());
    for (std::size_t i = 0; i < v->size(); ++i)
        out.push_back(LevelVectorValue((*v)[i], at + "[" + std::to_string(i) + "]"));
}

// The element's tag must name, through the attribute table, the class of its list.
template <class E>
void LevelCheckTag(const LevelJson& obj, const char* key, const std::string& path, E expected) {
    // Unlike the other members the tag is required. expected is the tag the fresh record was
    // constructed with, and it is only compared, never overwritten: a different tag that names the
    // same class passes, and the record keeps its own.
    const auto* v = LevelMember(obj, key);
    const std::string at = LevelPath(path, key);
    if (!v) LevelFail(at, "missing tag");
    if (!v->is_number_integer()) LevelFail(at, "tag is not an integer");
    const std::int64_t raw = v->get<std::int64_t>();
    // Used below without a test, so the default tag of each record class read here must be in the
    // attribute table.
    const auto want = ClsEnumTypeOf(expected);
    // Tested before the cast to the enum, which could otherwise wrap a large number onto a valid
    // tag: 4294967297 would become 1 in 32 bits.
    if (raw < std::numeric_limits<std::int32_t>::min() || raw > std::numeric_limits<std::int32_t>::max())
        LevelFail(at, "unknown tag " + std::to_string(raw));
    const auto got = ClsEnumTypeOf(static_cast<E>(raw));
    if (!got) LevelFail(at, "unknown tag " + std::to_string(raw));
    if (got->ClsType() != want->ClsType())
        LevelFail(at, "tag " + std::to_string(raw) + " names " + std::string(got->ClsType()) + ", not " +
                          std::string(want->ClsType()));
}

// The tag comes first, so a record placed in the wrong list is reported as such and not through
// some field that doesn't fit.
void LevelReadClipBase(const LevelJson& obj, const std::string& path, Erase::ClipBase& c) {
    LevelCheckTag(obj, "clipType", path, c.clipType);
    LevelReadInt(obj, "clipId", path, c.clipId);
    LevelReadVector(obj, "_Position", path, c._Position);
    LevelReadFloat(obj, "angle", path, c.angle);
}

constexpr float kLevelRadius = CutVxLevelFile::kMaxRadius;
constexpr float kLevelSize = CutVxLevelFile::kMaxCoordinate;
// Applied with both signs to the corner counts. A negative count is accepted by the readers and
// costs nothing in LevelCost.
constexpr int kLevelCorners = CutVxLevelFile::kMaxCorners;

void LevelReadClip(const LevelJson& o, const std::string& p, Erase::ClipCircle& c) {
    LevelReadClipBase(o, p, c);
    LevelReadFloat(o, "radius", p, c.radius, kLevelRadius);
}
void LevelReadClip(const LevelJson& o, const std::string& p, Erase::ClipRectangle& c) {
    LevelReadClipBase(o, p, c);
    LevelReadFloat(o, "width", p, c.width, kLevelSize);
    LevelReadFloat(o, "height", p, c.height, kLevelSize);
    LevelReadBool(o, "isCenter", p, c.isCenter);
}
// sectorVal, like the angles of the other shapes, has no limit of its own; it only has to be a
// finite float.
void LevelReadClip(const LevelJson& o, const std::string& p, Erase::ClipSector& c) {
    LevelReadClipBase(o, p, c);
    LevelReadFloat(o, "radius", p, c.radius, kLevelRadius);
    LevelReadFloat(o, "sectorVal", p, c.sectorVal);
}
void LevelReadClip(const LevelJson& o, const std::string& p, Erase::ClipTriangle& c) {
    LevelReadClipBase(o, p, c);
    LevelReadFloat(o, "radius", p, c.radius, kLevelRadius);
    LevelReadFloat(o, "diffAngle", p, c.diffAngle);
}
void LevelReadClip(const LevelJson& o, const std::string& p, Erase::ClipPolygon& c) {
    LevelReadClipBase(o, p, c);
    LevelReadVectors(o, "PosList", p, c.PosList, CutVxLevelFile::kMaxListLength);
}
void LevelReadClip(const LevelJson& o, const std::string& p, Erase::ClipSidePolygon& c) {
    LevelReadClipBase(o, p, c);
    LevelReadFloat(o, "radius", p, c.radius, kLevelRadius);
    LevelReadInt(o, "sidelength", p, c.sidelength, -kLevelCorners, kLevelCorners);
}
// posNum counts pairs of corners, one outer and one inner, so a shape at the limit has twice that
// many corners; the level's budget counts both.
void LevelReadClip(const LevelJson& o, const std::string& p, Erase::ClipPointPolygon& c) {
    LevelReadClipBase(o, p, c);
    LevelReadFloat(o, "radius", p, c.radius, kLevelRadius);
    LevelReadFloat(o, "insideRadius", p, c.insideRadius, kLevelRadius);
    LevelReadInt(o, "posNum", p, c.posNum, -kLevelCorners, kLevelCorners);
}

void LevelReadObstacleBase(const LevelJson& o, const std::string& p, DObstacleBase& r) {
    LevelCheckTag(o, "obstacleType", p, r.obstacleType);
    LevelReadInt(o, "obstacleId", p, r.obstacleId);
    LevelReadVector(o, "_Position", p, r._Position);
}
// The range 0 to 2 stands for the values of ColorCampType and is shared by heroes and soldiers, so
// it has to be changed only here.
void LevelReadCamp(const LevelJson& o, const std::string& p, ColorCampType& camp) {
    LevelReadEnum(o, "CampType", p, camp, 0, 2);
}
void LevelReadMoveBuild(const LevelJson& o, const std::string& p, DMoveBuildObstacle& r) {
    LevelReadObstacleBase(o, p, r);
    LevelReadInt(o, "buildId", p, r.buildId);
    LevelReadFloat(o, "MoveRange", p, r.MoveRange, kLevelSize);
    LevelReadFloat(o, "MoveSpeed", p, r.MoveSpeed);
    LevelReadFloat(o, "Width", p, r.Width, kLevelSize);
    LevelReadBool(o, "IsMovePlane", p, r.IsMovePlane);
}

// Ids such as heroId and areaId may be any 32-bit number; whether they name something that exists
// is not checked while reading.
void LevelReadObstacle(const LevelJson& o, const std::string& p, DHeroObstacle& r) {
    LevelReadObstacleBase(o, p, r);
    LevelReadInt(o, "heroId", p, r.heroId);
    LevelReadCamp(o, p, r.CampType);
    LevelReadInt(o, "areaId", p, r.areaId);
    LevelReadBool(o, "isWinCondition", p, r.isWinCondition);
}
void LevelReadObstacle(const LevelJson& o, const std::string& p, DSoldierObstacle& r) {
    LevelReadObstacleBase(o, p, r);
    LevelReadInt(o, "soldierId", p, r.soldierId);
    LevelReadCamp(o, p, r.CampType);
    LevelReadEnum(o, "FormationType", p, r.FormationType, 0, 1);
    LevelReadFloat(o, "disInterval", p, r.disInterval, kLevelSize);
    LevelReadVectors(o, "formations", p, r.formations, CutVxLevelFile::kMaxFormationPoints);
    LevelReadInt(o, "width", p, r.width);
    LevelReadInt(o, "height", p, r.height);
    LevelReadInt(o, "areaId", p, r.areaId);
    LevelReadBool(o, "isWinCondition", p, r.isWinCondition);
}
void LevelReadObstacle(const LevelJson& o, const std::string& p, DTrapObstacle& r) {
    LevelReadMoveBuild(o, p, r);
}
// Num may be negative, within the same bound as positive values.
void LevelReadObstacle(const LevelJson& o, const std::string& p, DTallyObstacle& r) {
    LevelReadMoveBuild(o, p, r);
    LevelReadInt(o, "Num", p, r.Num, -CutVxLevelFile::kMaxTallyNum, CutVxLevelFile::kMaxTallyNum);
}
void LevelReadObstacle(const LevelJson& o, const std::string& p, DResistObstacle& r) {
    LevelReadObstacleBase(o, p, r);
    LevelReadInt(o, "buildId", p, r.buildId);
    LevelReadFloat(o, "Scale", p, r.Scale, kLevelSize);
    LevelReadFloat(o, "Angle", p, r.Angle);
}
void LevelReadObstacle(const LevelJson& o, const std::string& p, DGemObstacle& r) {
    LevelReadObstacleBase(o, p, r);
    LevelReadEnum(o, "FormationType", p, r.FormationType, 0, 1);
    LevelReadFloat(o, "disInterval", p, r.disInterval, kLevelSize);
    LevelReadVectors(o, "formations", p, r.formations, CutVxLevelFile::kMaxFormationPoints);
    LevelReadInt(o, "width", p, r.width);
    LevelReadInt(o, "height", p, r.height);
    LevelReadFloat(o, "Scale", p, r.Scale, kLevelSize);
}

// Appends the records of one list to out, each built from its defaults and then filled by read. An
// absent key adds nothing.
template <class T, class F>
void LevelReadList(const LevelJson& root, const char* key, RecordList<T>& out,
                   std::vector<std::string>& dropped, F read) {
    const auto* list = LevelMember(root, key);
    if (!list) return;
    if (!list->is_array()) LevelFail(key, "not a list");
    // Null entries count toward this limit as well, because it is tested before they are dropped.
    if (list->size() > CutVxLevelFile::kMaxListLength)
        LevelFail(key, "more than " + std::to_string(CutVxLevelFile::kMaxListLength) + " entries");
    // Paths use the index in the file, which can differ from the index in out: for [A, null, B]
    // out receives A and B, dropped receives "Circles[1]", and an error in B is reported at
    // "Circles[2]".
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string at = std::string(key) + "[" + std::to_string(i) + "]";
        const auto& element = (*list)[i];
        if (element.is_null()) {
            dropped.push_back(at);
            continue;
        }
        if (!element.is_object()) LevelFail(at, "not a record");
        auto record = std::make_shared<T>();
        read(element, at, *record);
        out.push_back(std::move(record));
    }
}

// ---- the level's budget ---------------------------------------------------------------------------

// Corners and outline of one shape, as its Calculation makes them (round figures: 24 corners a
// unit of radius, at least 10); outlines are bounds, never below the real length.
struct LevelShapeCost {
    // Kept as doubles so that summing the shapes of a whole level can't overflow as an integer
    // count could.
    double corners = 0.0;
    double outline = 0.0;
};

// A radius of 2 gives 48 corners; 0.1 gives floor(2.4) = 2, raised to 10. A negative radius also
// ends at 10.
double LevelRoundCorners(float radius) {
    return std::max(std::floor(static_cast<double>(radius) * 24.0), 10.0);
}

// The full circumference, which the polygon drawn inside the circle can't exceed.
LevelShapeCost LevelCost(const Erase::ClipCircle& c) {
    return {LevelRoundCorners(c.radius), 2.0 * std::numbers::pi * std::fabs(c.radius)};
}
LevelShapeCost LevelCost(const Erase::ClipRectangle& c) {
    return {4.0, 2.0 * (std::fabs(static_cast<double>(c.width)) + std::fabs(static_cast<double>(c.height)))};
}
LevelShapeCost LevelCost(const Erase::ClipSector& c) {
    const double r = std::fabs(c.radius);
    return {LevelRoundCorners(c.radius) + 1.0, 2.0 * r + 2.0 * std::numbers::pi * r};
}
// Three sides of one diameter each: radius 2 gives 12, whatever diffAngle is.
LevelShapeCost LevelCost(const Erase::ClipTriangle& c) {
    return {3.0, 6.0 * std::fabs(c.radius)};
}
// The remainder joins the last point to the first and closes the outline. With no points the loop
// doesn't run, so there is no division by zero.
LevelShapeCost LevelCost(const Erase::ClipPolygon& c) {
    double outline = 0.0;
    for (std::size_t i = 0; i < c.PosList.size(); ++i)
        outline += engine::Vector3::Distance(c.PosList[i], c.PosList[(i + 1) % c.PosList.size()]);
    return {static_cast<double>(c.PosList.size()), outline};
}
// A regular polygon inside a circle is shorter than the circle, so the circumference serves as the
// bound for any number of sides.
LevelShapeCost LevelCost(const Erase::ClipSidePolygon& c) {
    return {std::max(0.0, static_cast<double>(c.sidelength)), 2.0 * std::numbers::pi * std::fabs(c.radius)};
}
LevelShapeCost LevelCost(const Erase::ClipPointPolygon& c) {
    const double points = std::max(0.0, 2.0 * c.posNum);
    return {points, points * (std::fabs(c.radius) + std::fabs(c.insideRadius))};
}

// Null records are skipped here although Read has already dropped them, so the sum also works on
// lists that hold some.
template <class T>
void LevelAddCosts(const RecordList<T>& list, LevelShapeCost& total) {
    for (const auto& shape : list) {
        if (!shape) continue;
        const LevelShapeCost cost = LevelCost(*shape);
        total.corners += cost.corners;
        total.outline += cost.outline;
    }
}

// Works for records with a formations list, which here are soldiers and gems.
template <class T>
void LevelAddPoints(const RecordList<T>& list, std::size_t& total) {
    for (const auto& record : list)
        if (record) total += record->formations.size();
}

// Checks what the single readers can't see: the sums over the seven shape lists and over all
// formation points. Values equal to a limit pass. The ground is measured by its sides alone and
// adds nothing to the corner and outline totals.
void LevelCheckBudget(const EraseMapConfig& config) {
    using F = CutVxLevelFile;
    // Absolute values, because the readers accept negative widths and heights.
    if (const auto& g = config.GrassTerrain;
        g && (std::fabs(g->width) > F::kMaxGroundSize || std::fabs(g->height) > F::kMaxGroundSize))
        LevelFail("GrassTerrain",
                  "larger than " + std::to_string(static_cast<int>(F::kMaxGroundSize)) + " on a side");
    LevelShapeCost total;
    LevelAddCosts(config.Circles, total);
    LevelAddCosts(config.Rectangles, total);
    LevelAddCosts(config.Sectors, total);
    LevelAddCosts(config.Polygons, total);
    LevelAddCosts(config.PointPolygons, total);
    LevelAddCosts(config.SidePolygons, total);
    LevelAddCosts(config.Triangles, total);
    if (total.corners > static_cast<double>(F::kMaxTotalCorners))
        LevelFail("level", "the clip shapes have " + std::to_string(static_cast<long long>(total.corners)) +
                               " corners (at most " + std::to_string(F::kMaxTotalCorners) + ")");
    if (total.outline > F::kMaxTotalOutline)
        LevelFail("level", "the clip shapes' outline is " +
                               std::to_string(static_cast<long long>(total.outline)) + " long (at most " +
                               std::to_string(static_cast<long long>(F::kMaxTotalOutline)) + ")");
    std::size_t points = 0;
    LevelAddPoints(config.SoldierObstacles, points);
    LevelAddPoints(config.GemObstacles, points);
    if (points > F::kMaxTotalFormationPoints)
        LevelFail("level", "the formations have " + std::to_string(points) + " points (at most " +
                               std::to_string(F::kMaxTotalFormationPoints) + ")");
}

}  // namespace

// Builds the config in a local, so a failure hands out no half-read level. dropped is appended to,
// not cleared, and may already hold entries when an exception is thrown.
EraseMapConfig CutVxLevelFile::Read(std::string_view text, std::vector<std::string>& dropped) {
    LevelJson root;
    try {
        root = LevelJson::parse(text);
    } catch (const nlohmann::json::exception& error) {  // a syntax error or a number out of range
        // Turned into LevelFileError so that callers handle broken syntax and bad content through
        // the same type.
        throw LevelFileError(std::string("level: not JSON: ") + error.what());
    }
    if (!root.is_object()) LevelFail("level", "not a JSON object");
    EraseMapConfig config;
    if (const auto* grass = LevelMember(root, "GrassTerrain")) {
        if (!grass->is_object()) LevelFail("GrassTerrain", "not a record");
        // Fills the terrain a fresh EraseMapConfig already holds, so the default config must
        // create one. It is read as a plain rectangle, with the members of ClipRectangle and no
        // others.
        LevelReadClip(*grass, "GrassTerrain", static_cast<Erase::ClipRectangle&>(*config.GrassTerrain));
    }
    // An overload set can't be passed as an argument; the generic lambdas put off the choice until
    // LevelReadList knows its record type.
    const auto clip = [](const LevelJson& o, const std::string& p, auto& r) { LevelReadClip(o, p, r); };
    const auto obstacle = [](const LevelJson& o, const std::string& p, auto& r) {
        LevelReadObstacle(o, p, r);
    };
    // The lists are read in this order whatever their order in the text, which decides the order
    // of dropped and which of several errors is reported.
    LevelReadList(root, "Circles", config.Circles, dropped, clip);
    LevelReadList(root, "Rectangles", config.Rectangles, dropped, clip);
    LevelReadList(root, "Sectors", config.Sectors, dropped, clip);
    LevelReadList(root, "Polygons", config.Polygons, dropped, clip);
    LevelReadList(root, "PointPolygons", config.PointPolygons, dropped, clip);
    LevelReadList(root, "SidePolygons", config.SidePolygons, dropped, clip);
    LevelReadList(root, "Triangles", config.Triangles, dropped, clip);
    LevelReadList(root, "HeroObstacles", config.HeroObstacles, dropped, obstacle);
    LevelReadList(root, "SoldierObstacles", config.SoldierObstacles, dropped, obstacle);
    LevelReadList(root, "TrapObstacles", config.TrapObstacles, dropped, obstacle);
    LevelReadList(root, "ResistObstacles", config.ResistObstacles, dropped, obstacle);
    LevelReadList(root, "TallyObstacles", config.TallyObstacles, dropped, obstacle);
    LevelReadList(root, "GemObstacles", config.GemObstacles, dropped, obstacle);
    // A root member, hence the empty path: an error reads "CastlePosition.x" without a leading
    // dot.
    LevelReadVector(root, "CastlePosition", "", config.CastlePosition);
    // Comes last because it needs every shape and formation list filled.
    LevelCheckBudget(config);
    return config;
}

// For callers that don't care which null entries were left out; they are dropped all the same.
EraseMapConfig CutVxLevelFile::Read(std::string_view text) {
    std::vector<std::string> dropped;
    return Read(text, dropped);
}

// Writes the config as it stands, without testing limits or the budget; those apply when the text
// is read.
std::string CutVxLevelFile::Write(const EraseMapConfig& config) {
    const auto clip = [](const auto& r) { return LevelWriteClip(r); };
    const auto obstacle = [](const auto& r) { return LevelWriteObstacle(r); };
    LevelJson root;
    if (config.GrassTerrain)
        root["GrassTerrain"] = LevelWriteClip(static_cast<const Erase::ClipRectangle&>(*config.GrassTerrain));
    else
        root["GrassTerrain"] = nullptr;
    // LevelJson keeps keys in the order of assignment, so the order of these lines is the order in
    // the file; moving one changes the layout of every level written afterwards.
    root["Circles"] = LevelWriteList(config.Circles, clip);
    root["Rectangles"] = LevelWriteList(config.Rectangles, clip);
    root["Sectors"] = LevelWriteList(config.Sectors, clip);
    root["Polygons"] = LevelWriteList(config.Polygons, clip);
    root["PointPolygons"] = LevelWriteList(config.PointPolygons, clip);
    root["SidePolygons"] = LevelWriteList(config.SidePolygons, clip);
    root["Triangles"] = LevelWriteList(config.Triangles, clip);
    root["HeroObstacles"] = LevelWriteList(config.HeroObstacles, obstacle);
    root["SoldierObstacles"] = LevelWriteList(config.SoldierObstacles, obstacle);
    root["TrapObstacles"] = LevelWriteList(config.TrapObstacles, obstacle);
    root["ResistObstacles"] = LevelWriteList(config.ResistObstacles, obstacle);
    root["TallyObstacles"] = LevelWriteList(config.TallyObstacles, obstacle);
    root["GemObstacles"] = LevelWriteList(config.GemObstacles, obstacle);
    root["CastlePosition"] = LevelVector(config.CastlePosition);
    // Indents by one tab per level and ends the text with a line break.
    return root.dump(1, '\t') + "\n";
}

}  // namespace CutVx
