/*
 * Fills the area around the camera's start with a grid of demo buildings, lets the streaming
 * controller show and hide them, and prints the state about once a second. Start creates the
 * elements and registers a cull object for each; Frame, called every frame, only reads and prints;
 * Stop takes it all down and prints the totals. State owns the elements and cull objects while the
 * controller is given plain pointers, so the order of steps in Stop matters. The map size is a
 * global that Start overrides and Stop puts back.
 */
#include "app/gameclient/worldmap_streaming_demo.h"

#include "app/gameclient/worldmap_elements_demo.h"

#include <cstdio>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "assets/worldmap/module_center.h"
#include "config/data_manager.h"
#include "config/generated/records/buildings.h"
#include "config/generated/records/map.h"
#include "platform/core/time.h"
#include "worldmap/core/map/map.h"
#include "worldmap/elements/base/element_data_kinds.h"
#include "worldmap/elements/base/element_pos_tramsform.h"
#include "worldmap/elements/base/season_mgr.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/e_element_cull_type.h"
#include "worldmap/elements/map_world_resize_mgr.h"
#include "worldmap/elements/scene_element_ctrl.h"
#include "worldmap/elements/scene_object.h"
#include "worldmap/elements/world_map_resize_element.h"

namespace gameclient {

namespace {

constexpr int kStreamDemoElements = 200;
constexpr std::int32_t kStreamDemoRows[] = {9501, 9502, 9503};
constexpr std::int32_t kStreamDemoFirstId = 960001;

}  // namespace

// A demo building that counts its shows and hides.
class StreamDemoElement final : public WorldMapResizeElement<BuildingData> {
public:
    // The counters are borrowed pointers into the demo's State, which therefore has to outlive the
    // element.
    StreamDemoElement(std::shared_ptr<const IMapPosTramsform> t, int* shows, int* hides)
        : WorldMapResizeElement<BuildingData>(std::move(t)), m_shows(shows), m_hides(hides) {}
    bool OnShow(engine::Transform* parent) override {
        // Counts the call, whatever the base class then answers.
        ++*m_shows;
        return WorldMapResizeElement<BuildingData>::OnShow(parent);
    }
    void OnHide() override {
        ++*m_hides;
        WorldMapResizeElement<BuildingData>::OnHide();
    }

private:
    int* m_shows;
    int* m_hides;
};

namespace {

void StreamDemoPrint(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

}  // namespace

struct StreamingDemo::State {
    MapCameraController* rig = nullptr;
    engine::Vector2 mapSize{};
    std::vector<std::unique_ptr<StreamDemoElement>> elements;
    // Declared after elements, and so destroyed before them, because each cull object points at
    // its element.
    std::vector<std::unique_ptr<Game::SceneCull::SceneObjectData>> cullObjects;
    std::vector<std::int32_t> cullTypes;
    ElementsDemo things;  // the server records and database obstacles made through the factory
    int shows = 0;
    int hides = 0;
    double nextLine = 0.0;
    bool running = false;
};

StreamingDemo::StreamingDemo() : m_state(std::make_unique<State>()) {}

StreamingDemo::~StreamingDemo() {
    Stop();
}

void StreamingDemo::Start(MapCameraController& rig) {
    State& s = *m_state;
    s.rig = &rig;
    // Saved even if the map row is missing, so Stop can restore it without a check.
    s.mapSize = ModuleCenter::MapSize;
    if (const ::map* row = DataManager::Instance().GetMapInfo(1))
        ModuleCenter::MapSize = {static_cast<float>(row->width), static_cast<float>(row->height)};
    SceneElementCtrl::Start(rig.m_camera.Get());
    auto transform = std::make_shared<ElementPosTramsform>();
    for (int i = 0; i < kStreamDemoElements; ++i) {
        const buildings* row = DataManager::Instance().GetBuildingById(kStreamDemoRows[i % 3]);
        auto e = std::make_unique<StreamDemoElement>(transform, &s.shows, &s.hides);
        BuildingData* data = e->Data();
        data->SetId(kStreamDemoFirstId + i);
        // Without a config row the element still gets its id, place and size, so the grid stays
        // complete.
        if (row) {
            data->SetConfig(row, SceneElementType::ScaleThings);
            data->SetWorldMapResId(row->ResId);
        }
        // Rows of 20, 6 apart, 12 between rows, around the camera's start (320, -480).
        data->x = 260 + (i % 20) * 6;
        // For i = 47 the column is 7 and the row 2, giving x = 260 + 42 = 302 and y = 420 + 24 =
        // 444. Map y runs along negative world z, so the element stands at (302, 0, -444).
        data->y = 420 + (i / 20) * 12;
        e->InitData(false);
        e->SetPos({static_cast<float>(data->x), 0.0f, -static_cast<float>(data->y)});
        e->SetSize({4.0f, 0.0f, 4.0f});
        auto cull = std::make_unique<Game::SceneCull::SceneObjectData>(e.get());
        // Every tenth element is of type World, 20 of the 200; the rest are Block.
        const auto type =
            static_cast<std::int32_t>(i % 10 == 0 ? eElementCullType::World : eElementCullType::Block);
        // Passes the raw pointer. Moving the unique_ptr into the vector below does not change the
        // object's address.
        SceneElementCtrl::Add(cull.get(), type);
        s.elements.push_back(std::move(e));
        s.cullObjects.push_back(std::move(cull));
        s.cullTypes.push_back(type);
    }
    s.things.Start();
    SeasonMgr::Instance().SeasonChange(SeasonEnum::Winter);
    s.nextLine = engine::Time::TimeAsDouble() + 1.0;
    s.running = true;
}

void StreamingDemo::Frame() {
    State& s = *m_state;
    // The small tolerance lets a frame whose summed time falls a hair short of the second still
    // print.
    if (!s.running || engine::Time::TimeAsDouble() + 1e-9 < s.nextLine) return;
    // Adding to the old mark, not to the current time, keeps the lines from drifting. After a long
    // stall they catch up one per frame: with the mark at 11 and the time at 13.2, this frame and
    // the next two print.
    s.nextLine += 1.0;
    // Covers only this demo's 200 buildings, not the elements of the record list.
    int shown = 0;
    for (const auto& cull : s.cullObjects)
        shown += cull->IsShowing() ? 1 : 0;
    std::size_t waitingShow = 0;
    for (const int priority : Game::SceneCull::ElementsShowQueue::PriorityKeys())
        waitingShow += Game::SceneCull::ElementsShowQueue::ShowQueueCount(priority);
    MapWorldResizeMgr& resize = MapWorldResizeMgr::Instance();
    const float scale =
        resize.GetScaleSizeByCameraY(resize.CurrentCameraSize(), ZoomScaleType::InternalCity, nullptr);
    const SceneElementCtrl& ctrl = SceneElementCtrl::Instance();
    StreamDemoPrint(fmt::format(
        "streaming: level {}, cells in view {}/{}, shown {}, waiting show {}, waiting hide {}, scale {:.2f}",
        s.rig ? s.rig->CurZoomType() : 0, ctrl.ShownCellCount(), ctrl.Cells().grids.size(), shown,
        waitingShow, Game::SceneCull::ElementsShowQueue::HideQueueCount(), scale));
    s.things.Second();
}

void StreamingDemo::Stop() {
    State& s = *m_state;
    if (!s.running) return;
    s.running = false;
    // Read before the reset, which clears the loaders.
    const std::size_t loaders = SceneElementCtrl::Instance().elementLoaders().size();
    // Goes first so that its closing lines are printed while the streaming controller is still up.
    s.things.Stop();
    // The loaders destroy the elements they hold (hiding the shown ones); then they go.
    SceneElementCtrl::Instance().Reset();
    // The elements must live through the reset, because hiding them calls OnHide on them. The cull
    // objects go before the elements they point at.
    s.cullObjects.clear();
    s.elements.clear();
    ModuleCenter::MapSize = s.mapSize;
    // Printed last so that the hides caused by the reset are in the total.
    StreamDemoPrint(fmt::format("streaming: {} shows, {} hides, {} loaders", s.shows, s.hides, loaders));
}

}  // namespace gameclient
