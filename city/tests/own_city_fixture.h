#pragma once
// The own city laid out for real over the city fixture: main cities shown with the camera high and
// their models arrived, then the camera close at InternalExtra; the own one (`ownCity`) from a build list
// (by default the hall, wall 9007 and buildings 9002 and 9003 at indexes 1 to 4) over a grid plane.

#include <cstdint>
#include <memory>
#include <vector>

#include "city/city_build_manager.h"
#include "city/tests/city_core_fixture.h"
#include "worldmap/elements/culling/elements_show_queue.h"
#include "worldmap/elements/main_city.h"
#include "worldmap/elements/map_world_resize_mgr.h"

namespace city_core_test {

inline constexpr const char* kOwnCityList = R"(lists.own = {buildList = {
    {index = 1, buildingId = 9001, level = 1, pos = {x = 0, y = 0}},
    {index = 2, buildingId = 9007, level = 1, pos = {x = 0, y = 0}},
    {index = 3, buildingId = 9002, level = 1, pos = {x = 1, y = 2}},
    {index = 4, buildingId = 9003, level = 1, pos = {x = -1, y = -2}}}})";

class OwnCityFixture : public CityCoreFixture {
protected:
    OwnCityFixture() {
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(400.0f);
        Zoom(MapConstant::InternalExtra);
    }
    ~OwnCityFixture() override {
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(900.0f);
        for (auto& c : cities)
            if (c->IsInInnerCityArea()) c->SetIsInInnerCityArea(false);
        ownCity = nullptr;
        cities.clear();
        Game::SceneCull::ElementsShowQueue::Clear();
    }

    // A main city of that role shown with the camera high, its model arrived, then the camera close.
    MainCity& City(std::int64_t roleId, std::int32_t id) {
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(900.0f);
        auto made = std::make_unique<MainCity>(transform);
        made->Data()->SetId(id);
        made->Data()->roleId = roleId;
        made->Data()->SetWorldMapResId(chain_test::kTintedRes);
        made->SetGridPos({3, 4});
        made->InitData(false);
        made->OnShow(root.Get());
        Frames(1);
        MapWorldResizeMgr::Instance().SetCurrentCameraSize(400.0f);
        cities.push_back(std::move(made));
        return *cities.back();
    }
    // The show queue worked off and a frame run: every building's model arrived.
    void Drain() {
        for (int i = 0; i < 10; ++i)
            Game::SceneCull::ElementsShowQueue::FixedUpdate();
        Frames(1);
    }
    // The own city of that list entered, every building's model arrived.
    MyCityBuildManager& OwnCity(const char* list = kOwnCityList, std::int32_t id = 11) {
        Lua(list);
        GridPlane(-100.0f, 100.0f, -100.0f, 100.0f);
        ownCity = &City(kOwnRole, id);
        ownCity->SetIsInInnerCityArea(true);
        Drain();
        return CityBuildManager::Instance();
    }

    std::vector<std::unique_ptr<MainCity>> cities;
    MainCity* ownCity = nullptr;  // the own city's main city, once entered
};

}  // namespace city_core_test
