#pragma once
// A tower-defence map: its size, its grid and four lists of nodes (born nodes where the monsters
// appear, area and obstruct nodes where hero cards stand, end nodes that are the homes). Stored as
// a JSON text under the map's ".asset" path; Read rebuilds AllPoints after reading, and refuses a
// map whose born node names no end node.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/color.h"
#include "platform/math/vector2.h"

enum class TDefenseNodeType : std::int32_t { Born = 0, AreaPoint = 1, Obstruct = 2, EndPoint = 3 };

enum class TDefenseNodePlace : std::int32_t { HeroCombat = 0, HeroArea = 1, Soldier = 2 };

class TDefenseBaseNodeConfig;

// The editor colour and the node class of a node type.
class TDefenseNodeTypeAttribute {
public:
    using Factory = std::unique_ptr<TDefenseBaseNodeConfig> (*)();
    TDefenseNodeTypeAttribute(std::string color, Factory type) : _color(std::move(color)), _type(type) {}

    // `_color` as an HTML colour; white when it does not parse.
    engine::Color AttrColor() const;
    Factory NodeType() const { return _type; }

    std::string _color;
    Factory _type;
};

// The description shown by the editor ("" for another value).
std::string_view Description(TDefenseNodeType type);
std::string_view Description(TDefenseNodePlace place);
// The attribute of a node type (null for another value).
const TDefenseNodeTypeAttribute* AttributeOf(TDefenseNodeType type);

class TDefenseBaseNodeConfig {
public:
    virtual ~TDefenseBaseNodeConfig() = default;

    static constexpr std::string_view kLabelNodeType = "节点类型";
    static constexpr std::string_view kLabelNodeId = "节点ID（唯一性）";
    static constexpr std::string_view kLabelNodePosition = "节点坐标";

    TDefenseNodeType nodeType = TDefenseNodeType::Born;
    std::int32_t nodeId = 0;
    engine::Vector2 nodePosition{};
};

class TDefenseBornNodeConfig : public TDefenseBaseNodeConfig {
public:
    static constexpr std::string_view kLabelEndNodeId = "结束点ID";
    std::int32_t endNodeId = 0;
};

inline constexpr std::string_view kLabelNodePlace =
    "放置兵种的掩码 1 << TDefenseNodePlace.HeroArea &  1 << TDefenseNodePlace.HeroCombat ";

class TDefenseAreaNodeConfig : public TDefenseBaseNodeConfig {
public:
    std::int32_t nodePlace = 2;
    bool IsHasPlace(std::int32_t place) const;
};

class TDefenseObstructNodeConfig : public TDefenseBaseNodeConfig {
public:
    std::int32_t nodePlace = 1;
    bool IsHasPlace(std::int32_t place) const;
};

class TDefenseEndNodeConfig : public TDefenseBaseNodeConfig {};

struct TDefenseGridCell {
    std::int32_t x = 0;
    std::int32_t y = 0;
    bool operator==(const TDefenseGridCell&) const = default;
};

class TDefenseMapConfig {
public:
    static constexpr std::string_view kLabelBorns = "出生点";
    static constexpr std::string_view kLabelAreas = "远程放置点";
    static constexpr std::string_view kLabelObstructs = "近战阻挡点";
    static constexpr std::string_view kLabelEndPoints = "结束点";

    float MapWidth = 80.0f;
    float MapHeight = 100.0f;
    float GridSize = 1.3f;
    // The lists own their nodes; an entry may be null (a node of the wrong class was added).
    std::vector<std::unique_ptr<TDefenseBornNodeConfig>> Borns;
    std::vector<std::unique_ptr<TDefenseAreaNodeConfig>> Areas;
    std::vector<std::unique_ptr<TDefenseObstructNodeConfig>> Obstructs;
    std::vector<std::unique_ptr<TDefenseEndNodeConfig>> EndPoints;
    // Every node of the four lists (not owning).
    std::vector<TDefenseBaseNodeConfig*> AllPoints;

    // After the text has been read: AllPoints = Borns, Areas, Obstructs, EndPoints.
    void OnAfterDeserialize();
    // Before it is written: nothing.
    void OnBeforeSerialize() const {}

    // The first node of AllPoints with the id, when it is a T; else null.
    template <class T>
    T* GetNodeConfig(std::int32_t nodeId) const {
        for (TDefenseBaseNodeConfig* node : AllPoints)
            if (node && node->nodeId == nodeId) return dynamic_cast<T*>(node);
        return nullptr;
    }
    const std::vector<TDefenseBaseNodeConfig*>& GetAllNodeConfigs() const { return AllPoints; }
    // Files the node into the list of its nodeType (null when its class is not the type's);
    // AllPoints is left as it is.
    void AddNodeConfig(std::unique_ptr<TDefenseBaseNodeConfig> cfg);

    static TDefenseGridCell NodeIdToGrid(std::int32_t nodeId);
    static std::int32_t GridToNodeId(TDefenseGridCell cell);

    // The first end node with the id, or null.
    const TDefenseEndNodeConfig* EndNode(std::int32_t nodeId) const;

    // Reads the map text. On a bad text or a born node whose end node is missing: null, with
    // `error` naming `assetName` and what was wrong.
    static std::unique_ptr<TDefenseMapConfig> Read(std::string_view text, std::string_view assetName,
                                                   std::string& error);
    // The map as its text (the form Read takes).
    std::string Write() const;
};
