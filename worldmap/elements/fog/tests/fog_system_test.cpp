// The fog system on a fixed-delta player with its real worker: sizes, the three-state cycle, the
// queues, the hand-over of the matrices, registrations and a throwing pass. Every wait is a flush
// point (WaitForPass), never a sleep.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/time.h"
#include "worldmap/elements/fog/fow_stamp_container.h"
#include "worldmap/elements/fog/tests/fog_fixture.h"

namespace {

class FogSystemTest : public FogSystemFixture {
protected:
    void SetUp() override {
        FogSystemFixture::SetUp();
        FOWSystem::SetMatrixSink([this](const BinaryMatrix&, const BinaryMatrix&) { ++handOvers; });
    }
    void TearDown() override {
        FOWSystem::SetMatrixSink(nullptr);
        FogSystemFixture::TearDown();
    }
    // Frames until the system schedules a pass, the worker's pass, then the frame of the texture
    // pass: one whole cycle. Answers the frames it took to schedule.
    int Cycle() {
        int frames = 0;
        while (system->GetState() == FOWSystem::State::Blending && frames < 100) {
            player->RunFrame();
            ++frames;
        }
        EXPECT_TRUE(system->WaitForPass());
        player->RunFrame();
        return frames;
    }

    int handOvers = 0;
};

TEST_F(FogSystemTest, TheWorldMapSizesGiveSeventeenByTwentyFiveAreas) {
    Start(2080, 3120);
    EXPECT_EQ(system->GridWidthCount(), 17);
    EXPECT_EQ(system->GridHeightCount(), 25);
    EXPECT_EQ(system->cellSize, 128);
    EXPECT_EQ(system->blurSize, 8);
    EXPECT_EQ(system->gridFogMatrix->XSize(), 2080);
    EXPECT_EQ(system->gridVisionMatrix->YSize(), 3120);
    EXPECT_TRUE(system->WorkerRunning());
}

TEST_F(FogSystemTest, InitRefusesAThousandAreasASideAndASecondInitJoinsTheFirstWorker) {
    EXPECT_FALSE(system->Init(128 * 1000, 256));
    EXPECT_FALSE(system->WorkerRunning());
    {
        // 200 areas a side pass the key limit but would take 80 MB a matrix (four with the copies).
        engine::LogCapture log;
        EXPECT_FALSE(system->Init(128 * 200, 128 * 200));
        EXPECT_EQ(log.CountContaining("is larger than 134217728 cells"), 1u);
        EXPECT_FALSE(system->gridFogMatrix);
        EXPECT_FALSE(system->WorkerRunning());
    }
    Start(256, 256);
    Start(512, 256);  // stops and joins the first worker
    EXPECT_TRUE(system->WorkerRunning());
    EXPECT_EQ(system->GridWidthCount(), 4);
    system->Dispose();
    EXPECT_FALSE(system->WorkerRunning());
}

TEST_F(FogSystemTest, ACycleRunsThePassOnTheWorkerAndHandsTheMatricesOverOnce) {
    Start(512, 512);
    Reveal(1, 100, 100, 200, 200);
    const int frames = Cycle();
    EXPECT_LE(frames, 2) << "scheduled at the first frame past mNextUpdate";
    EXPECT_EQ(system->GetState(), FOWSystem::State::Blending);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(FOWSystem::ActiveCount(), 1u);
    EXPECT_TRUE(system->gridFogMatrix->Get(150, 150));
    // The next pass may be scheduled only updateFrequency later, and without a change it hands
    // nothing over.
    const float before = engine::Time::GetTime();
    Cycle();
    EXPECT_GE(engine::Time::GetTime() - before, system->updateFrequency);
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(system->PassCount(), 1);
}

TEST_F(FogSystemTest, QueuesCancelReplaceAndKeepTheActiveRevealer) {
    Start(512, 512);
    auto* first = Reveal(1, 10, 10, 50, 50);
    Reveal(2, 60, 60, 90, 90);
    FOWSystem::CancelAddRevealer(2);
    Cycle();
    EXPECT_EQ(FOWSystem::GetActiveRevealer(1), first);
    EXPECT_EQ(FOWSystem::GetActiveRevealer(2), nullptr) << "a cancelled addition never becomes active";
    // A second addition under an active id is dropped (back to its pool) at the next pass.
    auto* second = Reveal(1, 300, 300, 400, 400);
    Cycle();
    EXPECT_EQ(FOWSystem::GetActiveRevealer(1), first);
    EXPECT_EQ(second->usingSeq, 0u) << "the dropped one went back to its pool";
    // A cancelled removal leaves the active revealer in place.
    FOWSystem::RemoveRevealer(first);
    EXPECT_EQ(FOWSystem::CancelRemoveRevealer(1), first);
    Cycle();
    EXPECT_EQ(FOWSystem::GetActiveRevealer(1), first);
    FOWSystem::RemoveRevealer(first);
    Cycle();
    EXPECT_EQ(FOWSystem::ActiveCount(), 0u);
    EXPECT_EQ(first->usingSeq, 0u);
}

TEST_F(FogSystemTest, AnIdQueuedTwiceReplacesTheFirstEntry) {
    Start(512, 512);
    auto* a = Reveal(4, 10, 10, 50, 50);
    auto* b = Reveal(4, 20, 20, 60, 60);
    EXPECT_EQ(a->usingSeq, 0u) << "the replaced entry went back to its pool";
    Cycle();
    EXPECT_EQ(FOWSystem::GetActiveRevealer(4), b);
}

TEST_F(FogSystemTest, WithRenderingOffTheStateWaitsInUpdateTexture) {
    Start(512, 512);
    Reveal(1, 100, 100, 200, 200);
    system->enableRender = false;
    while (system->GetState() == FOWSystem::State::Blending)
        player->RunFrame();
    ASSERT_TRUE(system->WaitForPass());
    player->RunFrames(20);
    EXPECT_EQ(system->GetState(), FOWSystem::State::UpdateTexture);
    system->enableRender = true;
    player->RunFrame();
    EXPECT_EQ(system->GetState(), FOWSystem::State::Blending);
    EXPECT_EQ(system->blendFactor(), 0.0f);
}

// A pass run at once on the calling thread ends with the textures uploaded and the blend done;
// after a texture pass of the cycle the blend rises from 0 to 1 over textureBlendTime.
TEST_F(FogSystemTest, RenderImmediatelyAndTheBlendAfterATexturePass) {
    Start(512, 512);
    system->updateFrequency = 100.0f;  // one pass only
    std::vector<FOWGridAreaHitType> calls;
    system->AddGridChanged(1001, [&](FOWGridAreaHitType hit, FOWGridContainer*) { calls.push_back(hit); });
    calls.clear();
    Reveal(1, 100, 100, 200, 200);
    system->RenderImmediately();
    EXPECT_EQ(system->PassCount(), 1);
    EXPECT_TRUE(system->gridFogMatrix->Get(150, 150));
    EXPECT_EQ(system->GetState(), FOWSystem::State::Blending);
    EXPECT_EQ(system->blendFactor(), 1.0f);
    ASSERT_EQ(calls.size(), 1u) << "the texture pass called the area back";
    EXPECT_TRUE(HasHit(calls[0], FOWGridAreaHitType::FogIntersect));

    Reveal(2, 300, 300, 400, 400);
    Cycle();
    EXPECT_EQ(system->blendFactor(), 0.0f);
    const float step = engine::Time::DeltaTime() / system->textureBlendTime;
    for (int i = 1; i <= 5; ++i) {
        player->RunFrame();
        EXPECT_FLOAT_EQ(system->blendFactor(), std::min(1.0f, static_cast<float>(i) * step)) << i;
    }
    player->RunFrames(30);
    EXPECT_EQ(system->blendFactor(), 1.0f) << "held at 1";
}

TEST_F(FogSystemTest, GridCallbacksAreKeyedByColumnAndRow) {
    Start(2080, 3120);
    std::vector<FOWGridAreaHitType> calls;
    const auto record = [&](FOWGridAreaHitType type, FOWGridContainer*) { calls.push_back(type); };
    system->AddGridChanged(5003, record);
    ASSERT_EQ(calls.size(), 1u) << "called at once with the area's cover";
    EXPECT_EQ(system->GridArea(5, 3)->OnGridChanged != nullptr, true);
    system->AddGridChanged(-1, record);
    system->AddGridChanged(17 * 1000, record);  // column outside
    system->AddGridChanged(25, record);         // row outside
    EXPECT_EQ(calls.size(), 1u);
    // A revealer covering area (5, 3) with its margin: the tile hears "contained".
    Reveal(9, 5 * 128 - 40, 3 * 128 - 40, 6 * 128 + 40, 4 * 128 + 40);
    Cycle();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], FOWGridAreaHitType::FogContain | FOWGridAreaHitType::VisionContain);
    system->RemoveGridChanged(5003);
    EXPECT_EQ(system->GridArea(5, 3)->OnGridChanged, nullptr);
}

