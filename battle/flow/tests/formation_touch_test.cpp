// The formation's touch input: scripted gestures in a scene with real rays, and what they leave
// behind (slot states, the saved team, the plates' effects) and tell the scripts (names, order and
// argument types checked in a real Lua VM).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/fight_team.h"
#include "battle/flow/slot_effects.h"
#include "battle/flow/tests/formation_touch_fixture.h"
#include "battle/units/i_audio_links.h"
#include "battle/units/i_ui_framework_links.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/player.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace touch_test {
namespace {

using formation_test::kHasModel;
using formation_test::kLock;
using formation_test::kNoModel;

// Plays gestures on the formation through real rays and compares the slots, the saved team and the
// exact text of the messages sent to the scripts. A unit drag is a press over a slot, a drag frame
// and a release; a bag drag begins with a StartDrag call and needs only the release. Messages pile
// up in the Lua VM until Take returns and empties them, so each expectation covers what was sent
// since the previous Take. Most tests call the mouse handlers directly, one feeds them through the
// frame watch, and others check a single rule or the order of steps.
constexpr const char* kPick = "ShowRecycle(boolean:true)";
// Every gesture that got past the press ends with this pair; a result message, if there is one,
// goes between the two.
constexpr const char* kEnd = "DragEnd() ShowRecycle(boolean:false)";

// A release that tells the scripts more than its end: DragEnd first, the hidden areas last.
std::string EndWith(const std::string& message) {
    return "DragEnd() " + message + " ShowRecycle(boolean:false)";
}

class FormationTouchTest : public TouchFixture {};

// Each row starts with a level 2 unit 121 in slot 1, drags it and checks slots 1 and 3. Slot 3 is
// checked even when the release is over an area or the bare ground, to show that it was left
// alone.
TEST_F(FormationTouchTest, ScriptedGesturesLeaveTheirSlotsAndTellTheScripts) {
    // setUp changes the common start and may be null. The point is a function because it is read
    // after setUp, when the case runs. source and target are the units expected afterwards in
    // slots 1 and 3.
    struct Case {
        const char* name;
        std::function<void()> setUp;
        int from;
        std::function<engine::Vector3()> to;
        Unit source, target;
        std::string messages;
    };
    const auto slot = [this](int id) {
        return [this, id] { return formation.Template(id).transform->Position(); };
    };
    // The merge row traces the rule: two units 121 at level 2 leave slot 1 empty and one unit at
    // level 3 in slot 3, and the message carries the new level. A different unit in the target, 5
    // at level 4, changes places instead.
    const Case cases[] = {
        {"a move to an empty slot",
         nullptr,
         1,
         slot(3),
         {0, 0, kNoModel},
         {121, 2, kHasModel},
         std::string(kPick) + " " + kEnd},
        {"an exchange",
         [this] { Place(3, 5, 4); },
         1,
         slot(3),
         {5, 4, kHasModel},
         {121, 2, kHasModel},
         std::string(kPick) + " " + kEnd},
        {"a merge",
         [this] { Place(3, 121, 2); },
         1,
         slot(3),
         {0, 0, kNoModel},
         {121, 3, kHasModel},
         std::string(kPick) + " " + EndWith("SendCompoundDone(integer:121,integer:3,integer:2)")},
        {"a pair at the top level",
         [this] {
             // The pair is already at the limit of 2, so it does not become level 3; both units
             // stay and the scripts are told that the top level is reached.
             Place(3, 121, 2);
             team->maxSoldierLevel = 2;
         },
         1,
         slot(3),
         {121, 2, kHasModel},
         {121, 2, kHasModel},
         std::string(kPick) + " " + EndWith("SolderCompoundMaxLevel(integer:121,integer:2,integer:2)")},
        {"a pair in the special team mode",
         [this] {
             // The same pair that merges in the earlier row. In this mode no level 3 appears and,
             // unlike at the top level, the scripts get no reason.
             Place(3, 121, 2);
             team->bSpecialTeamMode = true;
         },
         1,
         slot(3),
         {121, 2, kHasModel},
         {121, 2, kHasModel},
         std::string(kPick) + " " + kEnd},
        {"back onto its own slot",
         nullptr,
         1,
         slot(1),
         {121, 2, kHasModel},
         {0, 0, kNoModel},
         std::string(kPick) + " " + kEnd},
        {"onto a locked slot",
         [this] { formation.SlotOf(3).SetStatus(kLock); },
         1,
         slot(3),
         {121, 2, kHasModel},
         {0, 0, kLock},
         std::string(kPick) + " " + kEnd},
        {"the second recycle area before stage 5",
         [this] { team->curGuan = 4; },
         1,
         [this] { return team->recycle_2->GetTransform()->Position(); },
         {121, 2, kHasModel},
         {0, 0, kNoModel},
         std::string(kPick) + " " + kEnd},
        {"the second recycle area from stage 5",
         [this] { team->curGuan = 5; },
         1,
         [this] { return team->recycle_2->GetTransform()->Position(); },
         {121, 2, kHasModel},
         {0, 0, kNoModel},
         std::string(kPick) + " " + EndWith("WithdrawSoldier(integer:1,integer:121,integer:2)")},
        {"the first recycle area",
         [this] { team->bShowRecycle = true; },
         1,
         [this] { return team->recycle->GetTransform()->Position(); },
         {121, 2, kHasModel},
         {0, 0, kNoModel},
         std::string(kPick) + " " + EndWith("SendDismissSoldier(integer:1,integer:121,integer:2)")},
        {"nowhere",
         nullptr,
         1,
         [] {
             // A point on the ground box but over no slot or area, so the ray still meets the
             // ground and the unit goes home.
             return engine::Vector3{100.0f, 0.0f, 60.0f};
         },
         {121, 2, kHasModel},
         {0, 0, kNoModel},
         std::string(kPick) + " " + kEnd},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All rows share one scene, so whatever the previous row left in the two slots, a merged
        // unit or a lock for example, is cleared first.
        for (int id : {1, 3}) {
            formation.ModelOf(id).InitModels(0, 0, false, 0, 0, 0, 0, 0, nullptr, false);
            formation.SlotOf(id).SetStatus(kNoModel);
        }
        // The defaults come before setUp, which may override them: a limit of 99 lets level 2
        // pairs merge, and stage 10 is past the 5 from which the second recycle area works.
        team->maxSoldierLevel = 99;
        team->bSpecialTeamMode = false;
        team->bShowRecycle = false;
        team->curGuan = 10;
        Place(1, 121, 2);
        if (c.setUp) c.setUp();
        // Drops what the set-up may have sent, so the comparison starts at the press.
        messages.Take();
        Gesture(c.from, c.to());
        EXPECT_EQ(UnitAt(1), c.source);
        EXPECT_EQ(UnitAt(3), c.target);
        EXPECT_EQ(messages.Take(), c.messages);
        // The saved entry must follow the slot: the unit's id while it stands there, 0 once it has
        // moved or merged away.
        EXPECT_EQ(team->teamData[0]._soldierId, c.source.status == kHasModel ? c.source.tid : 0);
        EXPECT_FALSE(team->recycle_2->ActiveSelf()) << "the areas are hidden again";
        // The model's transform must end at its slot's origin even when the unit has left, or the
        // next unit built there would stand beside its plate.
        EXPECT_EQ(formation.ModelOf(1).GetTransform()->LocalPosition(), engine::Vector3::Zero());
    }
}

TEST_F(FormationTouchTest, AMergeLeavesItsSuccessEffectOnTheTargetPlate) {
    Place(1, 121, 2);
    Place(3, 121, 2);
    Gesture(1, 3);
    EXPECT_EQ(formation.EffectsNamed(3, "Eff_hecheng_success"), 1);
    // Index 2 is slot 3 and index 0 is slot 1: the save holds the merged unit once, at level 3,
    // and no trace of the dragged one.
    EXPECT_EQ(team->teamData[2]._soldierId, 121);
    EXPECT_EQ(team->teamData[2]._soldierLv, 3);
    EXPECT_EQ(team->teamData[0]._soldierId, 0);
    EXPECT_EQ(BattleLinks::Audio().PlayedSounds().back(), "compose");
    // The next release ends the plates' effects.
    Gesture(3, 3);
    EXPECT_EQ(formation.EffectsNamed(3, "Eff_hecheng_success"), 0);
}

TEST_F(FormationTouchTest, AGodOnlyGoesOntoAGodSlotAndAGodSlotTakesOnlyAGod) {
    team->slotGodTemplate = {team->slotTemplate[9]};  // slot 10 is a god slot
    Put(1, 3001, formation_test::kGod, 1);
    // Slot 3 is not in the god list, so the drop is refused and the god returns to slot 1. The
    // second gesture tries the opposite direction with a soldier over slot 10.
    Gesture(1, 3);
    EXPECT_EQ(UnitAt(1).tid, 3001) << "a god stays off an ordinary slot";
    EXPECT_EQ(Status(3), kNoModel);
    Place(2, 121, 2);
    Gesture(2, 10);
    EXPECT_EQ(UnitAt(2).tid, 121) << "a soldier stays off the god slot";
    EXPECT_EQ(Status(10), kNoModel);
}

TEST_F(FormationTouchTest, APressOnAnEmptyGodSlotOpensTheGodListAndAMissAnywhereSaysSo) {
    formation.SlotOf(10).slotType = 2;
    // Slot 10 is empty, so the press opens the list and picks nothing up, which is why bHitSlot
    // stays false.
    PointAtSlot(10);
    team->_OnMouseDown();
    EXPECT_EQ(messages.Take(), "OpenGodHeroListWindow(integer:10)");
    EXPECT_FALSE(team->bHitSlot);
    PointAt({100.0f, 0.0f, 60.0f});
    team->_OnMouseDown();
    EXPECT_EQ(messages.Take(), "CLick_NOthing()");
    // The pointer has not moved since the miss above; only the game status differs, so the silence
    // is due to the fight.
    ctrl->curGameStatus = GameCtrl::GameStatus::Fighting;
    team->_OnMouseDown();
    EXPECT_EQ(messages.Take(), "") << "not while fighting";
}

// In this view a pick-up sends DragModel with the unit instead of ShowRecycle, and shows the
// withdraw area in place of the second recycle area.
TEST_F(FormationTouchTest, InTheSoldierBagViewAPickUpIsReportedAndTheWithdrawAreaTakesIt) {
    team->isSoldierBagView = true;
    Place(1, 250, 1);
    PointAtSlot(1);
    team->_OnMouseDown();
    EXPECT_TRUE(team->withdrawArea->ActiveSelf());
    EXPECT_FALSE(team->recycle_2->ActiveSelf());
    PointAt(team->withdrawArea.Get());
    // Released without a drag frame: the target is found from where the pointer is at the release.
    team->_OnMouseUp();
    EXPECT_EQ(messages.Take(), "DragModel(integer:250,integer:1,integer:1) " +
                                   EndWith("WithdrawHero(integer:1,integer:250,integer:1)"));
    EXPECT_FALSE(team->withdrawArea->ActiveSelf());
}

TEST_F(FormationTouchTest, ABagHeroIsRefusedWhenEveryHeroPlaceIsTaken) {
    team->isSoldierBagView = true;
    // One open place, taken by the hero in slot 5, leaves none for the hero from the bag, even
    // though slot 3 is empty.
    team->heroSlotOpenNum = 1;
    Place(5, 1001, 1);
    team->StartDragHeroBagIcon(250, 1, 2, 1, 1, 1, 0);
    EXPECT_EQ(team->curDragginIconIndex, 2);
    PointAtSlot(3);
    team->_OnMouseUp();
    // A refusal is still reported: unit, level, bag index 2, slot 3 and false. That differs from a
    // locked slot, which gets no result at all.
    EXPECT_EQ(messages.Take(),
              "DragEnd() DragIconToSceneResult(integer:250,integer:1,integer:2,integer:3,boolean:false) "
              "ShowRecycle(boolean:false)");
    EXPECT_EQ(Status(3), kNoModel);
    EXPECT_EQ(BagModel().modelTid, 0) << "the bag model is cleared";
    EXPECT_EQ(team->curDragginIconIndex, 0);
}

// On success the result names the unit that was pushed out, 121 at level 2, and not the dropped
// one, so the scripts know what goes back into the bag.
TEST_F(FormationTouchTest, ABagSoldierOnAnotherUnitExchangesAndReportsTheReplacedUnit) {
    Place(2, 121, 2);
    team->StartDragSoldierBagIcon(5, 1, 1, 1, 1, 1, 0);
    PointAtSlot(2);
    team->_OnMouseUp();
    EXPECT_EQ(messages.Take(),
              "DragEnd() OnDragIconHeroSoldier(integer:2) "
              "DragIconToSceneResult(integer:121,integer:2,integer:1,integer:2,boolean:true) "
              "ShowRecycle(boolean:false)");
    EXPECT_EQ(UnitAt(2), (Unit{5, 1, kHasModel}));
    EXPECT_EQ(team->teamData[1]._soldierId, 5);
    // The bag's model takes part in the exchange like a slot, but the save keeps only the 49 real
    // slots.
    EXPECT_EQ(team->teamData.size(), 49u) << "the pseudo slot is never saved";
}

// A lock ends the drag before any result is formed, so the scripts see only the common ending.
TEST_F(FormationTouchTest, ABagDropOnALockedSlotSendsNoResult) {
    formation.SlotOf(3).SetStatus(kLock);
    team->StartDragSoldierBagIcon(5, 1, 1, 1, 1, 1, 0);
    PointAtSlot(3);
    team->_OnMouseUp();
    EXPECT_EQ(messages.Take(), kEnd);
}

// Chosen: a hit on the slot layer that is neither a slot nor an area counts as no slot; a bag
// drop on an area reports slot id 0.
TEST_F(FormationTouchTest, AStrayHitOnTheSlotLayerIsNoSlotAndAnAreaReportsSlotZero) {
    engine::GameObject* stray = Area("Stray", -40.0f);
    // Area creates its object hidden, and a hidden one would not be hit; shown, it is a box on the
    // slot layer without being a slot.
    stray->SetActive(true);
    Place(1, 121, 2);
    Gesture(1, stray->GetTransform()->Position());
    EXPECT_EQ(UnitAt(1), (Unit{121, 2, kHasModel}));
    EXPECT_EQ(messages.Take(), std::string(kPick) + " " + kEnd);

    team->StartDragSoldierBagIcon(5, 1, 1, 1, 1, 1, 0);
    PointAt(stray);
    team->_OnMouseUp();
    EXPECT_EQ(messages.Take(), kEnd) << "no slot: no bag conclusion";
    EXPECT_EQ(BagModel().modelTid, 5) << "the bag model keeps its unit";

    team->curGuan = 5;
    // No slot was pressed, so the test shows the area itself. Stage 5 is the lowest at which it
    // accepts a unit.
    team->recycle_2->SetActive(true);
    team->StartDragSoldierBagIcon(5, 1, 3, 1, 1, 1, 0);
    PointAt(team->recycle_2.Get());
    team->_OnMouseUp();
    // The bag counts as slot 9999 in the withdrawal, and the result carries slot 0 with true: the
    // unit was taken, but by no slot.
    EXPECT_EQ(messages.Take(),
              "DragEnd() WithdrawSoldier(integer:9999,integer:5,integer:1) "
              "DragIconToSceneResult(integer:5,integer:1,integer:3,integer:0,boolean:true) "
              "ShowRecycle(boolean:false)");
}

// Writes the types straight into the two models, with no units built, so that the admission rule
// is tested apart from rays and drops.
TEST_F(FormationTouchTest, BagDropAdmission) {
    SlotModel& drag = BagModel();
    SlotModel& hit = formation.ModelOf(3);
    struct Case {
        std::int32_t dragType, hitTid, hitType;
        bool heroesFull, bagFull, special, admitted;
    };
    // The last row drops a hero onto a god: refused although there are free hero places and room
    // in the soldier bag.
    const Case cases[] = {
        {2, 0, 0, true, true, false, true},      // a soldier always
        {20, 0, 0, false, false, false, false},  // a god never
        {1, 0, 0, false, false, false, true},    // a hero into an empty slot while a place is free
        {1, 0, 0, true, false, false, false},    // ... and not when they are all taken
        {1, 1001, 1, true, true, false, true},   // onto a hero
        {1, 121, 2, false, false, false, true},  // onto a soldier
        {1, 121, 2, false, true, false, false},  // ... not with a full soldier bag
        {1, 121, 2, false, true, true, true},    // ... which the special team mode ignores
        {1, 121, 2, true, false, true, false},   // ... but not the hero places
        {1, 3001, 20, false, false, false, false},
    };
    // A nonzero index marks a bag drag; the rule applies only then, as the last check of the test
    // shows.
    team->curDragginIconIndex = 1;
    // With a single open place, the hero in slot 5 alone decides whether the places are full.
    team->heroSlotOpenNum = 1;
    for (const Case& c : cases) {
        drag.modelType = c.dragType;
        hit.modelTid = c.hitTid;
        hit.modelType = c.hitType;
        // Emptying the status is enough to free the place, though the model is left untouched: the
        // third row is admitted after the first one had put a hero there.
        if (c.heroesFull)
            Put(5, 1001, formation_test::kHero, 1);
        else
            formation.SlotOf(5).status = kNoModel;
        team->isSoldierBagFull = c.bagFull;
        team->bSpecialTeamMode = c.special;
        EXPECT_EQ(team->CheckCanPutDraggingIcon(&drag, &hit), c.admitted)
            << c.dragType << " onto " << c.hitTid << " full " << c.heroesFull << c.bagFull << c.special;
    }
    // Relies on what the last row left behind: a hero being dragged, slot 5 free. With no target
    // model it is judged as a drop on an empty slot.
    EXPECT_EQ(team->CheckCanPutDraggingIcon(&drag, nullptr), true) << "a hero while a place is free";
    team->curDragginIconIndex = 0;
    drag.modelType = 20;
    EXPECT_TRUE(team->CheckCanPutDraggingIcon(&drag, &hit)) << "no bag drag: admitted";
}

// The flag is set before the press, so neither ShowRecycle message appears, not even the one that
// normally closes a gesture, and the unit stays where it was.
TEST_F(FormationTouchTest, WhileAnAutomaticMergeAnimatesOnlyDragEndIsSent) {
    Place(1, 121, 2);
    team->bAutoCompoundAni = true;
    Gesture(1, 3);
    EXPECT_EQ(messages.Take(), "DragEnd()");
    EXPECT_EQ(UnitAt(1), (Unit{121, 2, kHasModel}));
}

TEST_F(FormationTouchTest, APressWithTwoUIElementsUnderThePointerPicksNothingUp) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    engine::RectTransform::GetOrAdd(canvas);
    canvas->AddComponent<engine::Canvas>();
    for (const char* name : {"a", "b"}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(canvas->GetTransform(), false);
        // Both images are made far larger than needed to cover the pointer, so they lie under it
        // together at slot 1.
        engine::RectTransform::GetOrAdd(go)->SetSizeDelta({5000.0f, 5000.0f});
        go->AddComponent<engine::Image>();
    }
    Frames(1);
    Place(1, 121, 2);
    PointAtSlot(1);
    team->_OnMouseDown();
    EXPECT_FALSE(team->bHitSlot);
    EXPECT_EQ(messages.Take(), "");
}

