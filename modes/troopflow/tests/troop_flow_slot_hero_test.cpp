// The hero slot's build: no row or a count without a formation builds nothing, and the copies of
// the model stand at the formation's offsets (world distances under the slot's scale of 4) with
// the slot's battle index and their navigation off; the status follows their hit points.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/pool_manager.h"
#include "battle/flow/fight_team.h"
#include "battle/presentation/animation_instancing.h"
#include "battle/skills/skill.h"
#include "battle/skills/skill_releaser.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "config/generated/records/skin.h"
#include "foundation/patch/patch_hook.h"

#include "battle/units/hero.h"
#include "config/generated/records/hero.h"
#include "modes/troopflow/tests/troop_fixture.h"
#include "modes/troopflow/troop_flow_gather.h"
#include "modes/troopflow/troop_flow_slot_hero.h"

namespace {

// The hero slot is tested in two steps: this fixture hands a model and a row straight to the slot,
// and the derived one goes through the data tables and a held pool. Both end in the same state, a
// unit list on the slot with the copies as its children, and the status and checkDie answers are
// read from that. The slot here stands at (8, 0, -10), so positions wrongly taken relative to the
// world origin would miss by those amounts.
class TroopSlotHeroTest : public troop_test::TroopFixture {
protected:
    TroopSlotHeroTest() {
        slot = engine::GameObject::Create("SlotHero")->AddComponent<TroopFlowSlotHero>();
        auto record = std::make_shared<SlotBattleUnit>(2, Row(0));
        // The battle index the copies must carry; 21 differs from the record's own index of 2, so
        // a mix-up of the two would show.
        rows[0]->slotIndex = 21;
        record->center = engine::Vector3{8.0f, 0.0f, -10.0f};
        slot->SetData(record);
        row.Id = 1401;
        row.type = 2;
        row.kind = 6;
        row.model = "Soldier_Spear";
        row.numMax = 5;
    }
    TroopFlowSlotHero* slot = nullptr;
    ::hero row;
};

// A missing row leaves hero_list null, which is a different state from the empty list of a build
// waiting for its model. checkDie has to accept the null list and answers true for it. The
// formation lookup answers null for counts 0 and 10, so callers must test the pointer before they
// use it.
TEST_F(TroopSlotHeroTest, NoRowOrNoFormationBuildsNothing) {
    EXPECT_TRUE(slot->OnBuildUnit(999999, 1, 1, 4, 1, 0, false).empty());
    EXPECT_EQ(slot->hero_list, nullptr) << "nothing started";
    EXPECT_TRUE(slot->checkDie());
    EXPECT_EQ(TroopFlowGather::SlotUnitRelativePos(0), nullptr);
    EXPECT_EQ(TroopFlowGather::SlotUnitRelativePos(10), nullptr);
}

// loadSolider is called directly, without the pool. An offset is a world distance although the
// slot is scaled by 4: a unit 2 away from the centre needs a local position of 0.5.
TEST_F(TroopSlotHeroTest, CopiesStandAtTheFormationOffsetsWithTheSlotsIndex) {
    engine::GameObject* model = engine::GameObject::Create("Soldier_Spear");
    engine::GameObject::Create("Model")->GetTransform()->SetParent(model->GetTransform(), false);
    // The template is inactive, so the copies being active below shows that the slot switches them
    // on itself.
    model->SetActive(false);
    std::vector<LiveRef<Hero>> units;
    const auto& offsets = *TroopFlowGather::SlotUnitRelativePos(4);
    slot->modelDegree = 1;
    slot->modelType = 2;
    slot->loadSolider(units, offsets, model, &row, false);
    ASSERT_EQ(units.size(), 4u);
    ASSERT_EQ(slot->GetTransform()->ChildCount(), 4);
    for (std::size_t i = 0; i < units.size(); ++i) {
        Hero* unit = units[i].Get();
        ASSERT_NE(unit, nullptr);
        const engine::Vector3 world = unit->Transform()->Position();
        EXPECT_NEAR(world.x, 8.0f + offsets[i].x, 1e-4f) << i;
        EXPECT_NEAR(world.z, -10.0f + offsets[i].z, 1e-4f) << i;
        EXPECT_EQ(unit->slotIndex, 21);
        EXPECT_TRUE(unit->GameObject()->ActiveSelf());
    }
    // curHero is left on the last copy made.
    EXPECT_EQ(slot->curHero.Get(), units.back().Get());
    // loadSolider filled the vector passed to it, so the slot's own list, from which updateStatus
    // works, is set by hand.
    slot->hero_list = std::make_shared<std::vector<LiveRef<Hero>>>(units);
    slot->updateStatus();  // button type 0 is locked
    EXPECT_EQ(slot->getStatus(), AbsTroopFlowSlot::kLock);
    // With the lock off, the hit points decide. Four units at 0 give kNoModel, and a single one
    // raised to 1 is enough to bring kHasModel back. While the lock was on, the units made no
    // difference.
    slot->isLock = false;
    for (const auto& u : units)
        u.Get()->SetHp(0.0f);
    slot->updateStatus();
    EXPECT_EQ(slot->getStatus(), AbsTroopFlowSlot::kNoModel) << "no unit has hit points left";
    units[2].Get()->SetHp(1.0f);
    slot->updateStatus();
    EXPECT_EQ(slot->getStatus(), AbsTroopFlowSlot::kHasModel);
}

}  // namespace

