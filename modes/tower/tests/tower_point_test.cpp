// Tower points (which cards they take, which enemies reach their hero, placing, releasing, the
// merge arrow and the active skill) and the home's HP panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "battle/flow/tests/over_fixture.h"
#include "modes/tower/tests/tower_hero_fixture.h"
#include "platform/ui/text.h"

namespace {

using TDM = TowerDefenseManager;
using Kind = TDefenseNodeType;
using over_test::Hook;

// Two rows that differ in id and place kind are enough here: combat and ranger tell a card's kind
// apart in CheckType, and serve as same row and other row in CanPlace. Each test builds its point
// from a node kind and a place mask.
class TowerPointTest : public tower_test::TowerHeroFixture {
protected:
    const hero_tower* combat = TowerRow(1001, TDHeroSerach::Nearest, TDHeroPlace::Combat);
    const hero_tower* ranger = TowerRow(1002, TDHeroSerach::Nearest, TDHeroPlace::Ranger);
};

TEST_F(TowerPointTest, CheckTypeReadsThePlaceBitOfTheCardKind) {
    struct Case {
        const char* name;
        Kind kind;
        std::int32_t mask;
        TDHeroPlace card;
        bool takes;
    };
    // The mask is read bit by bit: Combat and All ask for bit 0, Ranger for bit 1. Mask 2 is
    // binary 10, so it takes a ranger and refuses the other two; mask 1 does the opposite, and -1
    // has all bits set. The node kind is checked as well, since an end node refuses a card even
    // with -1.
    const Case cases[] = {
        {"ranger on an area without bit 1", Kind::AreaPoint, 1, TDHeroPlace::Ranger, false},
        {"ranger on an area with mask -1", Kind::AreaPoint, -1, TDHeroPlace::Ranger, true},
        {"ranger on an obstruct with bit 1", Kind::Obstruct, 2, TDHeroPlace::Ranger, true},
        {"combat on an obstruct without bit 0", Kind::Obstruct, 2, TDHeroPlace::Combat, false},
        {"combat on an area with bit 0", Kind::AreaPoint, 1, TDHeroPlace::Combat, true},
        {"an all card needs bit 0", Kind::AreaPoint, 2, TDHeroPlace::All, false},
        {"an end node takes nothing", Kind::EndPoint, -1, TDHeroPlace::Combat, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Point(c.kind, c.mask)->CheckType(static_cast<std::int32_t>(c.card)), c.takes) << c.name;
    // A point built without a node has no mask to read and has to refuse cards instead of reading
    // through null.
    TowerPoint bare(nullptr, nullptr);
    EXPECT_FALSE(bare.CheckType(static_cast<std::int32_t>(TDHeroPlace::Combat)));
    EXPECT_FALSE(bare.CanPlace(combat, 1));
}

TEST_F(TowerPointTest, APointKeepsItsNodeAfterTheMapIsGone) {
    auto point = Point(Kind::AreaPoint, 2);
    // The fixture's nodes go away while the point lives on, so the checks after this line hold
    // only if the point does not depend on that list for its node.
    nodes.clear();  // the map's nodes freed once the map is built
    EXPECT_TRUE(point->CheckType(static_cast<std::int32_t>(TDHeroPlace::Ranger)));
    EXPECT_FALSE(point->CheckType(static_cast<std::int32_t>(TDHeroPlace::Combat)));
    ASSERT_NE(point->config, nullptr);
    EXPECT_EQ(point->config->nodeType, Kind::AreaPoint);
}

TEST_F(TowerPointTest, ATakenPointTakesOnlyTheSameRowAtTheSameLevel) {
    auto point = Point(Kind::Obstruct, -1);
    EXPECT_TRUE(point->CanPlace(combat, 3));
    // The hero stands at level 2. From here the mask of -1 no longer decides: the same row at
    // level 3 is refused for its level, and the ranger at level 2 for its row.
    point->PlaceHero(Hero("h", combat, {5.0f}, 2), false, false);
    EXPECT_TRUE(point->CanPlace(combat, 2));
    EXPECT_FALSE(point->CanPlace(combat, 3));
    EXPECT_FALSE(point->CanPlace(ranger, 2));
}

TEST_F(TowerPointTest, CheckTargetByEnemyKindAndSquaredDistance) {
    struct Case {
        const char* name;
        Kind kind;
        std::int32_t target;
        float x;
        std::int32_t answer;
    };
    // The thresholds passed below are squared, 9 and 4. At x 1.0 the squared distance 1 is inside
    // both and answers 2; at 2.5 it is 6.25, inside 9 only, and answers 1; at 3.0 it is exactly 9
    // and answers 0, so the limit itself is out of range. A target value or node kind that does
    // not fit answers 0 at distance 1 too.
    const Case cases[] = {
        {"both bits: a walker, on an obstruct", Kind::Obstruct, 3, 1.0f, 2},
        {"both bits: a walker, not on an area", Kind::AreaPoint, 3, 1.0f, 0},
        {"fly on an area", Kind::AreaPoint, 2, 1.0f, 2},
        {"all anywhere", Kind::AreaPoint, -1, 1.0f, 2},
        {"none", Kind::Obstruct, 0, 1.0f, 0},
        {"normal range only", Kind::Obstruct, 1, 2.5f, 1},  // 6.25 of 4 and 9
        {"squared distance at the normal threshold", Kind::Obstruct, 1, 3.0f, 0},
    };
    for (const Case& c : cases) {
        auto point = Point(c.kind, -1);
        // Asked before a hero stands there, the same enemy gets 0, even in the rows whose answer
        // is 2 afterwards. The y of 0.76 is the height a placed hero has, so x alone makes the
        // distance.
        EXPECT_EQ(point->CheckTarget(c.target, 9.0f, 4.0f, {c.x, 0.76f, 0.0f}), 0) << "empty: " << c.name;
        point->PlaceHero(Hero("h", combat), false, false);
        EXPECT_EQ(point->CheckTarget(c.target, 9.0f, 4.0f, {c.x, 0.76f, 0.0f}), c.answer) << c.name;
    }
}

TEST_F(TowerPointTest, TheMergeArrowShowsOnlyOverAHero) {
    auto point = Point(Kind::Obstruct, -1);
    engine::GameObject* arrow = point->arrow.Get()->GetGameObject();
    EXPECT_FALSE(arrow->ActiveSelf());
    // With no hero to merge with, the request is dropped entirely: placeable stays None, so the
    // stored state and the arrow cannot disagree.
    point->SetPlaceable(TowerPoint::Placeable::Merge);
    EXPECT_EQ(point->placeable, TowerPoint::Placeable::None);
    EXPECT_FALSE(arrow->ActiveSelf());
    point->PlaceHero(Hero("h", combat), false, false);
    point->SetPlaceable(TowerPoint::Placeable::Merge);
    EXPECT_EQ(point->placeable, TowerPoint::Placeable::Merge);
    EXPECT_TRUE(arrow->ActiveSelf());
    // Swap is a valid state over a hero but has no arrow, so leaving Merge has to hide it.
    point->SetPlaceable(TowerPoint::Placeable::Swap);
    EXPECT_EQ(point->placeable, TowerPoint::Placeable::Swap);
    EXPECT_FALSE(arrow->ActiveSelf());
}

TEST_F(TowerPointTest, ReleaseOnlyLetsTheStandingHeroGoAndMarksThePointEmpty) {
    auto point = Point(Kind::Obstruct, -1);
    point->SetIndex(4);
    TowerHero* hero = Hero("h", combat);
    point->PlaceHero(hero, false, false);
    TDM::SetPlace(point.get());
    // Releasing a hero that does not stand here must change nothing; otherwise a late call for
    // another hero would free a taken point.
    point->Release(Hero("other", combat));
    EXPECT_TRUE(point->HasHero());
    EXPECT_EQ(std::count(TDM::tp_empty.begin(), TDM::tp_empty.end(), 4), 0);
    point->Release(hero);
    EXPECT_FALSE(point->HasHero());
    EXPECT_EQ(point->postion(), engine::Vector3{});
    // The index is expected exactly once, as a duplicate would offer the same point twice. An
    // empty point reports the zero vector as its position.
    EXPECT_EQ(std::count(TDM::tp_empty.begin(), TDM::tp_empty.end(), 4), 1);
}

TEST_F(TowerPointTest, RecyclingTheHeroFreesThePoint) {
    auto point = Point(Kind::Obstruct, -1);
    TowerHero* hero = Hero("h", combat);
    // Holds a share of the hero, so that hero->tp can still be read after recycling whatever other
    // owners let go of it.
    const std::shared_ptr<FakeBehaviour> keep = hero->shared_from_this();
    point->PlaceHero(hero, false, false);
    point->RecyleHero();
    EXPECT_FALSE(point->HasHero());
    EXPECT_EQ(hero->tp, nullptr);
}

TEST_F(TowerPointTest, ReplaceRecyclesTheStandingHeroAndTakesThePoint) {
    auto point = Point(Kind::Obstruct, -1);
    point->SetIndex(2);
    TowerHero* old = Hero("old", combat);
    const std::shared_ptr<FakeBehaviour> keepOld = old->shared_from_this();
    point->PlaceHero(old, false, false);
    // Puts the index in the empty list although the point is taken, so that the check below shows
    // Replace itself removing it.
    TDM::tp_empty = {2};
    TowerHero* merged = Hero("merged", combat, {5.0f}, 2);
    point->Replace(merged, false);
    EXPECT_TRUE(old->isdel);
    EXPECT_EQ(point->Hero(), merged);
    EXPECT_TRUE(TDM::tp_empty.empty());
    // The new hero is set at the point's origin raised by 0.76, wherever it was before.
    EXPECT_EQ(merged->Transform()->LocalPosition(), (engine::Vector3{0.0f, 0.76f, 0.0f}));
}

TEST_F(TowerPointTest, TheWarningFollowsPlayWarning) {
    auto point = Point(Kind::Obstruct, -1);
    engine::GameObject* warning = point->effect_yujing.Get();
    EXPECT_FALSE(warning->ActiveSelf());
    point->PlayWarning(true);
    EXPECT_TRUE(warning->ActiveSelf());
    point->PlayWarning(false);
    EXPECT_FALSE(warning->ActiveSelf());
}

TEST_F(TowerPointTest, ActiveSkillNeedsFullMorale) {
    int releases = 0;
    // Takes the place of the real release and counts the calls, so the test sees only whether the
    // morale gate let one through, and that it asks for no audio.
    Hook<bool(SkillReleaser*, bool)> release("SkillReleaser", "ReleaseActiveSkill", 0,
                                             [&](SkillReleaser*, bool audio) {
                                                 EXPECT_FALSE(audio);
                                                 ++releases;
                                                 return true;
                                             });
    auto point = Point(Kind::Obstruct, -1);
    // On an empty point the call has to return without touching a hero. After that 999 is still
    // refused and 1000 is the first value that releases.
    point->ActiveSkill();
    TowerHero* hero = Hero("h", combat);
    point->PlaceHero(hero, false, false);
    hero->_morale = 999;
    point->ActiveSkill();
    EXPECT_EQ(releases, 0);
    hero->_morale = 1000;
    point->ActiveSkill();
    EXPECT_EQ(releases, 1);
}

TEST_F(TowerPointTest, TheHomesHpSetBeforeItsPanelLoadsShowsWhenItLoads) {
    engine::GameObject* go = engine::GameObject::Create("type_shuijing");
    auto* widget = go->AddComponent<UIWidget>();
    engine::GameObject* guide = engine::GameObject::Create("guide");
    guide->GetTransform()->SetParent(go->GetTransform(), false);
    // Declared before home, which is given its address, so it is destroyed after home.
    TDefenseEndNodeConfig node;
    TowerEndPoint home(0, widget, &node);
    // The panel has not loaded yet, so home has to remember the 7 and write it when the text
    // arrives.
    home.SetHp(7);
    // Waits for the load frame by frame but gives up after 20, so a panel that does not come fails
    // the assertion below instead of hanging the test.
    for (int i = 0; i < 20 && !home.hpPanel; ++i)
        Frames(1);
    ASSERT_TRUE(home.text_hp);
    EXPECT_EQ(home.text_hp.Get()->text(), "7");
    home.SetHp(2);
    EXPECT_EQ(home.text_hp.Get()->text(), "2");
    home.SetGuideStatus(false);
    EXPECT_FALSE(guide->ActiveSelf());
    home.SetGuideStatus(true);
    EXPECT_TRUE(guide->ActiveSelf());
    home.Clear();
    EXPECT_FALSE(home.hpPanel);
}

}  // namespace
