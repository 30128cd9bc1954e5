// What a recorded battle keeps of the places it shows its units in: the holder a unit was put under
// and each of its parents with their own shown state, top-most first; and of a model given back to
// the pool, its state there. Only while recording.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/units/i_replay_links.h"
#include "battle/units/recorded_model.h"
#include "battle/units/tests/units_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

class HolderReplay : public IReplayLinks {
public:
    bool IsRecording() const override { return recording; }
    void UpdateParent(engine::GameObject* object) override { log.emplace_back("parent " + object->Name()); }
    void RecordActive(engine::GameObject* object) override {
        log.emplace_back((object->ActiveSelf() ? "shown " : "hidden ") + object->Name());
    }
    void UpdateObject(engine::GameObject* object, bool alloc) override {
        log.emplace_back(std::string(alloc ? "state+ " : "state ") + object->Name());
    }
    bool recording = true;
    std::vector<std::string> log;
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

TEST_F(RecordedModelTest, TheHolderAndEachOfItsParentsAreRecordedWithTheirShownStateTopMostFirst) {
    RecordedModel::RecordHolders(holder->GetTransform());
    const std::vector<std::string> expected{"parent model", "hidden slots", "shown slot", "shown model"};
    EXPECT_EQ(replay->log, expected);
}

TEST_F(RecordedModelTest, NothingIsRecordedWithoutARecordingOrAHolder) {
    replay->recording = false;
    RecordedModel::RecordHolders(holder->GetTransform());
    replay->recording = true;
    RecordedModel::RecordHolders(nullptr);
    EXPECT_TRUE(replay->log.empty());
}

TEST_F(RecordedModelTest, AModelGivenBackToThePoolIsRecordedWithItsStateThereWhileRecording) {
    RecordedModel::RecordPushed(holder);
    replay->recording = false;
    RecordedModel::RecordPushed(holder);
    replay->recording = true;
    RecordedModel::RecordPushed(nullptr);
    const std::vector<std::string> expected{"state model"};  // its own record only, none added
    EXPECT_EQ(replay->log, expected);
}

}  // namespace