namespace {

// The pool's requests of the hero slots, held until the test answers them.
class TroopSlotPool {
public:
    // One request: the model name asked for, and the callback that delivers the object or null.
    struct Ask {
        std::string key;
        PoolManager::PopCallback callback;
    };
    // The hook takes the place of the pool's pop, so no asset is loaded and a test decides when,
    // and with what, a request is answered. That makes the state between request and answer
    // visible.
    TroopSlotPool() : m_slot(Rw::Patch::Registry::Instance().Find("PoolManager", "PopInternel")) {
        PoolManager::Instance = engine::GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        m_slot->Set<void(PoolManager*, const std::string&, const std::string&,
                         const PoolManager::PopCallback&, ReLoadClassify, eResCachePolicy)>(
            [this](PoolManager*, const std::string& key, const std::string&,
                   const PoolManager::PopCallback& cb, ReLoadClassify, eResCachePolicy) {
                asks.push_back({key, cb});
            });
    }
    // The hook captures this object, so it has to be cleared before the object goes; a later pop
    // would otherwise write into a destroyed vector.
    ~TroopSlotPool() {
        m_slot->Clear();
        PoolManager::Instance = nullptr;
    }
    // A copy would clear the shared hook a second time, while the hook would still point at the
    // first object.
    TroopSlotPool(const TroopSlotPool&) = delete;
    TroopSlotPool& operator=(const TroopSlotPool&) = delete;

