/*
 * Holds the world-map declarations as one constant table and hands it out as a span, so nothing is
 * built or registered at run time.
 */
#include "config/table_attributes.h"

namespace VexaLib::Data {

namespace {

using K = ColumnDeclaration::Kind;

// A TableTag row leaves field and value empty. In the other rows the field is the record's member:
// map_slot's `nameId` has the column name "name", and gridInfo's `elementType` is split at "|".
constexpr ColumnDeclaration kWorldMap[] = {
    {"Game.DB.AreaColor", {}, K::TableTag, {}},
    {"Game.DB.ushortPoint", {}, K::TableTag, {}},
    {"Game.DB.gridInfo", {}, K::TableTag, {}},
    {"Game.DB.map_block", {}, K::TableTag, {}},
    {"Game.DB.map_formation", {}, K::TableTag, {}},
    {"Game.DB.map_obstacle", {}, K::TableTag, {}},
    {"Game.DB.map_road", {}, K::TableTag, {}},
    {"Game.DB.map_slot", {}, K::TableTag, {}},
    {"Game.DB.map_vision", {}, K::TableTag, {}},
    {"Game.DB.boundaryPoin", "id", K::NameMap, "Id"},
    {"Game.DB.map_block", "id", K::NameMap, "Id"},
    {"Game.DB.map_obstacle", "id", K::NameMap, "Id"},
    {"Game.DB.map_road", "id", K::NameMap, "Id"},
    {"Game.DB.map_slot", "id", K::NameMap, "Id"},
    {"Game.DB.map_vision", "id", K::NameMap, "Id"},
    {"Game.DB.map_formation", "armynumber", K::NameMap, "Id"},
    {"Game.DB.map_slot", "nameId", K::NameMap, "name"},
    {"Game.DB.gridInfo", "elementType", K::Split, "|"},
    {"Game.DB.map_formation", "Formation", K::Split, "|"},
};

}  // namespace

// The span views static storage, so it stays valid after the call.
std::span<const ColumnDeclaration> WorldMapColumnDeclarations() {
    return kWorldMap;
}

}  // namespace VexaLib::Data
