// What a recorded battle keeps of the places it shows its units in: the holder a unit was put under
// and each of its parents, with their shown state, top-most first, only while recording.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "battle/units/battle_links.h"
#include "battle/units/recorded_model.h"
#include "battle/units/tests/units_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

class HolderReplay : public IReplayLinks {
public:
    bool IsRecording() const override { return recording; }
    void UpdateObject(engine::GameObject* object, bool alloc) override {
        updated.emplace_back(object, alloc);
    }
    bool recording = true;
    std::vector<std::pair<engine::GameObject*, bool>> updated;
};

class RecordedModelTest : public units_test::UnitsFixture {
protected:
    RecordedModelTest() {
        top->SetActive(false);  // a slot a playback hides before it starts
        middle->GetTransform()->SetParent(top->GetTransform(), false);
        holder->GetTransform()->SetParent(middle->GetTransform(), false);
        BattleLinks::SetReplay(replay);
    }
    std::shared_ptr<HolderReplay> replay = std::make_shared<HolderReplay>();
    engine::GameObject* top = engine::GameObject::Create("slots");
    engine::GameObject* middle = engine::GameObject::Create("slot");
    engine::GameObject* holder = engine::GameObject::Create("model");
};

TEST_F(RecordedModelTest, TheHolderAndEachOfItsParentsAreRecordedTopMostFirst) {
    RecordedModel::RecordHolders(holder->GetTransform());
    const std::vector<std::pair<engine::GameObject*, bool>> expected{
        {top, true}, {middle, true}, {holder, true}};
    EXPECT_EQ(replay->updated, expected);
}

TEST_F(RecordedModelTest, NothingIsRecordedWithoutARecordingOrAHolder) {
    replay->recording = false;
    RecordedModel::RecordHolders(holder->GetTransform());
    replay->recording = true;
    RecordedModel::RecordHolders(nullptr);
    EXPECT_TRUE(replay->updated.empty());
}

}  // namespace
