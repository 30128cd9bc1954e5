// The skills a battle grants to groups of units: an own inspire skill at its level to the heroes of
// its kind (the row of that level read, one boost effect a slot, the sound once), the enemy's
// inspire skill added to the live attribute of the enemies of its kind with its effect at their
// slot positions, and the enemy's team attribute skills by unit type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/enemy_manager.h"
#include "battle/flow/grid_template.h"
#include "battle/flow/slot_model.h"
#include "battle/flow/tests/flow_fixture.h"
#include "battle/units/enemy.h"
#include "battle/units/fast_caster_cache_extend.h"
#include "battle/units/hero.h"
#include "battle/units/i_audio_links.h"
#include "config/generated/records/hero.h"
#include "config/generated/records/monster.h"
#include "config/generated/records/skill.h"
#include "config/tests/data_manager_fixture.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace {

// The skills seam's grants, by the unit's name.
class GrantedSkills : public units_test::SetupSkills {
public:
    // Records the grant as text and does not call the base, so a test compares lines such as "a
    // 3001@3": unit, skill and level.
    void AddSkillByLevel(ICharacter& unit, std::int32_t skillId, std::int32_t level) override {
        granted.push_back(Name(unit) + " " + std::to_string(skillId) + "@" + std::to_string(level));
    }
    // This form lists the ids of the row's buffs after the skill. A line such as "soldier 1130001
    // 501 502" thus shows that the caller's list reached the row that was granted.
    void AddSkillWithRow(ICharacter& unit, std::int32_t skillId, const skill& row) override {
        std::string buffs;
        for (const auto& b : row.buffTime)
            buffs += " " + std::to_string(b->id);
        granted.push_back(Name(unit) + " " + std::to_string(skillId) + buffs);
    }
    // A unit that is no FakeCharacter, or has no game object, is written as "?", so the comparison
    // fails with a readable line instead of a null access.
    static std::string Name(ICharacter& unit) {
        auto* fake = dynamic_cast<FakeCharacter*>(&unit);
        return fake && fake->GameObject() ? fake->GameObject()->Name() : "?";
    }
    std::vector<std::string> granted;
};

// Puts recorders in the place of skill grants and effects, and hangs the units of the two sides
// under separate spawn transforms. Tests fill in skill rows and units, call one of the team's
// methods, and then compare the recorded lines and the sounds played.
class TeamSkillAttrsTest : public flow_test::FlowFixture {
protected:
    TeamSkillAttrsTest() {
        BattleLinks::SetSkills(granted);
        BattleLinks::SetAudio(audio);
        ctrl = MakeCtrl();
        team = MakeTeam(9);
        team->playerSpawn = engine::GameObject::Create("PlayerSpawn")->GetTransform();
        ctrl->enemySpawn = engine::GameObject::Create("EnemySpawn")->GetTransform();
        // The offset shows whether effects are placed relative to the enemy spawn: a slot position
        // of (2, 0, 1) has to come out at z 51, not 1.
        ctrl->enemySpawn->SetPosition({0.0f, 0.0f, 50.0f});
        // The hook receives just the model, so the slot number is found by searching the templates
        // for it; entry 3 is reported as slot 4.
        Rw::Patch::Registry::Instance()
            .Find("SlotModel", "PlayAttrsAddEffect")
            ->Set<void(SlotModel*, AttrEnum)>([this](SlotModel* m, AttrEnum a) {
                for (std::size_t i = 0; i < team->slotTemplate.size(); ++i)
                    if (team->slotTemplate[i]->slotModel.Get() == m)
                        effects.push_back("slot " + std::to_string(i + 1) + " " + AttrName(a));
            });
        Rw::Patch::Registry::Instance()
            .Find("FightTeam", "PlayAttrsAddEffect")
            ->Set<void(FightTeam*, engine::Vector3, AttrEnum)>(
                [this](FightTeam*, engine::Vector3 p, AttrEnum a) {
                    // Coordinates are cut to whole numbers, so tests should use positions without
                    // fractions.
                    effects.push_back("at " + std::to_string(static_cast<int>(p.x)) + "," +
                                      std::to_string(static_cast<int>(p.z)) + " " + AttrName(a));
                });
        // Kind k gets id 1000 + k and sits at index k - 1, which OwnUnit relies on. The rows are
        // held by unique_ptr, so pointers to them stay valid when the vector grows.
        for (int kind : {1, 2}) {
            heroRows.push_back(std::make_unique<::hero>());
            heroRows.back()->Id = 1000 + kind;
            heroRows.back()->kind = kind;
        }
    }
    ~TeamSkillAttrsTest() override {
        // Both hooks capture this fixture and sit in a registry that outlives it, so they have to
        // be cleared here or a later call would reach a destroyed object.
        Rw::Patch::Registry::Instance().Find("SlotModel", "PlayAttrsAddEffect")->Clear();
        Rw::Patch::Registry::Instance().Find("FightTeam", "PlayAttrsAddEffect")->Clear();
        BattleLinks::SetAudio(nullptr);
    }
    // An attribute without a name here is written as its number, so an unexpected one still shows
    // in the failure text.
    static std::string AttrName(AttrEnum a) {
        switch (a) {
            case AttrEnum::hpBase:
                return "hpBase";
            case AttrEnum::criProp:
                return "criProp";
            default:
                return std::to_string(static_cast<int>(a));
        }
    }
    // kind must be 0, 1 or 2: 0 leaves the unit without a hero record, and the others pick a row
    // of heroRows. The unit is parented to the player spawn, which makes it one of the own side.
    Hero* OwnUnit(const std::string& name, int kind, std::int32_t slot) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(team->playerSpawn.Get(), false);
        Hero* h = FastCasterCacheExtend::FastGetOrAddCaster<Hero>(go);
        h->tbHero = kind ? heroRows[static_cast<std::size_t>(kind - 1)].get() : nullptr;
        h->slotId = slot;
        return h;
    }
    // The row is borrowed, not copied, so it must live as long as the unit may be asked about it;
    // the tests keep theirs as locals.
    Enemy* EnemyUnit(const std::string& name, const ::monster* row, std::int32_t slot,
                     std::int32_t type = 0) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->GetTransform()->SetParent(ctrl->enemySpawn.Get(), false);
        Enemy* e = FastCasterCacheExtend::FastGetOrAddCaster<Enemy>(go);
        e->tbMonster = row;
        e->slotId = slot;
        e->mCharacterType = type;
        return e;
    }
    // Counts from the start of the fixture, so a test with several calls has to compare the
    // difference before and after each.
    long Sounds() const {
        const auto& s = audio->PlayedSounds();
        return std::count(s.begin(), s.end(), std::string("battle_attributeUp"));
    }
    // addPar1 holds the attribute's name and the amount, parted by a bar, as in criProp|0.15.
    static std::unique_ptr<::skill> SkillRow(std::int32_t id, int kind, const std::string& addPar1) {
        auto row = std::make_unique<::skill>();
        row->Id = id;
        row->kind = kind;
        row->addPar1 = addPar1;
        return row;
    }

    // Member initialisers run before the constructor's body, so both objects exist by the time
    // they are handed to BattleLinks.
    std::shared_ptr<GrantedSkills> granted = std::make_shared<GrantedSkills>();
    std::shared_ptr<IAudioLinks> audio = std::make_shared<IAudioLinks>();
    GameCtrl* ctrl = nullptr;
    FightTeam* team = nullptr;
    std::vector<std::unique_ptr<::hero>> heroRows;
    std::vector<std::string> effects;
};

