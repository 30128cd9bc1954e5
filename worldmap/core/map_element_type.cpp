/*
 * Expands a compact table of subtype ranges into a hash map once, in the constructor, so that
 * GetType is a single lookup.
 */
#include "worldmap/core/map_element_type.h"

#include <initializer_list>

#include "foundation/patch/patch_hook.h"

namespace {

// One type with a run of subtypes, both ends included: {1, 2, 19} stands for the 18 pairs (1, 2)
// to (1, 19).
struct ElementTypeRow {
    std::int32_t type;
    std::int32_t firstSubtype;
    std::int32_t lastSubtype;
    SceneElementType kind;
};

// Ranges of one type must not overlap: emplace keeps the first entry for a pair, so a later row
// would be ignored for it.
constexpr ElementTypeRow kElementTypeRows[] = {
    {1, 1, 1, SceneElementType::MainCity},        {1, 2, 19, SceneElementType::NeutralCity},
    {1, 20, 21, SceneElementType::Monster},       {1, 22, 34, SceneElementType::NeutralCity},
    {2, 1, 4, SceneElementType::Village},         {3, 1, 6, SceneElementType::Freld},
    {5, 1, 2, SceneElementType::DefualtThings},   {5, 3, 4, SceneElementType::Rivers},
    {5, 5, 9, SceneElementType::DefualtThings},   {6, 1, 1, SceneElementType::FogVision},
    {7, 1, 1, SceneElementType::LegionPlayer},    {8, 1, 4, SceneElementType::BattleGround},
    {9, 1, 1, SceneElementType::WorldMapBoss},    {12, 1, 1, SceneElementType::TowerCity},
    {13, 1, 1, SceneElementType::FogVisionStamp}, {16, 1, 1, SceneElementType::Wonder},
};

}  // namespace

MapElementType::MapElementType() {
    for (const ElementTypeRow& row : kElementTypeRows)
        for (std::int32_t sub = row.firstSubtype; sub <= row.lastSubtype; ++sub)
            elementTypeDict.emplace(Key{row.type, sub}, row.kind);
}

SceneElementType MapElementType::GetType(std::int32_t type, std::int32_t subType) {
    RW_PATCH(MapElementType, GetType, type, subType);
    // The pair is stored before the lookup, so key holds the last pair asked for even when the
    // answer is None.
    key = Key{type, subType};
    const auto it = elementTypeDict.find(key);
    return it != elementTypeDict.end() ? it->second : SceneElementType::None;
}
