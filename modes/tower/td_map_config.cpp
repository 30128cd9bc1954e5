// The map text: a JSON object with the map's own field names; nodes are objects with nodeType,
// nodeId, nodePosition [x, y] and, by list, endNodeId or nodePlace.
#include "modes/tower/td_map_config.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/math/color_utility.h"

namespace {

using json = nlohmann::json;

// Gives every node class the same plain function signature, so the table below can hold them as
// Factory. The new node's nodeType is still the default Born whatever its class, so set it before
// passing the node to AddNodeConfig, which sorts by it.
template <class T>
std::unique_ptr<TDefenseBaseNodeConfig> Make() {
    return std::make_unique<T>();
}

// Indexed by the numeric value of TDefenseNodeType, so the rows must stay in enum order.
const TDefenseNodeTypeAttribute kAttributes[] = {
    {"#FF0000", &Make<TDefenseBornNodeConfig>},
    {"#FFFF00", &Make<TDefenseAreaNodeConfig>},
    {"#FF8080", &Make<TDefenseObstructNodeConfig>},
    {"#FF00FF", &Make<TDefenseEndNodeConfig>},
};

// `place` is a bit number, not a mask: mask 2 admits place 1 (1 << 1 is 2) but not place 0 or 2. A
// mask of -1 admits every value, even those outside 0 to 30.
bool HasPlace(std::int32_t mask, std::int32_t place) {
    if (mask == -1) return true;
    // Keeps the shift defined and off the sign bit of the int32.
    if (place < 0 || place > 30) return false;
    return (mask & (1 << place)) != 0;
}

// A read failure naming where it happened.
struct ReadError {
    std::string text;
};

// Only an absent key yields the fallback; a present null or string throws ReadError, which Read
// catches.
float Number(const json& object, const char* key, float fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_number()) throw ReadError{where + ": " + key + " is not a number"};
    const double v = it->get<double>();
    // Checked before the cast, because converting a double beyond float's range is undefined.
    // 1e39, for example, is a valid double but is refused here.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max())
        throw ReadError{where + ": " + key + " is out of range"};
    return static_cast<float>(v);
}

std::int32_t Int(const json& object, const char* key, std::int32_t fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // A value written as 2.0 is parsed as a floating-point number and refused, not rounded.
    if (!it->is_number_integer()) throw ReadError{where + ": " + key + " is not an integer"};
    // Beyond int64 a whole number reads as unsigned; it never fits.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() > std::uint64_t{std::numeric_limits<std::int32_t>::max()})
        throw ReadError{where + ": " + key + " is out of range"};
    const auto v = it->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw ReadError{where + ": " + key + " is out of range"};
    return static_cast<std::int32_t>(v);
}

template <class T>
void ReadList(const json& root, const char* key, TDefenseNodeType type, std::vector<std::unique_ptr<T>>& list,
              const std::string& assetName) {
    auto it = root.find(key);
    if (it == root.end()) return;
    if (!it->is_array()) throw ReadError{assetName + ": " + key + " is not a list"};
    for (std::size_t i = 0; i < it->size(); ++i) {
        const json& item = (*it)[i];
        const std::string where = assetName + ": " + key + "[" + std::to_string(i) + "]";
        if (item.is_null()) {
            // The empty slot is kept so later entries hold their index, and Write puts it out as
            // null again. Read still refuses one in Borns.
            list.push_back(nullptr);
            continue;
        }
        if (!item.is_object()) throw ReadError{where + " is not a node"};
        auto node = std::make_unique<T>();
        // An absent nodeType takes the type of the list; a stored one has to agree with it.
        node->nodeType =
            static_cast<TDefenseNodeType>(Int(item, "nodeType", static_cast<std::int32_t>(type), where));
        if (node->nodeType != type) throw ReadError{where + ": nodeType does not match its list"};
        node->nodeId = Int(item, "nodeId", 0, where);
        if (auto pos = item.find("nodePosition"); pos != item.end()) {
            if (!pos->is_array() || pos->size() != 2 || !(*pos)[0].is_number() || !(*pos)[1].is_number())
                throw ReadError{where + ": nodePosition is not [x, y]"};
            // Wrapping the pair as an object lets Number apply its range check and name x or y in
            // the error. Both are known to be numbers by now, so the 0.0f fallbacks are not
            // reached.
            const json xy = json::object({{"x", (*pos)[0]}, {"y", (*pos)[1]}});
            node->nodePosition = {Number(xy, "x", 0.0f, where), Number(xy, "y", 0.0f, where)};
        }
        // These fields exist only in some node classes, so the branches must be dropped at compile
        // time for the others. The nodePlace fallbacks repeat the class defaults: 2 is 1 <<
        // HeroArea, 1 is 1 << HeroCombat.
        if constexpr (std::is_same_v<T, TDefenseBornNodeConfig>)
            node->endNodeId = Int(item, "endNodeId", 0, where);
        if constexpr (std::is_same_v<T, TDefenseAreaNodeConfig>)
            node->nodePlace = Int(item, "nodePlace", 2, where);
        if constexpr (std::is_same_v<T, TDefenseObstructNodeConfig>)
            node->nodePlace = Int(item, "nodePlace", 1, where);
        list.push_back(std::move(node));
    }
}