// The per-frame watch feeds the handlers from injected touches (and from the mouse button).
class Window : public IUIFrameworkLinks {
public:
    // A fixed answer, so the frame watch finds the battle window current without a real UI.
    std::optional<std::string> CurrentWindowId() override { return std::string("BattleWindow"); }
};

TEST_F(FormationTouchTest, InjectedTouchesMoveAUnitThroughTheFramesWatch) {
    BattleLinks::SetUIFramework(std::make_shared<Window>());
    Place(1, 121, 2);
    // Touches take a flat screen position, so the depth of the projected point is dropped.
    const auto at = [this](int id) {
        const engine::Vector3 p = camera->WorldToScreenPoint(formation.Template(id).transform->Position());
        return engine::Vector2{p.x, p.y};
    };
    // One finger goes down on slot 1, passes over slot 2 and lifts on slot 3. Four touch lists are
    // queued and six frames run, which leaves time for the release to be handled. Slot 2 is only
    // crossed and must not receive the unit.
    engine::Input::QueueTouches({{0, at(1), {}, engine::TouchPhase::Began}});
    engine::Input::QueueTouches({{0, at(2), {}, engine::TouchPhase::Moved}});
    engine::Input::QueueTouches({{0, at(3), {}, engine::TouchPhase::Moved}});
    engine::Input::QueueTouches({{0, at(3), {}, engine::TouchPhase::Ended}});
    Frames(6);
    EXPECT_EQ(UnitAt(3), (Unit{121, 2, kHasModel}));
    EXPECT_EQ(Status(1), kNoModel);
    EXPECT_FALSE(team->isClickDown);
    EXPECT_EQ(messages.Take(), std::string(kPick) + " " + kEnd);

    // A mouse press starts one too (the release comes with the first frame without touches).
    engine::Input::QueueMouse(1, camera->WorldToScreenPoint(formation.Template(3).transform->Position()));
    Frames(1);
    // The press is aimed at slot 3 because the touch gesture has moved the unit there; slot 1
    // would have nothing to pick up.
    EXPECT_TRUE(team->bHitSlot);
    // The link is shared beyond this test, so it is taken out again at the end.
    BattleLinks::SetUIFramework(nullptr);
}

}  // namespace
}  // namespace touch_test

