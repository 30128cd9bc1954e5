/*
 * Feeds a fixed list of made-up server records through the element factory into cull-cell
 * streaming, then reports what became of them. Start turns the records into elements, Second
 * prints while the step runs, and Stop prints a last time and empties the store. The elements live
 * in the SceneThingsData singleton and the demo itself keeps just two flags, so Print reports
 * whatever that store holds, elements made elsewhere included. Start has to come first: without it
 * Second and Stop do nothing.
 */
#include "app/gameclient/worldmap_elements_demo.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/core/game_object.h"
#include "worldmap/core/i_world_map_resize.h"
#include "worldmap/elements/base/element_data_base.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_world_resize_mgr.h"
#include "worldmap/elements/scene_things_data.h"
#include "worldmap/elements/village.h"

namespace gameclient {

namespace {

// The demo's server records: building id, element id, then the record's own values.
struct ElementsDemoRecord {
    std::int32_t buildingId;
    std::int32_t id;
    std::int32_t level;
    std::int32_t skinId;
    std::int32_t x;
    std::int32_t y;
    std::int32_t resId;
};

constexpr std::int64_t kElementsDemoRole = 1001;
// Monsters take their map slot's id: the slot's neighbours turn them.
constexpr ElementsDemoRecord kElementsDemoRecords[] = {
    {9601, 960101, 2, 2, 276, 484, 0},  // main city, skin 2
    {9602, 960102, 1, 0, 270, 478, 0},  // villages, levels 1 to 3
    {9602, 960103, 2, 0, 281, 479, 0}, {9602, 960104, 3, 0, 274, 494, 0},
    {9603, 1, 1, 0, 269, 489, 0},                                          // monster of subtype 20
    {9604, 2, 1, 0, 282, 492, 0},                                          // monster of subtype 21
    {9605, 960105, 1, 0, 276, 468, 7}, {9606, 960106, 1, 0, 283, 470, 0},  // neutral city
};

// The factory's kinds in its table's order, with their names.
constexpr std::pair<SceneElementType, const char*> kElementsDemoKinds[] = {
    {SceneElementType::DefualtThings, "DefualtThings"},
    {SceneElementType::Rivers, "Rivers"},
    {SceneElementType::MainCity, "MainCity"},
    {SceneElementType::Village, "Village"},
    {SceneElementType::Freld, "Freld"},
    {SceneElementType::NeutralCity, "NeutralCity"},
    {SceneElementType::TowerCity, "TowerCity"},
    {SceneElementType::Monster, "Monster"},
    {SceneElementType::InternalCity, "InternalCity"},
    {SceneElementType::CityWall, "CityWall"},
    {SceneElementType::RoadPath, "RoadPath"},
    {SceneElementType::OldRoadPath, "OldRoadPath"},
    {SceneElementType::FogVision, "FogVision"},
    {SceneElementType::Water, "Water"},
    {SceneElementType::LegionPlayer, "LegionPlayer"},
    {SceneElementType::BattleGround, "BattleGround"},
    {SceneElementType::WorldMapBoss, "WorldMapBoss"},
    {SceneElementType::Wonder, "Wonder"},
    {SceneElementType::FogVisionStamp, "FogVisionStamp"},
};

void ElementsDemoPrint(const std::string& line) {
    std::printf("%s\n", line.c_str());
    // Flushing at once keeps the line even if the process ends abnormally in a later step.
    std::fflush(stdout);
}

// None stands for both a missing entity and an entity without data. It is not in
// kElementsDemoKinds, so such entries drop out of the printed list.
SceneElementType ElementsDemoKindOf(const SceneThing& thing) {
    const ElementDataBase* data = thing.entity ? thing.entity->Data() : nullptr;
    return data ? data->ElementType() : SceneElementType::None;
}

// The current scale of the first element of the kind whose model is in view, else of the first one.
float ElementsDemoScaleOf(const std::vector<SceneThing>& made, SceneElementType kind) {
    // Holds the first match while the search goes on for one with a model. With two cities, the
    // first without a model and the second with one, the second's scale is returned; if neither
    // has a model, the first's is.
    IWorldMapResize* fallback = nullptr;
    for (const SceneThing& thing : made) {
        auto* resizable = dynamic_cast<IWorldMapResize*>(thing.entity.get());
        if (!resizable || ElementsDemoKindOf(thing) != kind) continue;
        if (thing.entity->Entity()) return resizable->GetCrtScale().x;
        if (!fallback) fallback = resizable;
    }
    // A printed scale of 0.00 can therefore mean that no resizable element of the kind exists.
    return fallback ? fallback->GetCrtScale().x : 0.0f;
}

}  // namespace

struct ElementsDemo::State {
    bool running = false;
    bool listed = false;
};

ElementsDemo::ElementsDemo() : m_state(std::make_unique<State>()) {}

// Stop checks the running flag, so destruction after an explicit Stop, or without a Start, does
// nothing more.
ElementsDemo::~ElementsDemo() {
    Stop();
}

void ElementsDemo::Start() {
    State& s = *m_state;
    SceneThingsData& things = SceneThingsData::Instance();
    for (const ElementsDemoRecord& r : kElementsDemoRecords) {
        SimpleElementData record;
        record.InitData(kElementsDemoRole, r.level, r.skinId, r.x, r.y, 0, CampEnum::Neutral, 0);
        // Set separately from InitData, and before the factory gets the record. In the table only
        // building 9605 has a non-zero value, 7.
        record.resId = r.resId;
        things.Stream(SceneThingsData::CreateElementById(r.id, r.buildingId, record),
                      static_cast<std::int32_t>(eElementCullType::Block));
    }
    s.running = true;
    // Cleared so that a restart prints the kind list again.
    s.listed = false;
}

void ElementsDemo::Second() {
    State& s = *m_state;
    if (!s.running) return;
    Print();
}

void ElementsDemo::Print() {
    State& s = *m_state;
    const std::vector<SceneThing>& made = SceneThingsData::Instance().Streamed();
    // The list waits for the first Print rather than Start, which gives the map controller time to
    // add its own elements. If the step ends within its first second, the Print in Stop writes it.
    if (!s.listed) {
        s.listed = true;
        std::string line = "elements:";
        bool first = true;
        for (const auto& [kind, name] : kElementsDemoKinds) {
            int n = 0;
            for (const SceneThing& thing : made)
                n += ElementsDemoKindOf(thing) == kind ? 1 : 0;
            if (n == 0) continue;
            // The first entry gets no comma: one city and three villages give "elements: MainCity
            // 1, Village 3".
            line += fmt::format("{} {} {}", first ? "" : ",", name, n);
            first = false;
        }
        ElementsDemoPrint(line);
    }
    bool villagesShown = false;
    for (const SceneThing& thing : made) {
        // The asset or its object can be null while no model is held, which counts as hidden. One
        // active village is enough for "shown".
        const IGameAsset* held = thing.entity->Entity();
        if (ElementsDemoKindOf(thing) == SceneElementType::Village && held && held->Obj() &&
            held->Obj()->ActiveSelf())
            villagesShown = true;
    }
    const float cityScale = ElementsDemoScaleOf(made, SceneElementType::MainCity);
    const float fieldScale = ElementsDemoScaleOf(made, SceneElementType::Freld);
    ElementsDemoPrint(fmt::format("resize: height {:.1f}, city scale {:.2f}, field scale {:.2f}, villages {}",
                                  MapWorldResizeMgr::Instance().CurrentCameraSize(), cityScale, fieldScale,
                                  villagesShown ? "shown" : "hidden"));
}

void ElementsDemo::Stop() {
    State& s = *m_state;
    if (!s.running) return;
    // Has to run before the reset, because Print reads the very list that the reset empties.
    Print();
    s.running = false;
    // Out of streaming first (shown ones hide), then dropped and unregistered.
    SceneThingsData::Instance().Reset();
}

}  // namespace gameclient
