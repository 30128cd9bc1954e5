/*
 * Loads one level named by its table row, cuts the ground with the level's clip shapes and prints
 * a single line of counts and area. No player frames run here, so the loader helper empties the
 * main-thread queue itself until the answer arrives. A missing row or a failed load prints its
 * reason and returns false before any game object is created.
 */
#include "app/gameclient/cutvx_demo.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "assets/class_obj_pool.h"
#include "config/data_manager.h"
#include "config/generated/records/CutVxLevel.h"
#include "minigames/cutvx_level_loader.h"
#include "minigames/erase_container.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"
#include "platform/resource/resources.h"

namespace gameclient {

namespace {

constexpr std::int32_t kCutVxDemoLevelId = 1;
constexpr auto kCutVxTimeout = std::chrono::seconds(60);

// The level through the asset facade, or null (with the reason) after the wait.
std::shared_ptr<CutVx::EraseMapConfig> CutVxLoadLevel(const std::string& name, std::string& error) {
    // The callback writes these three through references, and the loop below watches `done` to
    // learn that the answer has come, whether it is a level or a reason.
    bool done = false;
    std::shared_ptr<CutVx::EraseMapConfig> loaded;
    CutVx::CutVxLevelLoader::Load(name,
                                  [&](std::shared_ptr<CutVx::EraseMapConfig> level, const std::string& why) {
                                      done = true;
                                      loaded = std::move(level);
                                      error = why;
                                  });
    const auto start = std::chrono::steady_clock::now();
    while (!done) {
        // While queued work is still being done the loop goes straight round again, without
        // sleeping or looking at the clock. The 60 s limit is therefore tested just when the queue
        // is empty.
        if (engine::MainThread::Drain() > 0) continue;
        if (std::chrono::steady_clock::now() - start > kCutVxTimeout) {
            error = "no answer from the asset facade";
            break;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return loaded;
}

}  // namespace

bool RunCutVxDemo(std::FILE* out) {
    const ::CutVxLevel* row = DataManager::Instance().GetCutVxLevelById(kCutVxDemoLevelId);
    if (!row) {
        fmt::print(out, "cutvx: no CutVxLevel row {}\n", kCutVxDemoLevelId);
        return false;
    }
    const std::string name = row->CfgUrl;
    std::string error;
    const auto loaded = CutVxLoadLevel(name, error);
    if (!loaded) {
        fmt::print(out, "cutvx: {}: {}\n", name, error);
        return false;
    }
    const CutVx::EraseMapConfig& level = *loaded;

    engine::GameObject* holder = engine::GameObject::Create("EraseContainer");
    int pieces = 0;
    int holes = 0;
    double area = 0.0;
    {
        // The container lives in its own block so that it is gone before the pool is cleared
        // below.
        Erase::EraseContainer container(
            engine::Resources::LoadShared<engine::Material>("Materials/EraseTerrain"),
            engine::Resources::LoadShared<engine::Material>("Materials/EraseHole"),
            engine::Resources::LoadShared<engine::Material>("Materials/EraseEdge"), nullptr);
        container.InitTerrain(*level.GrassTerrain, level.Clips());
        // GetFirst and GetNext walk the whole polygon tree, nested levels included, so a piece
        // lying inside a hole is counted as a piece too.
        for (const ClipperLib::PolyNode* node = container.Tree().GetFirst(); node; node = node->GetNext())
            ++(node->IsHole() ? holes : pieces);
        // ClipperLib::Area is signed by winding direction, so a hole wound against its outline is
        // subtracted: an outline of 100 with a hole of -20 adds up to 80.
        for (const auto& polygon : container.Subjects())
            area += ClipperLib::Area(polygon);
        container.ClearContainer();
    }
    // The demo leaves nothing behind: the pooled pieces and their holder go.
    Pool::ClassObjPool<Erase::EraseFillObject>::Clear();
    engine::Object::Destroy(holder);
    fmt::print(
        out,
        "cutvx: {}: {} clips, {} obstacles, castle (0, 0, {}), ground {} pieces, {} holes, area {:.2f}\n",
        name, level.Clips().size(), level.Obstacles().size(), level.CastlePosition.z, pieces, holes,
        area / 10000.0);
    std::fflush(out);
    return true;
}

}  // namespace gameclient
