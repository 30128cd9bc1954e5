// The element records as classes the scripts make and read: the server's element record, the data
// of every element and of the server-driven ones, the hash-id bases and the grid-to-world
// transform, with the kinds of elements and events as constant tables.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/math/vector2_int.h"
#include "platform/math/vector3.h"
#include "script/lua/script_binder.h"
#include "worldmap/core/angle_of_view_table.h"
#include "worldmap/core/db/scene_entity_contracts.h"
#include "worldmap/core/scene_element_type.h"
#include "worldmap/elements/base/camp_enum.h"
#include "worldmap/elements/base/element_base_scripts.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/base/element_hash_id.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/net_element_data_base.h"
#include "worldmap/elements/base/scene_element_data.h"
#include "worldmap/elements/base/simple_element_data.h"

// Each class named in a Base<> here is bound above the class that names it: SceneElementData, then
// ElementDataBase, then NetElementDataBase and the data kinds. A new kind goes below its base in
// the same way.
void BindElementDataScripts(ScriptBinder& b) {
    using T = SceneElementType;
    // The strings are the names the scripts write, kept apart from the C++ enumerators. Renaming
    // an enumerator changes nothing for the scripts, while touching a string, even an odd spelling
    // such as Freld, breaks each script that uses it. A new element kind needs its own entry here
    // to be reached by name.
    b.Enum<SceneElementType>({{"None", T::None},
                              {"DefualtThings", T::DefualtThings},
                              {"MainCity", T::MainCity},
                              {"Village", T::Village},
                              {"Monster", T::Monster},
                              {"NeutralCity", T::NeutralCity},
                              {"Freld", T::Freld},
                              {"ScaleThings", T::ScaleThings},
                              {"TowerCity", T::TowerCity},
                              {"InternalCity", T::InternalCity},
                              {"CityWall", T::CityWall},
                              {"Wonder", T::Wonder},
                              {"RoadPath", T::RoadPath},
                              {"FogVision", T::FogVision},
                              {"LegionPlayer", T::LegionPlayer},
                              {"BattleGround", T::BattleGround},
                              {"WorldMapBoss", T::WorldMapBoss},
                              {"OldRoadPath", T::OldRoadPath},
                              {"FogVisionStamp", T::FogVisionStamp},
                              {"Water", T::Water},
                              {"Rivers", T::Rivers}});
    // The two-argument SetConfig of a record casts its row's EventType to this enumeration, and a
    // null row reads as None.
    b.Enum<SceneEventType>(
        {{"None", SceneEventType::None}, {"Inner", SceneEventType::Inner}, {"Outer", SceneEventType::Outer}});

    // Scripts can make one, fill it and pass it to a record's SetData. ElementDataBase ignores the
    // call, so the values arrive only in a class that overrides SetData; DefaultData, for one,
    // does not.
    b.Class<SimpleElementData>()
        .Constructor<>()
        .Field("roleId", &SimpleElementData::roleId)
        .Field("level", &SimpleElementData::level)
        .Field("skinId", &SimpleElementData::skinId)
        .Field("x", &SimpleElementData::x)
        .Field("y", &SimpleElementData::y)
        .Field("brokenVillageResId", &SimpleElementData::brokenVillageResId)
        .Field("resId", &SimpleElementData::resId)
        .Field("camp", &SimpleElementData::camp)
        .Field("resIdx", &SimpleElementData::resIdx)
        .Method("InitData", &SimpleElementData::InitData)
        .Method("InitBossData", &SimpleElementData::InitBossData);
    b.Class<SimpleMapItemObject>()
        .Constructor<>()
        .Field("roleId", &SimpleMapItemObject::roleId)
        .Field("slotId", &SimpleMapItemObject::slotId)
        .Field("itemId", &SimpleMapItemObject::itemId)
        .Field("level", &SimpleMapItemObject::level)
        .Field("state", &SimpleMapItemObject::state);

    // No constructor is bound, so scripts make one of the derived records. The accessors are
    // virtual and a call lands in the override: writing WorldMapResId on an ElementDataBase also
    // looks the row up, and HashId of a MapGridData with Id 42 reads 2000042. SetConfig has two
    // overloads, hence the casts that pick one. In ElementDataBase, assigning the Config property
    // stores the row alone, while the SetConfig method also sets the element type and derives the
    // event type from the row.
    b.Class<SceneElementData>()
        .Property("Config", &SceneElementData::Config,
                  static_cast<void (SceneElementData::*)(const buildings*)>(&SceneElementData::SetConfig))
        .Property("BuildingId", &SceneElementData::BuildingId, &SceneElementData::SetBuildingId)
        .Property("ElementType", &SceneElementData::ElementType, &SceneElementData::SetElementType)
        .Property("EventType", &SceneElementData::EventType, &SceneElementData::SetEventType)
        .Property("WorldMapResId", &SceneElementData::WorldMapResId, &SceneElementData::SetWorldMapResId)
        .Property("Id", &SceneElementData::Id, &SceneElementData::SetId)
        .Property("HashId", &SceneElementData::HashId)
        .Method("Init", &SceneElementData::Init)
        .Method("SceneRecycle", &SceneElementData::SceneRecycle)
        .Method("SetData", &SceneElementData::SetData)
        .Method("SetConfig", static_cast<void (SceneElementData::*)(const buildings*, SceneElementType)>(
                                 &SceneElementData::SetConfig));
    // The per-level scale table: CS.AngleOfViewTable (t:Get(level) is nil for a level without one).
    b.Class<AngleOfViewTable>()
        .Constructor<>()
        .Property("Count", [](const AngleOfViewTable& t) { return static_cast<std::int32_t>(t.size()); })
        .Method("ContainsKey",
                [](const AngleOfViewTable& t, std::int32_t level) { return t.count(level) != 0; })
        .Method("Get",
                [](const AngleOfViewTable& t, std::int32_t level) -> std::optional<float> {
                    // Find answers a pointer into the table, so the value is copied out before it
                    // reaches the script and a later Set or Remove cannot leave the script with a
                    // stale pointer.
                    const float* scale = t.Find(level);
                    // An empty optional keeps a missing level apart from a stored scale of 0. With
                    // the roads' default table, level 6 gives 2.0 and level 8 gives nil.
                    return scale ? std::optional<float>(*scale) : std::nullopt;
                })
        .Method("Set", [](AngleOfViewTable& t, std::int32_t level, float scale) { t[level] = scale; })
        .Method("Remove", [](AngleOfViewTable& t, std::int32_t level) { return t.erase(level); })
        .Method("Clear", &AngleOfViewTable::clear)
        .Property("Keys", [](const AngleOfViewTable& t) {
            // Each read builds a new list, so a script may Set or Remove levels while it walks the
            // keys it got. The list does not follow later changes, and a loop should read the
            // property once rather than on each pass.
            std::vector<std::int32_t> keys;
            for (const auto& [level, scale] : t)
                keys.push_back(level);
            return keys;
        });
    // The owner of a record: read from a record it answers the element itself, as its own class.
    b.Class<IEventElementData>().Method("Register", &IEventElementData::Register);
    // EventElementData has no setter here because the owning element sets it from C++. Assigning
    // resCfg swaps the row only; worldMapResId and the view table stay, whereas SetWorldMapResId
    // updates all three when the row exists. Reading WorldMapAngleOfView is not neutral: on a
    // record without a table it creates an empty one, and HasWorldMapAngleOfView is true from then
    // on. The written return type keeps that lambda answering a reference; without it a Set would
    // change a copy. Destroy drops the table, so a reference taken earlier must not be used after
    // it.
    b.Class<ElementDataBase>()
        .Base<SceneElementData>()
        .Constructor<>()
        .Property("EventElementData", [](const ElementDataBase& d) { return d.EventElementData; })
        .Property("resCfg", &ElementDataBase::ResCfg, &ElementDataBase::SetResCfg)
        .Method("SetWorldMapResId", &ElementDataBase::SetWorldMapResId)
        .Property("WorldMapAngleOfView",
                  [](ElementDataBase& d) -> AngleOfViewTable& { return d.WorldMapAngleOfView(); })
        .Method("Destroy", &ElementDataBase::Destroy);
    // resIdx and level go through their setters, so a script's write runs the setter's code; the
    // plain fields such as roleId and camp are written directly. A new member whose change needs a
    // reaction belongs with the properties.
    b.Class<NetElementDataBase>()
        .Base<ElementDataBase>()
        .Constructor<>()
        .Field("roleId", &NetElementDataBase::roleId)
        .Field("x", &NetElementDataBase::x)
        .Field("y", &NetElementDataBase::y)
        .Field("skinId", &NetElementDataBase::skinId)
        .Field("brokenVillageResId", &NetElementDataBase::brokenVillageResId)
        .Field("isBattling", &NetElementDataBase::isBattling)
        .Field("titleNodeY", &NetElementDataBase::titleNodeY)
        .Field("camp", &NetElementDataBase::camp)
        .Property("resIdx", &NetElementDataBase::resIdx, &NetElementDataBase::SetresIdx)
        .Property("level", &NetElementDataBase::level, &NetElementDataBase::Setlevel)
        .Event("ReplaceModelAct", &NetElementDataBase::ReplaceModelAct);
    // The data kinds of the scenery and the server buildings.
    b.Class<DefaultData>()
        .Base<ElementDataBase>()
        .Constructor<>()
        .Field("angle", &DefaultData::angle)
        .Field("buildId", &DefaultData::buildId);
    // Adds no members to its base, but its own binding lets scripts construct this kind as a
    // distinct class.
    b.Class<BuildingData>().Base<NetElementDataBase>().Constructor<>();

    // A script builds a key as the base plus the element's own id, as MapGridData::HashId does.
    // The gap to the next base limits the ids: InternalCity has room for 1000000 before MapGrid
    // begins, MapGrid for only 10000 before MapCullGrid. The constants are constexpr, so they can
    // be read but not changed.
    b.Class<ElementHashId>()
        .StaticField("InternalCity", &ElementHashId::InternalCity)
        .StaticField("MapGrid", &ElementHashId::MapGrid)
        .StaticField("MapCullGrid", &ElementHashId::MapCullGrid)
        .StaticField("BattleGround", &ElementHashId::BattleGround)
        .StaticField("LegionPlayer", &ElementHashId::LegionPlayer)
        .StaticField("FogCityStamp", &ElementHashId::FogCityStamp)
        .StaticField("FogVision", &ElementHashId::FogVision);
    // The transforms answer the position they write.
    b.Class<ElementPosTramsform>()
        .Constructor<>()
        .Field("mapSize", &ElementPosTramsform::mapSize)
        .Method("PosTransform",
                [](const ElementPosTramsform& t, engine::Vector2Int at) {
                    // A script's write to mapSize shows in the next call, while positions already
                    // answered stay as they were.
                    engine::Vector3 out{};
                    t.PosTransform(at, out);
                    return out;
                })
        .Method("SizeTransform",
                [](const ElementPosTramsform& t, engine::Vector2Int size) {
                    // The answer's y is mapSize.y, the ground level, and not a height of the
                    // footprint.
                    engine::Vector3 out{};
                    t.SizeTransform(size, out);
                    return out;
                })
        .Method("InnernalPosTransform",
                [](const ElementPosTramsform& t, engine::Vector2Int at, engine::Vector2Int gridSize) {
                    // This one does not read mapSize, so changing that field moves nothing placed
                    // on the city grid.
                    engine::Vector3 out{};
                    t.InnernalPosTransform(at, gridSize, out);
                    return out;
                });
}
