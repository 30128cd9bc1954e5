#pragma once
// A fog system on a fixed-delta player: the worker started by Init stays idle until a frame
// schedules a pass, so tests may also run the passes themselves on the test thread.

#include <gtest/gtest.h>

#include <memory>

#include "assets/class_obj_pool.h"
#include "platform/base/main_thread.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "worldmap/elements/fog/fow_grid_container.h"
#include "worldmap/elements/fog/fow_revealer.h"
#include "worldmap/elements/fog/fow_system.h"

class FogSystemFixture : public ::testing::Test {
protected:
    void SetUp() override {
        FOWSystem::LogicScale = 1;
        FOWSystem::IsAlphaVision = true;
        engine::MainThread::Drain();
        player = std::make_unique<engine::Player>();
        go = engine::GameObject::Create("FOW");
        system = go->AddComponent<FOWSystem>();
    }
    void TearDown() override {
        system->Dispose();
        FOWSystem::SetDisabledAreas({});
        engine::Object::DestroyImmediate(go);
        player.reset();
        engine::MainThread::Drain();
    }
    void Start(std::int32_t width, std::int32_t height) {
        ASSERT_TRUE(system->Init(width, height));
        system->OnCreateGridContainer();
    }
    // A valid character revealer over [x0, x1) × [z0, z1), queued for the next pass.
    FogOfWar::FOWCharactorRevealer* Reveal(std::int32_t id, std::int32_t x0, std::int32_t z0, std::int32_t x1,
                                           std::int32_t z1,
                                           eFOWLayer level = eFOWLayer::Fog | eFOWLayer::Vision) {
        auto* r = FogOfWar::FOWCharactorRevealer::Get();
        r->InitInfo(id);
        r->SetFogLevel(level);
        r->SetPosition({(x0 + x1) / 2, 0, (z0 + z1) / 2});
        r->SetSize(x1 - x0, z1 - z0);
        FOWSystem::AddRevealer(r);
        return r;
    }
    // The logic byte of a world cell on a layer (0 without a container).
    std::uint8_t Cell(eFOWLayer layer, std::int32_t x, std::int32_t z) {
        std::uint8_t gridVal = 0;
        FOWGridContainer* c = system->GetGridContainer(x / system->cellSize, z / system->cellSize, gridVal);
        return c ? c->Layer(layer).GetLogic(x % system->cellSize, z % system->cellSize) : gridVal;
    }

    std::unique_ptr<engine::Player> player;
    engine::GameObject* go = nullptr;
    FOWSystem* system = nullptr;
};