TEST_F(FogSystemTest, TheFirstStampOfAKeyIsKept) {
    Start(512, 512);
    auto first = std::make_shared<FOWStampContainer>(), second = std::make_shared<FOWStampContainer>();
    first->Init(100, 100, 20, 20);
    second->Init(300, 300, 20, 20);
    int called = 0;
    system->AddStampChanged(7, first, [&] { ++called; });
    system->AddStampChanged(7, second, [&] { ++called; });
    system->AddStampChanged(-1, second, [&] { ++called; });
    EXPECT_EQ(called, 2);
    EXPECT_EQ(system->stampContainers.at(7), first);
    system->RemoveStampChanged(7);
    EXPECT_TRUE(system->stampContainers.empty());
}

// A revealer whose rectangle cannot be read: the pass throws on the worker.
class FogThrowingRevealer : public IFOWRevealer {
public:
    void SetId(std::int32_t) override {}
    std::int32_t Id() const override { return 99; }
    bool IsValid() const override { return true; }
    engine::Vector3Int GetPosition() const override { return {}; }
    void Release() override { released = true; }
    bool IsChanged() const override { return true; }
    void SetIsChanged(bool) override {}
    std::int32_t GetWidth() const override { return 1; }
    std::int32_t GetHeight() const override { return 1; }
    void SetValid(bool) override {}
    eFOWLayer fogLevel() const override { return eFOWLayer::Fog; }
    void SetFogLevel(eFOWLayer) override {}
    std::int32_t xmin() const override { throw std::runtime_error("fog probe: unreadable revealer"); }
    std::int32_t ymin() const override { return 0; }
    std::int32_t xmax() const override { return 1; }
    std::int32_t ymax() const override { return 1; }
    bool released = false;
};

TEST_F(FogSystemTest, AThrowingPassIsReportedOnTheMainThreadAndTheCycleGoesOn) {
    Start(512, 512);
    std::vector<std::string> errors;
    const auto listener = engine::LogSink::AddListener(
        engine::Unowned([&](const engine::LogMessage& e) { errors.emplace_back(e.text); }));
    FogThrowingRevealer bad;
    FOWSystem::AddRevealer(&bad);
    Cycle();
    engine::MainThread::Drain();
    EXPECT_EQ(system->GetState(), FOWSystem::State::Blending);
    bool reported = false;
    for (const std::string& e : errors)
        reported |= e.find("unreadable revealer") != std::string::npos;
    EXPECT_TRUE(reported);
    FOWSystem::RemoveRevealer(&bad);
    Reveal(1, 100, 100, 200, 200);
    Cycle();
    Cycle();
    EXPECT_TRUE(bad.released);
    EXPECT_TRUE(system->gridFogMatrix->Get(150, 150)) << "the next passes run";
    engine::LogSink::RemoveListener(listener);
}

}  // namespace
