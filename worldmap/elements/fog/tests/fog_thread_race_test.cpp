// The main thread adds, removes, moves, resizes and validates revealers, toggles disabled areas
// and registers callbacks while the worker runs passes; afterwards the matrices equal one
// single-threaded pass over the final set. Run under the thread sanitizer (docs/build.md, "Threads
// and the thread sanitizer").
#include <gtest/gtest.h>

#include "net/socket/thread_const.h"
#include "platform/base/random.h"
#include "worldmap/elements/fog/fow_logic.h"
#include "worldmap/elements/fog/tests/fog_fixture.h"

namespace {

class FogThreadRaceTest : public FogSystemFixture {
protected:
    void SetUp() override {
        savedSleep = Thread_Const::Fog_Sleep.load();
        Thread_Const::Fog_Sleep = 1;  // a busy worker
        FogSystemFixture::SetUp();
    }
    void TearDown() override {
        FogSystemFixture::TearDown();
        Thread_Const::Fog_Sleep = savedSleep;
    }
    std::int32_t savedSleep = 100;
};

TEST_F(FogThreadRaceTest, MainThreadChangesDuringPassesEndOnTheSinglePassResult) {
    auto* logic = go->AddComponent<FogOfWar::FOWLogic>();
    ASSERT_TRUE(logic->Init(1024, 1024));
    system->updateFrequency = 0;
    engine::RandomGenerator random;
    random.InitState(7);
    int callbacks = 0;
    // Changes every frame until the worker has run 200 passes among them (the cap only stops a
    // broken build).
    for (int step = 0; system->PassCount() < 200 && step < 50'000'000; ++step) {
        const std::int32_t id = random.Range(1, 40);
        IFOWRevealer* found = nullptr;
        auto* r =
            logic->GetCharactor(id, found) ? dynamic_cast<FogOfWar::FOWCharactorRevealer*>(found) : nullptr;
        switch (random.Range(0, 7)) {
            case 0:
                logic->AddCharactor(id, eFOWLayer::Fog | eFOWLayer::Vision,
                                    static_cast<float>(random.Range(0, 1024)),
                                    static_cast<float>(random.Range(0, 1024)), 100, 80);
                break;
            case 1:
                logic->RemoveRevealer(id);
                break;
            case 2:
                if (r) r->SetPosition({random.Range(0, 1024), 0, random.Range(0, 1024)});
                break;
            case 3:
                if (r) r->SetSize(random.Range(1, 300), random.Range(1, 300));
                break;
            case 4:
                if (r) r->SetValid(random.Range(0, 2) == 1);
                break;
            case 5:
                if (random.Range(0, 2) == 1) {
                    FOWSystem::SetDisabledAreas({{{static_cast<float>(random.Range(0, 1024)), 0,
                                                   static_cast<float>(random.Range(0, 1024))},
                                                  80,
                                                  60}});
                } else {
                    FOWSystem::SetDisabledAreas({});
                }
                FOWSystem::MarkChanged();
                break;
            case 6:
                system->AddGridChanged(FOWSystem::GetKey(random.Range(0, 8), random.Range(0, 8)),
                                       [&callbacks](FOWGridAreaHitType, FOWGridContainer*) { ++callbacks; });
                break;
        }
        player->RunFrame();
    }
    // Settle: a pass that starts after the last change, handed over.
    FOWSystem::MarkChanged();
    const std::int32_t passes = system->PassCount();
    while (system->PassCount() == passes || system->GetState() != FOWSystem::State::Blending) {
        if (system->GetState() == FOWSystem::State::NeedUpdate) {
            ASSERT_TRUE(system->WaitForPass());
        }
        player->RunFrame();
    }
    ASSERT_GE(system->PassCount(), 200);
    EXPECT_GT(callbacks, 0);
    EXPECT_EQ(FOWSystem::ActiveCount(), logic->Revealers().size());
    const std::vector<std::int32_t> fog = system->gridFogMatrix->matrix;
    const std::vector<std::int32_t> vision = system->gridVisionMatrix->matrix;
    // The worker is idle while the state is Blending: one pass here, on this thread.
    FOWSystem::MarkChanged();
    system->UpdateBuffer();
    EXPECT_EQ(system->gridFogMatrix->matrix, fog);
    EXPECT_EQ(system->gridVisionMatrix->matrix, vision);
    logic->Dispose();
}

}  // namespace
