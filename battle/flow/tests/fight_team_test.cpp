// The formation controller's wake: its constants (a missing or malformed one is reported and read
// as 0, and the wake still finishes), the grid it builds, the AI switch and the slot looks.
#include <gtest/gtest.h>

#include "battle/flow/tests/flow_fixture.h"
#include "platform/render/material_property_block.h"

namespace {

using flow_test::FlowFixture;
using flow_test::LogCapture;

// Every constant the wake reads, well formed.
std::vector<std::pair<std::string, std::string>> WakeConstants() {
    return {{"soldierLevelMax", "30"},
            {"skill_level_max", "5"},
            {"automatic_synthesis", "3"},
            {"max_setting_synthesis", "6"},
            {"compose_level_limit", "40"},
            {"fb_drawLvP", "1"},
            {"fb_drawLvD", "2"},
            {"fb_drawLvM", "3"},
            {"fb_maxLevel_v2", "300"},
            {"fb_autoSkill", "1005"},
            {"TombstoneHeros", "1001&250&1001"},
            {"Critical_correct", "0.25"},
            {"Anti_riot_correct", " 0.5 "},
            {"shieldCap", "0.4"},
            {"maximum_reborn_frequency", "2"},
            {"huanjiang_blue_place_x", "-3&3"},
            {"huanjiang_blue_place_y", "1&2"},
            {"huanjiang_red_place_x", "-4&4"},
            {"huanjiang_red_place_y", "5&6"},
            {"Battle_Ignore_HeroTypes", "2&20"},
            {"play_die_sound_type", "3|8"}};
}

// The constants must be in place before a team is made, because the team reads them as it wakes.
// Tests that need other values call SetConstants first and MakeTeam afterwards.
class FightTeamTest : public FlowFixture {
protected:
    FightTeamTest() { Constants(WakeConstants()); }
    // The wake's constants with these replaced.
    void SetConstants(const std::vector<std::pair<std::string, std::string>>& changed) {
        // Each call starts from a fresh full set, so changes from an earlier call do not add up. A
        // name that is not in the set matches nothing and is dropped.
        auto all = WakeConstants();
        for (auto& [n, v] : all)
            for (const auto& [cn, cv] : changed)
                if (n == cn) v = cv;
        Constants(all);
    }
};

TEST_F(FightTeamTest, TheWakeReadsEveryConstant) {
    FightTeam* team = MakeTeam();
    EXPECT_EQ(FightTeam::Instance(), team);
    EXPECT_EQ(team->maxSoldierLevel, 30);
    EXPECT_EQ(team->compose_level_limit, 40);
    EXPECT_EQ(team->fb_drawLvM, 3);
    // The first endless stage follows the last normal one: 300 + 1 = 301.
    EXPECT_EQ(team->endlessOpenGuan, 301);
    // The constant carries an offset of 1000, so 1005 gives stage 5.
    EXPECT_EQ(team->autoOpenGuan, 5);
    // The list names 1001 twice; as map keys the two fall together, leaving 1001 and 250.
    EXPECT_EQ(team->mTombstoneHeros.size(), 2u);
    EXPECT_TRUE(team->mTombstoneHeros.at(250));
    EXPECT_FLOAT_EQ(team->mCriticalCorrect, 0.25f);
    // The value is written with blanks on both sides, which the reading has to tolerate.
    EXPECT_FLOAT_EQ(team->mAntiRiotCorrect, 0.5f);
    EXPECT_FLOAT_EQ(team->MaxShowShieldRatio, 0.4f);
    EXPECT_EQ(team->MaximumRebornFrequency, 2);
    // Each place constant holds the minimum and then the maximum: "-3&3" gives -3 here, and "5&6"
    // gives the 6 below.
    EXPECT_FLOAT_EQ(team->mCallHeroGodRandomMinX, -3.0f);
    EXPECT_FLOAT_EQ(team->mCallEnemeyGodRandomMaxY, 6.0f);
    const std::vector<bool>& ignored = team->GetIgnoreHeroTypes();
    // The flags are indexed by hero type, so the vector reaches just past the largest listed type:
    // 20 + 1 = 21. Types between the listed ones read false.
    ASSERT_EQ(ignored.size(), 21u);
    EXPECT_TRUE(ignored[2]);
    EXPECT_TRUE(ignored[20]);
    EXPECT_FALSE(ignored[3]);
    EXPECT_EQ(team->slotTemplate.size(), 49u);
    EXPECT_EQ(team->slotPos.size(), 49u);
    EXPECT_TRUE(team->slotGodTemplate.empty());
}

TEST_F(FightTeamTest, DeathSoundTypesFromTheirList) {
    struct Case {
        const char* list;
        std::vector<std::int32_t> on;
        bool all;
    };
    // A 0 anywhere in the list switches the sound on for every game type, whatever else is listed,
    // while an empty list switches it on for none.
    const Case cases[] = {
        {"0|3", {}, true},
        {"3|8", {3, 8}, false},
        {"", {}, false},
        {"8|0|3", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // The first team to wake stays the instance, so it is dropped here to let each case's team
        // wake as the first one.
        FightTeam::instance = nullptr;
        SetConstants({{"play_die_sound_type", c.list}});
        FightTeam* team = MakeTeam(0);
        // Walking all game types also checks that the types not in the list stay silent.
        for (GameCtrl::GameType t : GameCtrl::AllGameTypes()) {
            const auto n = static_cast<std::int32_t>(t);
            const bool expected = c.all || std::find(c.on.begin(), c.on.end(), n) != c.on.end();
            EXPECT_EQ(team->GetPlayDieSound(n), expected) << n;
        }
    }
}

TEST_F(FightTeamTest, AMissingOrMalformedConstantIsReportedOnceAndTheWakeFinishes) {
    // Nothing at all, trailing letters and a fraction: none of them is a whole number, so each
    // must be refused outright and not read in part, as 12 or 1.
    for (const char* bad : {"", "12x", "1.5"}) {
        SCOPED_TRACE(bad);
        FightTeam::instance = nullptr;
        SetConstants({{"soldierLevelMax", bad}, {"fb_autoSkill", bad}});
        // The capture has to exist before the team, since the reports come during its wake.
        LogCapture log;
        FightTeam* team = MakeTeam(0);
        EXPECT_EQ(team->maxSoldierLevel, 0);
        // The bad value reads as 0 and the offset is still taken off: 0 - 1000.
        EXPECT_EQ(team->autoOpenGuan, -1000);
        EXPECT_EQ(log.Count("\"soldierLevelMax\""), 1u);
        EXPECT_EQ(log.Count("\"fb_autoSkill\""), 1u);
        // The later steps still ran: the instance, the battle constants and the sound types.
        EXPECT_EQ(FightTeam::Instance(), team);
        EXPECT_EQ(team->MaximumRebornFrequency, 2);
        EXPECT_TRUE(team->GetPlayDieSound(3));
        // Reading the constants a second time on the same team must not repeat the report.
        team->OnInitConstant();
        EXPECT_EQ(log.Count("\"soldierLevelMax\""), 1u);
    }
}

TEST_F(FightTeamTest, ASecondControllerLeavesTheFirstAsInstance) {
    FightTeam* first = MakeTeam(0);
    MakeTeam(0);
    EXPECT_EQ(FightTeam::Instance(), first);
}

TEST_F(FightTeamTest, OnlyKnownAiTypesAreTaken) {
    FightTeam* team = MakeTeam(0);
    team->SetAIType(2);
    EXPECT_EQ(team->aiType(), enFightTeamAIType::OldVersion);
    EXPECT_FALSE(team->IsUseFastAI());
    team->SetAIType(1);
    EXPECT_TRUE(team->IsUseFastAI());
    // An unknown type leaves the last accepted choice in force, here the fast AI set by 1.
    team->SetAIType(-1);
    EXPECT_TRUE(team->IsUseFastAI());
}

TEST_F(FightTeamTest, AutoReleaseOpensAtItsStage) {
    FightTeam* team = MakeTeam(0);
    team->SetbAutoRelease(true);
    // The player's switch alone is not enough: the stage must also have reached autoOpenGuan,
    // which is 1005 - 1000 = 5 with these constants.
    team->curGuan = 4;
    EXPECT_FALSE(team->bAutoRelease());
    team->curGuan = 5;
    EXPECT_TRUE(team->bAutoRelease());
}

TEST_F(FightTeamTest, SlotLookTakesTheTintAndThePicturesPlaceInTheAtlas) {
    FightTeam* team = MakeTeam(0);
    team->soltMatConfs.resize(2);
    // The groups are the atlas size, then the picture's width, height, left and top in pixels,
    // then the tint.
    team->soltMatConfs[1] =
        SoltMatCfg{{512.0f, 256.0f}, {128.0f, 64.0f, 32.0f, 16.0f}, {0.5f, 0.25f, 1.0f, 0.75f}};
    engine::GameObject* plate = engine::GameObject::Create("plate");
    auto* renderer = plate->AddComponent<engine::MeshRenderer>();
    {
        // The renderer already carries a block. SoltSet must read it before writing, because
        // setting a block replaces the previous one and _Other would be lost.
        engine::MaterialPropertyBlock kept;
        kept.SetFloat("_Other", 3.0f);
        renderer->SetPropertyBlock(kept);
    }
    team->SoltSet(1, renderer);
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    const engine::Vector4 st = block.GetVector("_ST");
    // Scale is the picture's size over the atlas size: 128 / 512 and 64 / 256, both 0.25.
    EXPECT_FLOAT_EQ(st.x, 0.25f);
    EXPECT_FLOAT_EQ(st.y, 0.25f);
    EXPECT_FLOAT_EQ(st.z, 0.0625f);
    // The top is counted downwards but the texture offset upwards, so the height comes off as
    // well: 1 - (16 + 64) / 256 = 0.6875. The horizontal offset is simply 32 / 512.
    EXPECT_FLOAT_EQ(st.w, 0.6875f);
    const engine::Color tint = block.GetColor("_TintColor");
    EXPECT_FLOAT_EQ(tint.g, 0.25f);
    EXPECT_FLOAT_EQ(tint.a, 0.75f);
    EXPECT_FLOAT_EQ(block.GetFloat("_Other"), 3.0f);  // the renderer's own values stay

    LogCapture log;
    team->SoltSet(7, renderer);  // no such look: reported, the renderer untouched
    EXPECT_EQ(log.Count("slot look 7"), 1u);
}

TEST_F(FightTeamTest, TheWakeCallsThePlayersScriptOnlyWhenAsked) {
    Lua("Player = { calls = 0 } function Player.InitFightTeamData() Player.calls = Player.calls + 1 end");
    MakeTeam(0);
    FightTeam::IsSetLuaPlayerData = false;
    MakeTeam(0);
    // Two teams woke but the count is 1: the second wake found the flag off and left the script
    // alone.
    EXPECT_EQ(Global("Player").Get("calls").As<int>(), 1);
}

}  // namespace
