// The controller's new-skin list from the scripts' player data (a real Lua VM) and the stage's
// reward box from a real pool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/tests/flow_fixture.h"
#include "battle/flow/tests/slot_fixture.h"
#include "config/data_manager_links.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace flow_test {
namespace {

class NewSkinBoxTest : public FlowFixture {
protected:
    void Lua(const std::string& code) { ZluaMgr::Instance().LuaEnv()->DoString(code, "new skins"); }
    static std::string Text(const std::vector<HeroSkinCollection>* list) {
        if (!list) return "none";
        std::string out;
        for (const HeroSkinCollection& c : *list) {
            out += std::to_string(c.heroId) + ":";
            for (const HeroSkin& s : c.skinList)
                out +=
                    " " + std::to_string(s.skinId) + "/" + std::to_string(s.skinLev) + (s.isWear ? "w" : "");
            out += ";";
        }
        return out;
    }
};

TEST_F(NewSkinBoxTest, TheSkinListIsBuiltOnFirstReadOneCollectionPerHeroInTableOrder) {
    GameCtrl* ctrl = MakeCtrl();
    EXPECT_EQ(Text(ctrl->newSkinInfo()), "none");  // no "NewSkinInfo" yet: nothing built
    Lua(R"(Player = Player or {}
Player.NewSkinInfo = {
  { heroId = 7, isWear = false, heroSkinId = 71 },
  { heroId = 8, isWear = true, heroSkinId = 81, skinLev = 3 },
  { heroId = 7, isWear = true, heroSkinId = 72, skinLev = 2 },
  { heroId = 9, heroSkinId = 91 },            -- no isWear: skipped
  { isWear = true, heroSkinId = 99 },         -- no heroId: skipped
})");
    EXPECT_EQ(Text(ctrl->newSkinInfo()), "7: 71/1 72/2w;8: 81/3w;");

    // A reset leaves an empty list that later reads do not rebuild; an explicit rebuild does.
    ctrl->NewSkinInfo();
    EXPECT_EQ(Text(ctrl->newSkinInfo()), "");
    Lua("Player.NewSkinInfo = { { heroId = 5, isWear = true, heroSkinId = 50 } }");
    EXPECT_EQ(Text(ctrl->newSkinInfo()), "");
    ctrl->UpdateNewSkinActiveInfo();
    EXPECT_EQ(Text(ctrl->newSkinInfo()), "5: 50/1w;");
    // Without the table the list stays as it was.
    Lua("Player.NewSkinInfo = nil");
    ctrl->UpdateNewSkinActiveInfo();
    EXPECT_EQ(Text(ctrl->newSkinInfo()), "5: 50/1w;");
    // The config lookups see the same list through the controller's state.
    EXPECT_EQ(Text(DataManager::Instance().GameCtrl().newSkinInfo()), "5: 50/1w;");
}

TEST_F(NewSkinBoxTest, TheBoxStandsSixteenAheadOfTheControllerUnderItsParentUntilRemoved) {
    slot_test::Pool pool;
    engine::GameObject* parent = engine::GameObject::Create("Stage");
    parent->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
    GameCtrl* ctrl = MakeCtrl();
    ctrl->GetTransform()->SetParent(parent->GetTransform(), false);
    ctrl->GetTransform()->SetLocalPosition({3.0f, 0.0f, 15.0f});  // world z 20
    engine::GameObject* box = engine::GameObject::Create("box");
    pool.pool->Push("BoxAwardModel", box);

    const engine::Vector3 at = ctrl->AddBoxAward();
    ASSERT_EQ(ctrl->boxAward.Get(), box);
    EXPECT_EQ(box->GetTransform()->Parent(), parent->GetTransform());
    const engine::Vector3 local = box->GetTransform()->LocalPosition();
    EXPECT_EQ(local.x, 0.0f);
    EXPECT_EQ(local.y, 1.2f);
    EXPECT_EQ(local.z, 36.0f);
    EXPECT_TRUE(box->ActiveSelf());
    EXPECT_EQ(at.z, 41.0f);  // its world position: the parent's 5 ahead
    EXPECT_EQ(at.y, 1.2f);

    ctrl->DelBoxAward();
    EXPECT_EQ(ctrl->boxAward.Get(), nullptr);
    ctrl->DelBoxAward();  // nothing the second time
    EXPECT_EQ(ctrl->boxAward.Get(), nullptr);
}

TEST_F(NewSkinBoxTest, WithoutABoxHandedOverTheErrorIsWrittenAndTheZeroVectorReturned) {
    LogCapture errors;
    GameCtrl* ctrl = MakeCtrl();
    ctrl->GetTransform()->SetPosition({0.0f, 0.0f, 20.0f});
    engine::Vector3 at = ctrl->AddBoxAward();  // no pool at all
    EXPECT_EQ(at.x, 0.0f);
    EXPECT_EQ(at.y, 0.0f);
    EXPECT_EQ(at.z, 0.0f);
    slot_test::Pool pool;  // a pool that has no box and cannot load one
    at = ctrl->AddBoxAward();
    EXPECT_EQ(at.z, 0.0f);
    EXPECT_EQ(ctrl->boxAward.Get(), nullptr);
    EXPECT_EQ(errors.Count("尚未缓存数据，有问题！！！"), 2u);
}

}  // namespace
}  // namespace flow_test