namespace touch_test {
namespace {

TEST_F(FormationTouchTest, APickedUnitGoesBackIntoTheBagAndTheBagModelShowsOnlyInTheBagView) {
    Place(1, 121, 2);
    PointAtSlot(1);
    team->_OnMouseDown();
    // An assertion that stops the test: without a picked unit the call that follows would have
    // nothing to put away.
    ASSERT_TRUE(team->bHitSlot);
    team->PutDragModelInBag();
    EXPECT_EQ(UnitAt(1), (Unit{0, 0, kNoModel}));
    EXPECT_EQ(team->teamData[0]._soldierId, 0);
    // Putting the unit away also ends the press, so no release is needed to finish the gesture.
    EXPECT_FALSE(team->bHitSlot);
    EXPECT_FALSE(team->bMouseDown);

    team->StartDragSoldierBagIcon(5, 1, 1, 1, 1, 1, 0);
    engine::GameObject* bagRoot = team->dragIconPos->GetTransform()->Find("model")->GetGameObject();
    EXPECT_FALSE(bagRoot->ActiveSelf()) << "hidden until the scripts show it";
    // The request is ignored, not remembered: after the view is switched on it has to be made
    // again before the model shows.
    team->SetDragModelVisible(true);
    EXPECT_FALSE(bagRoot->ActiveSelf()) << "only in the soldier bag view";
    team->isSoldierBagView = true;
    team->SetDragModelVisible(true);
    EXPECT_TRUE(bagRoot->ActiveSelf());
}

TEST_F(FormationTouchTest, ABagDragWithoutClicksAllowedEndsWithoutItsResult) {
    team->allowClick = false;
    team->StartDragSoldierBagIcon(5, 1, 4, 1, 1, 1, 0);
    // The index passed was 4, but it stays 0 while clicks are not allowed. The bag model is filled
    // all the same, so the release lands the unit, and with index 0 no bag result is sent.
    EXPECT_EQ(team->curDragginIconIndex, 0);
    PointAtSlot(3);
    team->_OnMouseUp();
    EXPECT_EQ(messages.Take(), kEnd);
    EXPECT_EQ(UnitAt(3), (Unit{5, 1, kHasModel})) << "the drop itself still lands";
}

}  // namespace

namespace {

// The special team mode: entering it clears the hero places and opens the soldier bag with the mode
// already on; leaving it closes the bag, brings the saved team back and rebuilds the formation
// while the mode is still on, and only then turns it off.
TEST_F(FormationTouchTest, TheSpecialTeamModeWrapsItsStepsInTheFlag) {
    std::vector<std::string> steps;
    // Reads the flag at the moment a step runs, which makes the order of flag and step visible: a
    // mode switched off too early would give "rebuild (off)".
    auto note = [&steps](FightTeam* t, const std::string& step) {
        steps.push_back(step + (t->bSpecialTeamMode ? " (on)" : " (off)"));
    };
    auto& registry = Rw::Patch::Registry::Instance();
    registry.Find("FightTeam", "RemoveAllGeneralSlot")->Set<void(FightTeam*)>([note](FightTeam* t) {
        note(t, "clear heroes");
    });
    registry.Find("FightTeam", "ChangeToSoldierBagView")
        ->Set<void(FightTeam*, std::int32_t, bool, bool)>(
            [note](FightTeam* t, std::int32_t view, bool noAnim, bool fromBattle) {
                note(t, "view " + std::to_string(view) + (noAnim ? " at once" : "") +
                            (fromBattle ? " from battle" : ""));
            });
    registry.Find("FightTeam", "RevertToSavedTeamData")->Set<void(FightTeam*)>([note](FightTeam* t) {
        note(t, "saved team");
    });
    registry.Find("FightTeam", "InitTeamData")->Set<void(FightTeam*)>([note](FightTeam* t) {
        note(t, "rebuild");
    });
    team->bSpecialTeamMode = false;
    team->EnterSpecialTeamMode();
    EXPECT_TRUE(team->bSpecialTeamMode);
    team->ExitSpecialTeamMode();
    EXPECT_FALSE(team->bSpecialTeamMode);
    // The hooks refer to the local steps list, so they are removed before it goes out of scope.
    for (const char* op :
         {"RemoveAllGeneralSlot", "ChangeToSoldierBagView", "RevertToSavedTeamData", "InitTeamData"})
        registry.Find("FightTeam", op)->Clear();
    // The first two steps come from entering and the last three from leaving. Both view changes
    // are made without animation and not as coming from a battle, which would have added its own
    // suffix.
    EXPECT_EQ(steps, (std::vector<std::string>{"clear heroes (on)", "view 1 at once (on)",
                                               "view 2 at once (on)", "saved team (on)", "rebuild (on)"}));
}

}  // namespace
}  // namespace touch_test