json NodeJson(const TDefenseBaseNodeConfig& node) {
    return json{{"nodeType", static_cast<std::int32_t>(node.nodeType)},
                {"nodeId", node.nodeId},
                {"nodePosition", json::array({node.nodePosition.x, node.nodePosition.y})}};
}

// `extra` adds the fields of the node's own class to the shared ones from NodeJson; it is not
// called for empty entries.
template <class T, class Extra>
json ListJson(const std::vector<std::unique_ptr<T>>& list, Extra extra) {
    json out = json::array();
    for (const auto& node : list) {
        if (!node) {
            out.push_back(nullptr);
            continue;
        }
        json j = NodeJson(*node);
        extra(*node, j);
        out.push_back(std::move(j));
    }
    return out;
}

}  // namespace

engine::Color TDefenseNodeTypeAttribute::AttrColor() const {
    engine::Color color = engine::Color::White();
    // Returns a fresh white, so whatever a failed parse left in `color` is not used.
    if (!engine::ColorUtility::TryParseHtmlString(_color, color)) return engine::Color::White();
    return color;
}

std::string_view Description(TDefenseNodeType type) {
    switch (type) {
        case TDefenseNodeType::Born:
            return "出生点";
        case TDefenseNodeType::AreaPoint:
            return "释法点（不在路线上）";
        case TDefenseNodeType::Obstruct:
            return "阻碍点（在路线上）";
        case TDefenseNodeType::EndPoint:
            return "结束点";
    }
    return {};
}

std::string_view Description(TDefenseNodePlace place) {
    switch (place) {
        case TDefenseNodePlace::HeroCombat:
            return "近战英雄";
        case TDefenseNodePlace::HeroArea:
            return "范围英雄";
        case TDefenseNodePlace::Soldier:
            return "士兵";
    }
    return {};
}

const TDefenseNodeTypeAttribute* AttributeOf(TDefenseNodeType type) {
    const auto i = static_cast<std::int32_t>(type);
    // The bound 4 is the row count of kAttributes and has to change with it.
    return i >= 0 && i < 4 ? &kAttributes[i] : nullptr;
}

bool TDefenseAreaNodeConfig::IsHasPlace(std::int32_t place) const {
    return HasPlace(nodePlace, place);
}
bool TDefenseObstructNodeConfig::IsHasPlace(std::int32_t place) const {
    return HasPlace(nodePlace, place);
}

// Clearing first makes repeated calls harmless. Call it again after changing a list: added nodes
// are not found by GetNodeConfig until then, and pointers to removed ones dangle. The list order
// matters for duplicate ids, as GetNodeConfig stops at the first match, so a born node wins over
// an end node. Empty entries are copied as null.
void TDefenseMapConfig::OnAfterDeserialize() {
    AllPoints.clear();
    for (const auto& n : Borns)
        AllPoints.push_back(n.get());
    for (const auto& n : Areas)
        AllPoints.push_back(n.get());
    for (const auto& n : Obstructs)
        AllPoints.push_back(n.get());
    for (const auto& n : EndPoints)
        AllPoints.push_back(n.get());
}

namespace {

template <class T>
void File(std::vector<std::unique_ptr<T>>& list, std::unique_ptr<TDefenseBaseNodeConfig> cfg) {
    T* typed = dynamic_cast<T*>(cfg.get());
    // The list still gains an entry, but the node itself is destroyed with `cfg`.
    if (!typed) {
        list.push_back(nullptr);
        return;
    }
    // Ownership is given up before the typed pointer takes it, otherwise two owners would delete
    // one node.
    cfg.release();
    list.push_back(std::unique_ptr<T>(typed));
}

}  // namespace

void TDefenseMapConfig::AddNodeConfig(std::unique_ptr<TDefenseBaseNodeConfig> cfg) {
    if (!cfg) return;
    // A nodeType outside the four values matches no case, and the node is destroyed on return.
    switch (cfg->nodeType) {
        case TDefenseNodeType::Born:
            File(Borns, std::move(cfg));
            break;
        case TDefenseNodeType::AreaPoint:
            File(Areas, std::move(cfg));
            break;
        case TDefenseNodeType::Obstruct:
            File(Obstructs, std::move(cfg));
            break;
        case TDefenseNodeType::EndPoint:
            File(EndPoints, std::move(cfg));
            break;
    }
}