    std::vector<Ask> asks;

private:
    // Owned by the patch registry; this class just sets and clears it.
    Rw::Patch::SlotBase* m_slot;
};

class TroopSlotBuildTest : public TroopSlotHeroTest {
protected:
    // Two rows reach the two ways of counting. Hero 1001 has its own quality 4 below numMax 9, and
    // soldier 311 has numMax 5. The skin row ties skin 55 to hero 1001, which the god name depends
    // on. The indexes are refreshed last, once both tables have been replaced.
    TroopSlotBuildTest() {
        DataManager& dm = DataManager::Instance();
        Use(dm.heroData, dmtest::ListOf<::hero>(
                             [](::hero& h) {
                                 h.Id = 1001;
                                 h.type = 1;
                                 h.heroQuality = 4;
                                 h.numMax = 9;
                                 h.model = "GuanYuModel";
                             },
                             [](::hero& h) {
                                 h.Id = 311;
                                 h.type = 2;
                                 h.numMax = 5;
                                 h.model = "Catapult";
                             }));
        Use(dm.skinData, dmtest::ListOf<::skin>([](::skin& s) {
                s.Id = 55;
                s.heroId = 1001;
            }));
        FreshIndexes();
    }
    // A fresh NoModel slot given the model values as BuildUnit stores them, then built.
    TroopFlowSlotHero* Build(std::int32_t tid, std::int32_t degree, std::int32_t quality) {
        auto* s = engine::GameObject::Create("SlotHero")->AddComponent<TroopFlowSlotHero>();
        s->SetData(std::make_shared<SlotBattleUnit>(3, Row(0)));
        s->modelTid = tid;
        s->modelDegree = degree;
        s->modelQualityLv = quality;
        s->modelLv = 1;
        // The returned list is empty for a build that started as well as for one that did not, as
        // the units arrive through the pool's callback. Tests tell the two apart by hero_list and
        // the pool's requests.
        EXPECT_TRUE(s->OnBuildUnit(tid, 1, degree, quality, 1, 0, false).empty())
            << "filled when the model comes";
        return s;
    }
    // As a member it hooks the pool before the constructor body runs, and releases it before the
    // base fixture is torn down.
    TroopSlotPool pool;
};

// The count is the smaller of the quality (a hero's own) and numMax; the pool is asked for the
// model's name: a soldier's with its degree and the mode's variant, a hero's with "God" when the
// formation wears one of its god skins.
TEST_F(TroopSlotBuildTest, TheBuildAsksThePoolForTheModelAndMakesOneUnitPerOffset) {
    // Set before any build because the model name depends on the mode: soldier 311 of degree 3
    // becomes "Catapult3_Troop".
    ctrl->SetGameType(GameCtrl::GameType::TroopFlow, 1);
    FightTeam* team = engine::GameObject::Create("FightTeam")->AddComponent<FightTeam>();
    FightTeam::instance = team;
    // What is put into a build, and the unit count and pool key expected from it; zero units means
    // that no request is made.
    struct Case {
        std::int32_t tid, degree, quality;
        bool god;
        std::size_t units;
        std::string model;
    };
    // The hero is asked for with quality 7, but its row says 4, so min(4, 9) = 4 units. The
    // soldier uses the given 6, so min(6, 5) = 5. The last case has quality 0 and so a count of 0,
    // for which there is no formation.
    for (const Case& c :
         {Case{1001, 1, 7, false, 4, "GuanYuModel"}, Case{311, 3, 6, false, 5, "Catapult3_Troop"},
          Case{1001, 1, 7, true, 4, "GuanYuModelGod"}, Case{311, 1, 0, false, 0, ""}}) {
        // Skin 54 has no row here and 55 belongs to the hero, so the match has to be found past
        // the first entry of the list.
        team->godSkinIdList = c.god ? std::vector<std::int32_t>{54, 55} : std::vector<std::int32_t>{};
        // Emptied for each case, so that asks[0] is this case's request.
        pool.asks.clear();
        TroopFlowSlotHero* s = Build(c.tid, c.degree, c.quality);
        if (c.units == 0) {
            EXPECT_TRUE(pool.asks.empty()) << "a count without a formation asks nothing";
            EXPECT_EQ(s->hero_list, nullptr);
            continue;
        }
        ASSERT_EQ(pool.asks.size(), 1u) << c.model;
        EXPECT_EQ(pool.asks[0].key, c.model);
        ASSERT_NE(s->hero_list, nullptr);
        EXPECT_TRUE(s->hero_list->empty()) << "empty until the model arrives";
        EXPECT_TRUE(s->checkDie());
        engine::GameObject* model = engine::GameObject::Create(c.model);
        // Answering the request fills the list and makes the children within this call; no frame
        // has to pass.
        pool.asks[0].callback(model);
        EXPECT_FALSE(model->ActiveSelf()) << "the template of the copies";
        ASSERT_EQ(s->hero_list->size(), c.units) << c.model;
        EXPECT_EQ(s->GetTransform()->ChildCount(), static_cast<int>(c.units));
    }
    // The static outlives the test, so it is cleared by hand.
    FightTeam::instance = nullptr;
}

// A null answer leaves the list present but empty, so the slot can still be asked about its units.
// The second half shows the guard on the status: a slot already in kHasModel makes no request when
// built again.
TEST_F(TroopSlotBuildTest, ASlotHoldingUnitsOrAnEmptyAnswerBuildsNothing) {
    TroopFlowSlotHero* s = Build(1001, 1, 4);
    ASSERT_EQ(pool.asks.size(), 1u);
    pool.asks[0].callback(nullptr);
    ASSERT_NE(s->hero_list, nullptr);
    EXPECT_TRUE(s->hero_list->empty()) << "the pool gave nothing";
    EXPECT_EQ(s->GetTransform()->ChildCount(), 0);

    // Keeps the shared pointer itself; the comparison below is by identity, so even a new empty
    // list would fail it.
    const auto earlier = s->hero_list;
    s->SetStatus(AbsTroopFlowSlot::kHasModel);
    pool.asks.clear();
    EXPECT_TRUE(s->OnBuildUnit(1001, 1, 1, 4, 1, 0, false).empty());
    EXPECT_TRUE(pool.asks.empty());
    EXPECT_EQ(s->hero_list, earlier) << "a slot not in NoModel keeps its list";
}

// The wall machine unit: its aiming part at "zhongnuModule/root1", pitched by its target's depth
// only when switched on; the slot's instanced animation plays once the unit's first skill is real.
TEST_F(TroopSlotHeroTest, TheWallMachinePitchesItsPartAndTheSlotPlaysItsAnimation) {
    engine::GameObject* go = engine::GameObject::Create("machine");
    engine::GameObject* module = engine::GameObject::Create("zhongnuModule");
    module->GetTransform()->SetParent(go->GetTransform(), false);
    engine::GameObject* part = engine::GameObject::Create("root1");
    part->GetTransform()->SetParent(module->GetTransform(), false);
    // A start pitch of 10 and yaw of 5, so the result shows that the aim is added to the pitch, 10
    // + 6 = 16, and leaves the yaw alone.
    part->GetTransform()->SetLocalEulerAngles(engine::Vector3{10.0f, 5.0f, 0.0f});
    auto* machine = FastCasterCacheExtend::FastGetOrAddCaster<TroopHero>(go);
    // The machine has found its aiming part once a frame has run; setModelRation has nothing to
    // turn before that.
    Frames(1);
    ASSERT_EQ(machine->raTrans.Get(), part->GetTransform());
    engine::GameObject* target = engine::GameObject::Create("target");
    target->GetTransform()->SetPosition(engine::Vector3{0.0f, 0.0f, -21.0f});
    machine->curTarget = engine::Ref<engine::Transform>(target->GetTransform());
    machine->setModelRation();
    EXPECT_NEAR(part->GetTransform()->LocalEulerAngles().x, 10.0f, 1e-3f) << "switched off";
    machine->enbleRation = true;
    machine->setModelRation();  // getRation(-21) = 6
    EXPECT_NEAR(part->GetTransform()->LocalEulerAngles().x, 16.0f, 1e-3f);
    EXPECT_NEAR(part->GetTransform()->LocalEulerAngles().y, 5.0f, 1e-3f);

    engine::GameObject* copy = engine::GameObject::Create("copy");
    copy->GetTransform()->SetParent(slot->GetTransform(), false);
    auto* instancing = copy->AddComponent<AnimationInstancing::AnimationInstancing>();
    // Starts at 0, so the change to 1 can come from nowhere but SetAnimSpeed.
    instancing->playSpeed = 0.0f;
    Hero* unit = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(copy);
    slot->SetAnimSpeed(copy, unit);
    EXPECT_EQ(instancing->playSpeed, 0.0f) << "no skill";
    unit->skillReleaser = std::make_shared<SkillReleaser>();
    // The entries are kept in order, so [0] below means the first skill, not a lookup by id.
    // Having the key 190007 is not enough; the skill's own realSkillId must be set as well.
    unit->skillReleaser->skillIdAndObjDictionary.emplace_back(190007, std::make_unique<Skill>());
    slot->SetAnimSpeed(copy, unit);
    EXPECT_EQ(instancing->playSpeed, 0.0f) << "a skill without a real id";
    unit->skillReleaser->skillIdAndObjDictionary[0].second->realSkillId = 190007;
    slot->SetAnimSpeed(copy, unit);
    EXPECT_EQ(instancing->playSpeed, 1.0f);
}

}  // namespace
