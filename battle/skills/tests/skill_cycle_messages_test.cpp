// What an applied skill tells the scripts (a real Lua 5.4 VM) and the replay: the god-energy
// message, the card mask and its timer, god morale, the passive-skill announcement, and the
// scripts' own card-mask routine. Lua 5.4 writes an integer without and a float with a decimal
// point, so the recorded texts also show each value's number type.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "battle/skills/tests/skill_cycle_fixture.h"
#include "battle/units/caster_ref.h"
#include "battle/units/i_replay_links.h"
#include "platform/core/mono_behaviour.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace cycle_test {
namespace {

// Adds nothing to the base: it is only something to start a coroutine on that is neither the skill
// nor its unit.
class RoutineHost : public engine::MonoBehaviour {};

class SkillMessagesTest : public CycleFixture {
protected:
    SkillMessagesTest() {
        skills_test::UseMessageEntry();
        ZluaMgr::Instance().Init();
        heroRow = std::make_unique<::hero>();
        heroRow->Id = 77;  // the fighters' model id
        // The masked card is due back two seconds after the cast, hence the checks just before and
        // just after that moment below.
        heroRow->skillcardtimes = 2.0f;
    }
    // Reading also empties the list, so each call gives only what was sent since the one before. A
    // bare call throws away the messages of the set-up.
    std::string Fired() { return skills_test::FiredMessages(); }
    // The replay events of one kind, each as its values joined by ",".
    std::vector<std::string> Events(std::int32_t kind) {
        // Unlike Fired this does not empty anything: the replay keeps its events for the whole
        // test, so later checks list the earlier ones as well.
        std::vector<std::string> out;
        for (const RecordedEvent& e : replay->events) {
            if (e.evt != kind) continue;
            std::string text;
            for (const RecordedValue& v : e.values) {
                if (!text.empty()) text += ",";
                if (const auto* i = std::get_if<std::int32_t>(&v)) text += std::to_string(*i);
                if (const auto* b = std::get_if<bool>(&v)) text += *b ? "true" : "false";
                if (const auto* t = std::get_if<std::string>(&v)) text += *t;
            }
            out.push_back(text);
        }
        return out;
    }
    // A player-side general with a target in reach.
    CycleFighter* General() {
        CycleFighter* f = Unit({0, 0, 0});
        f->general = true;
        f->hero = true;
        // Starts above zero so that a reset to 0 can be seen; the target below stands at distance
        // 1, inside the range of 2 that CastRow gives.
        f->morale = 500;
        f->target = Unit({0, 0, 1}, kEnemyLayer);
        return f;
    }
};

using Strings = std::vector<std::string>;

TEST_F(SkillMessagesTest, AnActiveSkillOfAPlayerGeneralMasksItsCardForSkillcardtimes) {
    ::skill& row = CastRow(100, SkillTypeEnum::ActiveSkills);
    row.addFriendGodMorale = 5;
    row.addRivalryGodMorale = 7;
    CycleFighter* f = General();
    auto s = Make(f, 100);
    Fired();
    s->UseSkill(false);
    EXPECT_EQ(Fired(), "FightUpdateCallGodEnergyBySkill,true,5,7|HideFightCDMask,100,false");
    EXPECT_EQ(f->morale, 0);
    // The recording keeps each message's own arguments: its playback sends the same.
    EXPECT_EQ(Events(24), Strings{"100,false"});
    // Taken right after the cast, because the card's delay counts from there and not from the
    // start of the test.
    const float applied = Skill::time();
    f->morale = 300;  // refilled meanwhile: the card's return resets it again
    RunUntil(applied + 1.9f);
    EXPECT_EQ(Fired(), "");
    RunUntil(applied + 2.1f);
    EXPECT_EQ(Fired(), "HideFightCDMask,100,true|UpdateMorale,100,0,77");
    EXPECT_EQ(f->morale, 0);
    EXPECT_EQ(Events(24), (Strings{"100,false", "100,true"}));
    // The values are the skill id, the new morale and the hero id.
    EXPECT_EQ(Events(21), Strings{"100,0,77"});
}

// The number types as the VM sees them (math.type), for every message of one god general's cast
// and announcement.
TEST_F(SkillMessagesTest, TheMessagesCarryIntegersAndBooleansAsTheScriptsRead) {
    lua::LuaEnv* env = ZluaMgr::Instance().LuaEnv();
    // math.type answers "integer" or "float" for a number and nil for anything else, where type
    // takes over. Counting with select('#') keeps nil arguments in the list.
    const lua::LuaRef typeOf = env->DoString(
        "return function(...) local t = {} for i = 1, select('#', ...) do local v = select(i, ...) "
        "t[i] = math.type(v) or type(v) end return table.concat(t, ',') end",
        "types")[0];
    std::vector<std::string> seen;
    auto* slot = Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg");
    // Takes the messages at the manager's entry, before they become text, since the types are what
    // is compared here.
    slot->Set<void(ZluaMgr*, std::string_view, std::span<const lua::LuaRef>)>(
        [&](ZluaMgr*, std::string_view id, std::span<const lua::LuaRef> args) {
            seen.push_back(std::string(id) + ":" + typeOf.CallArray(args)[0].As<std::string>());
        });
    ::skill& active = CastRow(500, SkillTypeEnum::ActiveSkills);
    active.addFriendGodMorale = 3;
    ::skill& passive = CastRow(510, SkillTypeEnum::PassiveSkill);
    passive.broadCast = 1;
    passive.bdcResource = "icon_c";
    CycleFighter* f = General();
    // Being both a general and a god, the fighter gets the card messages as well as
    // RefreshGodSkillMorale out of one cast.
    f->god = true;
    auto a = Make(f, 500);
    auto p = Make(f, 510);
    RunUntil(1.0f);
    a->UseSkill(false);
    p->ApplySkill();
    // Waits past the two seconds of the card, so the delayed pair ends the list after the passive
    // skill's own messages.
    RunUntil(Skill::time() + 2.1f);
    // The patch refers to the local list and the Lua function, so it has to go before they do.
    slot->Clear();
    EXPECT_EQ(seen,
              (Strings{"FightUpdateCallGodEnergyBySkill:boolean,integer,integer",
                       "HideFightCDMask:integer,boolean", "RefreshGodSkillMorale:integer,boolean,integer",
                       "FightUpdateCallGodEnergyBySkill:boolean,integer,integer", "SkillBroadcast:string",
                       "HideFightCDMask:integer,boolean", "UpdateMorale:integer,integer,integer"}));
}

TEST_F(SkillMessagesTest, TheCardComesBackAlsoWhenItsUnitIsGone) {
    CastRow(105, SkillTypeEnum::ActiveSkills);
    CycleFighter* f = General();
    auto s = Make(f, 105);
    s->UseSkill(false);
    Fired();
    const float applied = Skill::time();
    // Turns empty when the unit is freed, which a plain pointer could not show.
    LiveRef<ICharacter> watch(static_cast<ICharacter*>(f));
    engine::Object::Destroy(f->GameObject());
    // Destroy only marks the object; the unit is gone once a frame has run.
    player.RunFrame();
    ASSERT_FALSE(watch) << "the unit is freed";
    s.reset();  // the releaser went with its unit
    RunUntil(applied + 2.1f);
    // The text still carries skill 105 and hero 77, so the timer has to keep its own values:
    // neither the unit nor the skill is there to be asked.
    EXPECT_EQ(Fired(), "HideFightCDMask,105,true|UpdateMorale,105,0,77");
    EXPECT_EQ(Events(24), (Strings{"105,false", "105,true"}));
    EXPECT_EQ(Events(21), Strings{"105,0,77"});
}

TEST_F(SkillMessagesTest, WhoGetsTheMaskTheGodMessageAndTheEnergyMessage) {
    CastRow(110, SkillTypeEnum::TeamSKill);
    CastRow(120, SkillTypeEnum::NomalAttack);
    struct Case {
        const char* name;
        std::int32_t skill;
        bool general, hero, god, cloned, withRow;
        const char* fired;
    };
    const Case cases[] = {
        {"an enemy general", 110, true, false, false, false, true,
         "FightUpdateCallGodEnergyBySkill,false,0,0"},
        {"a player soldier", 110, false, true, false, false, true,
         "FightUpdateCallGodEnergyBySkill,true,0,0"},
        {"a general without a hero row", 110, true, true, false, false, false,
         "FightUpdateCallGodEnergyBySkill,true,0,0"},
        {"a god", 110, false, true, true, false, true,
         "FightUpdateCallGodEnergyBySkill,true,0,0|RefreshGodSkillMorale,77,true,0"},
        {"a clone", 110, false, false, false, true, true, ""},
        {"a normal attack keeps the morale", 120, true, true, false, false, true,
         "FightUpdateCallGodEnergyBySkill,true,0,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Id 1 makes the lookup for the model id 77 fail, which stands for a hero without a row
        // while the row object itself stays in place.
        heroRow->Id = c.withRow ? 77 : 1;
        CycleFighter* f = General();
        f->general = c.general;
        f->hero = c.hero;
        f->god = c.god;
        f->cloned = c.cloned;
        auto s = Make(f, c.skill);
        Fired();
        s->UseSkill(false);
        EXPECT_EQ(Fired(), c.fired);
        // The team skill resets the morale for every caster in the table, even for the clone that
        // sends nothing; only the normal attack leaves it at 500.
        EXPECT_EQ(f->morale, c.skill == 120 ? 500 : 0);
    }
    // The skills made in the loop are gone by now, but a card timer outlives its skill, so a
    // wrongly masked card would still show up in these three seconds.
    RunUntil(Skill::time() + 3.0f);
    EXPECT_EQ(Fired(), "") << "no card came back: nobody had it masked";
}

TEST_F(SkillMessagesTest, APassiveSkillIsAnnouncedOncePerInternalCd) {
    ::skill& row = CastRow(300, SkillTypeEnum::PassiveSkill);
    row.broadCast = 1;
    row.bdcResource = "icon_a";
    row.internalCd = 5;
    row.broadDelay = 2;
    CycleFighter* f = General();
    // With a broadDelay of 2 the announcements open at 12, so the cast at 11 is silent and the one
    // at 12.5 is heard. The silent cast does not start the internalCd, or 12.5 would fall within
    // its 5 seconds.
    f->startFight = 10.0f;
    auto s = Make(f, 300);
    RunUntil(11.0f);
    Fired();
    s->ApplySkill();
    EXPECT_EQ(Fired(), "FightUpdateCallGodEnergyBySkill,true,0,0")
        << "within broadDelay of the fight's start";
    RunUntil(12.5f);
    s->ApplySkill();
    const float first = Skill::time();
    EXPECT_EQ(Fired(), "FightUpdateCallGodEnergyBySkill,true,0,0|SkillBroadcast,icon_a");
    // The internalCd counts from the last announcement: 4 seconds later is too early, 5.1 is
    // enough.
    RunUntil(first + 4.0f);
    s->ApplySkill();
    EXPECT_EQ(Fired(), "FightUpdateCallGodEnergyBySkill,true,0,0") << "within internalCd";
    RunUntil(first + 5.1f);
    s->ApplySkill();
    EXPECT_EQ(Fired(), "FightUpdateCallGodEnergyBySkill,true,0,0|SkillBroadcast,icon_a");
    EXPECT_EQ(Events(34), (Strings{"icon_a", "icon_a"}));
}

TEST_F(SkillMessagesTest, BroadcastTypeZeroShowsTheBannerOverTheCaster) {
    ::skill& row = CastRow(310, SkillTypeEnum::PassiveSkill);
    row.broadCast = 0;
    row.bdcResource = "icon_b";
    CycleFighter* f = General();
    auto s = Make(f, 310);
    RunUntil(1.0f);
    s->ApplySkill();
    // Type 0 goes to the presentation link, while type 1 in the test above goes to the scripts as
    // SkillBroadcast.
    ASSERT_EQ(presentation->huds.size(), 1u);
    EXPECT_EQ(presentation->huds[0].tag, f->Transform());
    EXPECT_EQ(presentation->huds[0].image, "icon_b");
    ASSERT_EQ(replay->events.size(), 1u);
    // The event names the caster's object, so a playback can tell over whom the banner belongs.
    EXPECT_EQ(replay->events[0].object, f->GameObject());
    EXPECT_EQ(Events(20), Strings{"2,icon_b"});

    // Nothing for the kinds and rows that never announce.
    struct Case {
        const char* name;
        SkillTypeEnum type;
        std::int32_t broadCast, internalCd;
        const char* resource;
    };
    const Case silent[] = {
        {"an active skill", SkillTypeEnum::ActiveSkills, 0, 0, "x"},
        {"a team skill", SkillTypeEnum::TeamSKill, 0, 0, "x"},
        {"broadcast -1", SkillTypeEnum::PassiveSkill, -1, 0, "x"},
        {"no picture", SkillTypeEnum::PassiveSkill, 0, 0, ""},
        {"picture -1", SkillTypeEnum::PassiveSkill, 0, 0, "-1"},
        {"a negative internalCd", SkillTypeEnum::PassiveSkill, 0, -1, "x"},
        {"broadcast 2", SkillTypeEnum::PassiveSkill, 2, 0, "x"},
    };
    std::int32_t id = 320;
    for (const Case& c : silent) {
        SCOPED_TRACE(c.name);
        ::skill& r = CastRow(id, c.type);
        r.broadCast = c.broadCast;
        r.internalCd = c.internalCd;
        r.bdcResource = c.resource;
        // Each case gets its own id and a new caster, so no earlier announcement can be the reason
        // for the silence.
        auto q = Make(General(), id++);
        // Called directly, so the check does not depend on what ApplySkill does for each kind of
        // skill.
        q->CheckPassiveSkillBoBao();
        // The one banner is still that of skill 310 above.
        EXPECT_EQ(presentation->huds.size(), 1u);
        EXPECT_TRUE(Events(34).empty());
    }
}

TEST_F(SkillMessagesTest, TheScriptsCardRoutineShowsTheCardAfterItsDelay) {
    CastRow(400, SkillTypeEnum::ActiveSkills);
    CycleFighter* f = General();
    auto s = Make(f, 400);
    auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
    Fired();
    const float start = Skill::time();
    // The card id 55 differs from the skill's 400 on purpose of the check: the mask message
    // carries the id passed in, the morale message the skill's own. The delay is likewise the
    // argument, 1 second, and not the row's 2.
    host->StartCoroutine(s->OnFireHideFightCDMask(55, 1.0f, f));
    RunUntil(start + 0.9f);
    // The routine only brings a card back: nothing is sent at its start, neither a hiding message
    // nor a morale reset.
    EXPECT_EQ(Fired(), "");
    EXPECT_EQ(f->morale, 500);
    RunUntil(start + 1.1f);
    EXPECT_EQ(Fired(), "HideFightCDMask,55,true|UpdateMorale,400,0,0");
    EXPECT_EQ(f->morale, 0);
    EXPECT_EQ(Events(24), Strings{"55,true"});
    // The last value is 0 here, where the cast's own timer sends the hero id 77.
    EXPECT_EQ(Events(21), Strings{"400,0,0"});
}

}  // namespace
}  // namespace cycle_test