// Undoes GridToNodeId: 2005003 / 2000 is 1002 and the remainder 1003, which gives cell {2, 3}.
TDefenseGridCell TDefenseMapConfig::NodeIdToGrid(std::int32_t nodeId) {
    return {nodeId / 2000 - 1000, nodeId % 2000 - 1000};
}

// Packs both coordinates, shifted by 1000, into one number: {2, 3} becomes 1002 * 2000 + 1003 =
// 2005003. Ids are unique only while y lies in -1000 to 999; {0, 1000} gives 2002000, the same as
// {1, -1000}.
std::int32_t TDefenseMapConfig::GridToNodeId(TDefenseGridCell cell) {
    // In 64 bits: cells far outside the editor's range must not overflow.
    const std::int64_t id =
        (static_cast<std::int64_t>(cell.x) + 1000) * 2000 + (static_cast<std::int64_t>(cell.y) + 1000);
    return static_cast<std::int32_t>(id);
}

// Searches EndPoints itself, so it does not depend on AllPoints being current, and a node of
// another kind with the same id cannot hide the end node.
const TDefenseEndNodeConfig* TDefenseMapConfig::EndNode(std::int32_t nodeId) const {
    for (const auto& end : EndPoints)
        if (end && end->nodeId == nodeId) return end.get();
    return nullptr;
}

std::unique_ptr<TDefenseMapConfig> TDefenseMapConfig::Read(std::string_view text, std::string_view assetName,
                                                           std::string& error) {
    const std::string name(assetName);
    const json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = name + ": not a map object";
        return nullptr;
    }
    auto map = std::make_unique<TDefenseMapConfig>();
    try {
        // The member's current value is the fallback, so an absent key keeps the default from the
        // class.
        map->MapWidth = Number(root, "MapWidth", map->MapWidth, name);
        map->MapHeight = Number(root, "MapHeight", map->MapHeight, name);
        map->GridSize = Number(root, "GridSize", map->GridSize, name);
        ReadList(root, "Borns", TDefenseNodeType::Born, map->Borns, name);
        ReadList(root, "Areas", TDefenseNodeType::AreaPoint, map->Areas, name);
        ReadList(root, "Obstructs", TDefenseNodeType::Obstruct, map->Obstructs, name);
        ReadList(root, "EndPoints", TDefenseNodeType::EndPoint, map->EndPoints, name);
    } catch (const ReadError& e) {
        error = e.text;
        return nullptr;
    }
    // A stored AllPoints is never trusted: it is rebuilt from the four lists.
    map->OnAfterDeserialize();
    // Runs after all lists are read, since a born node may name any end node. After a successful
    // Read, Borns holds no null and each endNodeId resolves; a map without born nodes passes too.
    for (std::size_t i = 0; i < map->Borns.size(); ++i) {
        const auto& born = map->Borns[i];
        if (!born) {
            error = name + ": born node " + std::to_string(i) + " is empty";
            return nullptr;
        }
        if (!map->EndNode(born->endNodeId)) {
            error = name + ": born node " + std::to_string(born->nodeId) + " names no end node " +
                    std::to_string(born->endNodeId);
            return nullptr;
        }
    }
    return map;
}

// AllPoints is left out because Read rebuilds it. Nothing is checked here: Read takes the text
// back only if no born entry is empty and each names an existing end node.
std::string TDefenseMapConfig::Write() const {
    OnBeforeSerialize();
    const auto none = [](const auto&, json&) {};
    // Floats are widened to double, so 1.3f is written as 1.2999999523162842 and narrows back to
    // the same float. Keys come out in alphabetical order, not in the order given here.
    json root{
        {"MapWidth", MapWidth},
        {"MapHeight", MapHeight},
        {"GridSize", GridSize},
        {"Borns",
         ListJson(Borns, [](const TDefenseBornNodeConfig& n, json& j) { j["endNodeId"] = n.endNodeId; })},
        {"Areas",
         ListJson(Areas, [](const TDefenseAreaNodeConfig& n, json& j) { j["nodePlace"] = n.nodePlace; })},
        {"Obstructs", ListJson(Obstructs, [](const TDefenseObstructNodeConfig& n,
                                             json& j) { j["nodePlace"] = n.nodePlace; })},
        {"EndPoints", ListJson(EndPoints, none)}};
    return root.dump(1);
}