// Inspire skill 3001 at level 3 reads row 3003 (kind 2, hit points) and gives 3001 at level 3 to
// the kind-2 heroes; the two in slot 4 show one effect there.
TEST_F(TeamSkillAttrsTest, AnOwnInspireSkillGoesAtItsLevelToTheHeroesOfItsKind) {
    // Row 3001 is there as a decoy, with another kind and attribute. Were it read in place of row
    // 3003, the grant would go to c and the effect would say criProp in slot 6.
    Use(DataManager::Instance().skillData,
        dmtest::ListOf<::skill>([](::skill& s) { s.Id = 3001, s.kind = 1, s.addPar1 = "criProp|0.1"; },
                                [](::skill& s) { s.Id = 3003, s.kind = 2, s.addPar1 = "hpBase|300"; }));
    OwnUnit("a", 2, 4);
    OwnUnit("b", 2, 4);
    OwnUnit("c", 1, 6);
    OwnUnit("d", 0, 7);  // no hero record: no match
    // Maps the skill's id to its level. 3002 has no entry, which is why the third case grants
    // nothing.
    team->dictOwnInspireSkills[3001] = 3;
    struct Case {
        std::int32_t skill;
        bool play;
        std::vector<std::string> granted, effects;
        long sounds;
    };
    // The quiet case grants the same skills as the shown one; the flag decides just the effect and
    // the sound.
    const Case cases[] = {
        {3001, true, {"a 3001@3", "b 3001@3"}, {"slot 4 hpBase"}, 1},
        {3001, false, {"a 3001@3", "b 3001@3"}, {}, 0},
        {3002, true, {}, {}, 0},  // not an inspire skill of the side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skill) + (c.play ? " shown" : " quiet"));
        granted->granted.clear();
        effects.clear();
        const long before = Sounds();
        GridTemplate* four = team->slotTemplate[3].get();
        // Hidden beforehand, so an active slot after the call can only be the work of the call.
        four->gameObject->SetActive(false);
        team->UpdateSkillAttrs(c.skill, c.play);
        EXPECT_EQ(granted->granted, c.granted);
        EXPECT_EQ(effects, c.effects);
        EXPECT_EQ(Sounds() - before, c.sounds);
        if (!c.effects.empty()) {
            EXPECT_TRUE(four->gameObject->ActiveSelf()) << "the slot is shown for its effect";
            ASSERT_TRUE(four->slotMesh);
            EXPECT_FALSE(four->slotMesh->GetGameObject()->ActiveSelf()) << "without its mesh";
        }
    }
}

TEST_F(TeamSkillAttrsTest, TheEnemysInspireSkillRaisesTheLiveAttributeOfItsKind) {
    ::monster archers;
    archers.Id = 31;
    archers.kind = 2;
    ::monster riders;
    riders.Id = 32;
    riders.kind = 1;
    team->slotPos.clear();  // positions of the test's own
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* at = engine::GameObject::Create("pos" + std::to_string(i + 1));
        // Position i lies at (2i, 0, i), so slot 2 is at (2, 0, 1) and, with the spawn's 50 added,
        // its effect is recorded as "at 2,51".
        at->GetTransform()->SetLocalPosition({static_cast<float>(i * 2), 0.0f, static_cast<float>(i)});
        team->slotPos.emplace_back(at);
    }
    Enemy* a = EnemyUnit("a", &archers, 2);
    Enemy* b = EnemyUnit("b", &archers, 2);
    Enemy* c = EnemyUnit("c", &riders, 3);
    // Only a has the attribute beforehand, so the amount must be added and not written over: 0.2 +
    // 0.15 = 0.35.
    a->DictAttrsData().Set(AttrEnum::criProp, 0.2f);
    const auto row = SkillRow(4001, 2, "criProp|0.15");
    team->UpdateEnemySkillAttrs(row.get());
    float value = 0;
    EXPECT_TRUE(a->DictAttrsData().TryGetValue(AttrEnum::criProp, value));
    EXPECT_FLOAT_EQ(value, 0.35f);
    // Set back to 0 so that a failed lookup cannot leave the 0.35 of the first unit here.
    value = 0;
    EXPECT_TRUE(b->DictAttrsData().TryGetValue(AttrEnum::criProp, value));
    EXPECT_FLOAT_EQ(value, 0.15f) << "an attribute the unit lacked starts from 0";
    EXPECT_FALSE(c->DictAttrsData().TryGetValue(AttrEnum::criProp, value)) << "another kind";
    EXPECT_EQ(effects, (std::vector<std::string>{"at 2,51 criProp"})) << "one effect for slot 2";
    EXPECT_EQ(Sounds(), 1);
    // The sound count stays at 1, which shows that a null row is accepted and ends the call before
    // the sound.
    team->UpdateEnemySkillAttrs(nullptr);  // no row: nothing
    EXPECT_EQ(Sounds(), 1);
}

// The enemy's team attribute skills: 1130001 to its soldiers, 1130002 to its heroes, each with the
// list's buffs; a missing hero list only skips the heroes (unlike the own side).
TEST_F(TeamSkillAttrsTest, TheEnemysTeamAttributeSkillsGoByUnitType) {
    // The rows of both sides are loaded, 113000x for the enemy and 112000x for the own side, so a
    // mix-up would show as a wrong id in the grants and not as a missing row.
    Use(DataManager::Instance().skillData,
        dmtest::ListOf<::skill>([](::skill& s) { s.Id = 1130001; }, [](::skill& s) { s.Id = 1130002; },
                                [](::skill& s) { s.Id = 1120001; }, [](::skill& s) { s.Id = 1120002; }));
    ::monster m;
    m.Id = 31;
    EnemyUnit("soldier", &m, 1, static_cast<std::int32_t>(GlobalData::SoldierType::Soldier));
    EnemyUnit("general", &m, 2, static_cast<std::int32_t>(GlobalData::SoldierType::Hero));
    const std::vector<std::int32_t> soldiers{501, 502};
    const std::vector<std::int32_t> heroes{601};
    team->TeamSkillEnemyAttrSkll(&soldiers, &heroes);
    EXPECT_EQ(granted->granted, (std::vector<std::string>{"soldier 1130001 501 502", "general 1130002 601"}));
    granted->granted.clear();
    team->TeamSkillEnemyAttrSkll(&soldiers, nullptr);
    EXPECT_EQ(granted->granted, (std::vector<std::string>{"soldier 1130001 501 502"}));
    granted->granted.clear();
    // The hero row given by kind 1 does not matter here; the type set on the unit makes it a
    // soldier.
    OwnUnit("own soldier", 1, 1)->mCharacterType =
        static_cast<std::int32_t>(GlobalData::SoldierType::Soldier);
    team->TeamSkillAttrSkll(&soldiers, nullptr);
    EXPECT_TRUE(granted->granted.empty()) << "the own side gives nothing without its hero list";
    // With both lists the own soldier gets 1120001. The two enemy units are still present and get
    // nothing, so the call keeps to its own side.
    team->TeamSkillAttrSkll(&soldiers, &heroes);
    EXPECT_EQ(granted->granted, (std::vector<std::string>{"own soldier 1120001 501 502"}));
}

}  // namespace
