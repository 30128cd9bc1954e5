// The saved team: its stored form byte for byte (also as python3's json module reads and writes
// it), the first-start team, the load, the guarded saves with their message, a stored text that
// is not a team, and the hero list that must not replace the team in memory.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "assets/res_cache_policy_mgr.h"
#include "battle/flow/tests/flow_fixture.h"
#include "platform/render/texture.h"
#include "platform/resource/resource_component.h"
#include "util/game_entry.h"
#include "util/game_utility.h"
#include "util/game_utility_content.h"
#include "util/loading_bar.h"

namespace {

using flow_test::FlowFixture;
using flow_test::LogCapture;
using SlotData = FightTeam::SlotData;

// Checks how the formation's slot list travels between memory, its JSON text and the player prefs
// under "teamData". A typical test puts a text in the prefs or leaves them empty, loads with
// InitSaveData, changes a slot through the two save methods, and then compares three things:
// teamData in memory, the stored text and the messages fired to the scripts. Loading has to come
// before saving, because the saves change slots of the loaded list. Slot ids count from 1 and list
// positions from 0, so slot 5 is teamData[4].
constexpr const char* kTwoSlots =
    R"({"target":[{"id":1,"slotType":1,"status":1,"_soldierId":0,"_soldierLv":0,"_soldierStarLv":1,)"
    R"("_soldierQualityLv":0,"_soldierBreachLv":0,"soldierDegree":1},{"id":2,"slotType":1,"status":2,)"
    R"("_soldierId":1,"_soldierLv":1,"_soldierStarLv":1,"_soldierQualityLv":0,"_soldierBreachLv":0,)"
    R"("soldierDegree":1}]})";

// The same two records as the text above, built as objects; the two have to be changed together.
// Slot type and degree are not set, because a new slot already has 1 for both.
std::vector<SlotData> TwoSlots() {
    SlotData a;
    a.id = 1;
    a.status = 1;
    a._soldierStarLv = 1;
    SlotData b;
    b.id = 2;
    b.status = 2;
    b._soldierId = 1;
    b._soldierLv = 1;
    b._soldierStarLv = 1;
    return {a, b};
}

// A stored list of n slots, each holding nothing.
std::string StoredList(int n) {
    // Ids run from 1 to n, as in a real list, so only the length sets these lists apart from an
    // ordinary team.
    std::vector<SlotData> list(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        list[static_cast<std::size_t>(i)].id = i + 1;
    return GameUtility::ListToJson(list);
}

class SavedTeamTest : public FlowFixture {
protected:
    // The config has to be in place before InitSaveData, which builds the first-start team from
    // it: hero 1001 on seat 2, with seats 1 to 3 open. The constants are texts, as in the table,
    // and are parsed on load.
    SavedTeamTest() {
        Constants({{"newPlayer_heroId", "1001"},
                   {"newPlayer_heroPosition", "2"},
                   {"bossfb_attAdd", "0.05"},
                   {"bossfb_level", "30"},
                   {"sege_enemy_up", "0.1"}});
        Seats({1, 2, 3});
    }
    // The fallback marks a key that was never written, which an empty text could not show.
    std::string Stored() { return engine::PlayerPrefs::GetString("teamData", "<none>"); }
};

TEST_F(SavedTeamTest, TheStoredFormIsByteExactBothWays) {
    // Comparing whole texts also fixes the order of the keys, which a comparison of parsed values
    // would miss.
    EXPECT_EQ(GameUtility::ListToJson(TwoSlots()), kTwoSlots);
    const std::vector<SlotData> read = GameUtility::ListFromJson<SlotData>(kTwoSlots);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0] == TwoSlots()[0]);
    EXPECT_TRUE(read[1] == TwoSlots()[1]);
    // A record missing keys takes a new slot's defaults: type 1, degree 1.
    const auto sparse = GameUtility::ListFromJson<SlotData>(R"({"target":[{"id":7}]})");
    ASSERT_EQ(sparse.size(), 1u);
    EXPECT_EQ(sparse[0].slotType, 1);
    EXPECT_EQ(sparse[0].soldierDegree, 1);
}

TEST_F(SavedTeamTest, PythonsJsonReadsAndWritesTheSameText) {
    const auto in = dir.Write("team.json", GameUtility::ListToJson(TwoSlots()));
    const auto out = dir / "python.json";
    // Python's default output has a space after each comma and colon; the separators remove them,
    // and its dictionaries keep the order of the keys, so the result can be compared byte for
    // byte. The test needs python3 on the path.
    const std::string cmd =
        "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); "
        "open(sys.argv[2],'w').write(json.dumps(d, separators=(',', ':')))\" '" +
        in.string() + "' '" + out.string() + "'";
    // Stops here if python3 is missing or rejects the text, since there would be no output file to
    // compare.
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream file(out);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_EQ(text.str(), kTwoSlots);
}

TEST_F(SavedTeamTest, TheFirstStartTeamOpensTheLevelsSeatsAndPlacesTheFirstHero) {
    FightTeam* team = MakeTeam(0);
    team->InitSaveData();
    ASSERT_EQ(team->defaultTeamData.size(), 49u);
    ASSERT_EQ(team->teamData.size(), 49u);
    // With the config above, slot 2 has the hero and status 2, slots 1 and 3 are open with status
    // 3, and slots 4 to 49 have status 1.
    for (const SlotData& e : team->teamData) {
        SCOPED_TRACE(e.id);
        EXPECT_EQ(e.slotType, 1);
        EXPECT_EQ(e.soldierDegree, 1);
        EXPECT_EQ(e._soldierStarLv, 1);
        if (e.id == 2) {
            EXPECT_EQ(e.status, 2);
            EXPECT_EQ(e._soldierId, 1001);
            EXPECT_EQ(e._soldierLv, 1);
        } else {
            EXPECT_EQ(e.status, e.id <= 3 ? 3 : 1);
            EXPECT_EQ(e._soldierId, 0);
        }
    }
    EXPECT_FLOAT_EQ(team->bossAtkAdd, 0.05f);
    EXPECT_EQ(team->bossAtkLevel, 30);
    EXPECT_FLOAT_EQ(team->sege_enemy_up, 0.1f);
    EXPECT_EQ(Stored(), "<none>");  // loading writes nothing
}

// The boot loading bar as the game start moves it.
class RecordingBar : public ILoadingBar {
public:
    void fSetLoadPro(float progress, std::string_view tip, bool isAdd) override {
        // to_string writes six decimals, so 0.01 comes out as "0.010000"; the first four
        // characters are enough for the comparison.
        calls.push_back(std::to_string(progress).substr(0, 4) + " " + std::string(tip) +
                        (isAdd ? " add" : ""));
    }
    std::vector<std::string> calls;
};

TEST_F(SavedTeamTest, TheSharedTexturesLoadAndEachMovesTheLoadingBar) {
    engine::test::ScratchDir assets;
    // Small real PNG files, encoded on the spot, so the load goes through the same decoding as a
    // shipped texture.
    for (const char* name : {"Landification", "Frozen"}) {
        engine::Texture2D t(2, 2);
        const auto png = t.EncodeToPNG();
        assets.Write(std::string("Assets/Art/Texture/") + name + ".png", std::string(png.begin(), png.end()));
    }
    ResCachePolicyMgr::Instance();
    GameEntry::EnsureUpdateRunner();
    GameEntry::SetResource(
        std::make_shared<engine::ResourceComponent>(assets.Path(), engine::AssetFolder::ReadOn::Caller));
    auto bar = std::make_shared<RecordingBar>();
    // Has to be set before InitSaveData, which starts the texture loads that move the bar.
    FightTeam::SetLoadingBar(bar);
    FightTeam* team = MakeTeam(0);
    team->InitSaveData();
    // The textures arrive over later frames. The loop ends as soon as both are there and gives up
    // after five frames, so a failed load fails the checks below instead of hanging.
    for (int i = 0; i < 5 && !(team->LandificationTexture && team->FrozenTexture); ++i)
        Frames(1);
    EXPECT_TRUE(team->LandificationTexture);
    EXPECT_TRUE(team->FrozenTexture);
    EXPECT_EQ(bar->calls, (std::vector<std::string>{"0.01 加载游戏场景... add", "0.01 加载地图资源... add"}));
    // The resource component is global and reads from this test's scratch folder, so it must not
    // stay for the next test.
    GameEntry::SetResource(nullptr);
}

TEST_F(SavedTeamTest, AStoredListIsCutToFortyNineOnLoad) {
    FightTeam* team = MakeTeam(0);
    // 60 slots are cut to 49, but the 40 below stay 40: a short list is not filled up.
    engine::PlayerPrefs::SetString("teamData", StoredList(60));
    team->InitSaveData();
    EXPECT_EQ(team->teamData.size(), 49u);
    engine::PlayerPrefs::SetString("teamData", StoredList(40));
    team->RevertToSavedTeamData();
    EXPECT_EQ(team->teamData.size(), 40u);
}

TEST_F(SavedTeamTest, ATextThatIsNotATeamGivesTheFirstStartTeamAndStaysStored) {
    // Each text fails at a different point: no JSON at all, a target that is no list, no target, a
    // list at the top level, and a slot whose id is a text.
    for (const char* bad : {"not json", "{\"target\":5}", "{}", "[1,2]", "{\"target\":[{\"id\":\"x\"}]}"}) {
        SCOPED_TRACE(bad);
        // The team is kept class-wide; dropping it lets each text meet a newly made one.
        FightTeam::instance = nullptr;
        FightTeam* team = MakeTeam(0);
        engine::PlayerPrefs::SetString("teamData", bad);
        // Made anew in each pass, so the count of 1 belongs to this text alone.
        LogCapture log;
        team->InitSaveData();
        EXPECT_EQ(log.Count("\"teamData\""), 1u);
        ASSERT_EQ(team->teamData.size(), 49u);
        EXPECT_EQ(team->teamData[1]._soldierId, 1001);
        // The load falls back in memory only; the unreadable text is still there until something
        // is saved.
        EXPECT_EQ(Stored(), bad);
        team->SaveSlotData(4, 3);  // the next write replaces it
        EXPECT_EQ(GameUtility::ListFromJson<SlotData>(Stored()).size(), 49u);
    }
}

TEST_F(SavedTeamTest, SavesWriteTheWholeListAndTellTheScripts) {
    FightTeam* team = MakeTeam(0);
    team->InitSaveData();
    team->SaveSlotData(5, 3);
    EXPECT_EQ(Fired(), "TeamDataSaved");
    std::vector<SlotData> stored = GameUtility::ListFromJson<SlotData>(Stored());
    ASSERT_EQ(stored.size(), 49u);
    EXPECT_EQ(stored[4].status, 3);
    // The arguments are slot, hero or soldier id, level, degree, quality, star and breach, which
    // is neither the order of the fields nor that of the JSON keys. The values 4, 2, 1 and 3
    // differ, so a swap among those four would show.
    team->SaveSlotModelData(5, 121, 4, 2, 1, 3, 1);
    stored = GameUtility::ListFromJson<SlotData>(Stored());
    EXPECT_EQ(stored[4]._soldierId, 121);
    EXPECT_EQ(stored[4]._soldierLv, 4);
    EXPECT_EQ(stored[4].soldierDegree, 2);
    EXPECT_EQ(stored[4]._soldierQualityLv, 1);
    EXPECT_EQ(stored[4]._soldierStarLv, 3);
    EXPECT_EQ(stored[4]._soldierBreachLv, 1);
    // The messages were not cleared in between, so this is one for each of the two saves.
    EXPECT_EQ(Fired(), "TeamDataSaved|TeamDataSaved");
}

TEST_F(SavedTeamTest, TheDragSlotAndTheTowerClimbSaveNothing) {
    GameCtrl* ctrl = MakeCtrl();
    FightTeam* team = MakeTeam(0);
    team->InitSaveData();
    const std::vector<SlotData> before = team->teamData;
    // The two guards are tried one at a time: first the drag slot in an ordinary game, then an
    // ordinary slot in the tower climb.
    team->SaveSlotData(9999, 2);
    team->SaveSlotModelData(9999, 1, 1, 1, 1, 1, 1);
    ctrl->SetGameType(GameCtrl::GameType::Babel, 0);
    team->SaveSlotData(5, 2);
    team->SaveSlotModelData(5, 1, 1, 1, 1, 1, 1);
    EXPECT_TRUE(team->teamData == before);
    EXPECT_EQ(Fired(), "");
    EXPECT_EQ(Stored(), "<none>");
}

TEST_F(SavedTeamTest, SpecialTeamModeChangesTheListInMemoryAndStillTellsTheScripts) {
    FightTeam* team = MakeTeam(0);
    team->InitSaveData();
    team->SaveSlotData(4, 3);
    // The save before this gives the prefs a real text, so the comparison below can show that
    // special mode leaves it alone.
    const std::string stored = Stored();
    ClearFired();
    team->bSpecialTeamMode = true;
    team->SaveSlotData(6, 3);
    EXPECT_EQ(team->teamData[5].status, 3);
    EXPECT_EQ(Fired(), "TeamDataSaved");
    EXPECT_EQ(Stored(), stored);
    // The hero list reads the stored list into its work list; the team in memory keeps its change.
    team->getAllHeroIds();
    EXPECT_EQ(team->teamData[5].status, 3);
    team->RevertToSavedTeamData();
    // The stored text knows only the change to slot 4, so reverting puts slot 6 back to 1.
    EXPECT_EQ(team->teamData[5].status, 1);
}

TEST_F(SavedTeamTest, ASlotOutsideTheListIsReportedAndChangesNothing) {
    FightTeam* team = MakeTeam(0);
    team->InitSaveData();
    LogCapture log;
    // 50 and 0 lie just outside the two ends of the valid range 1 to 49; an id of 0 would
    // otherwise become position -1.
    team->SaveSlotData(50, 2);
    team->SaveSlotModelData(0, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(log.Count("is not in the saved team"), 2u);
    EXPECT_EQ(Fired(), "");
}

TEST_F(SavedTeamTest, HeroesComeBestFirstAndTheListInMemoryStays) {
    // Heroes 1001 and 250 (quality 4), 121 a soldier; quality 0 reads the row's quality.
    std::vector<SlotData> list(5);
    const auto set = [&](std::size_t i, std::int32_t id, std::int32_t q, std::int32_t star, std::int32_t lv) {
        list[i].id = static_cast<std::int32_t>(i) + 1;
        list[i]._soldierId = id;
        list[i]._soldierQualityLv = q;
        list[i]._soldierStarLv = star;
        list[i]._soldierLv = lv;
    };
    set(0, 1001, 3, 2, 10);
    set(1, 250, 3, 2, 12);
    set(2, 121, 9, 9, 9);   // a soldier: not listed
    set(3, 1001, 0, 1, 1);  // quality from the row: 4, best
    set(4, 9999, 5, 5, 5);  // no hero row: skipped
    engine::PlayerPrefs::SetString("teamData", GameUtility::ListToJson(list));
    FightTeam* team = MakeTeam(0);
    // Three blank slots against five stored ones: the size alone tells whether the stored list has
    // replaced the team.
    team->teamData.assign(3, SlotData{});
    // The first 1001 is the fourth slot, raised to quality 4 by its row. The other two tie on
    // quality 3 and star 2, so 250 with level 12 comes before 1001 with level 10. A hero in two
    // slots is listed twice.
    EXPECT_EQ(team->getAllHeroIds(), (std::vector<std::int32_t>{1001, 250, 1001}));
    EXPECT_EQ(team->teamData.size(), 3u);  // mended: the stored list went to readyHeroData only
    ASSERT_EQ(team->readyHeroData->size(), 3u);
    EXPECT_EQ((*team->readyHeroData)[0]._soldierQualityLv, 4);

    SlotData a = list[0];
    SlotData b = list[1];
    // Brings b level with a on quality, star and level, which leaves only the ids, 250 and 1001,
    // to decide. A positive result sorts a behind b.
    b._soldierLv = 10;
    b._soldierId = 250;
    EXPECT_GT(a.CompareTo(b), 0);  // equal levels: the lower id first
    EXPECT_LT(b.CompareTo(a), 0);
    SlotData c = list[3];
    // A stored 0 is replaced by the row's quality, and the getter writes that into the slot as
    // well, so reading changes the record.
    EXPECT_EQ(c.GetHeroQualityLv(), 4);
    EXPECT_EQ(c._soldierQualityLv, 4);  // kept
}

TEST_F(SavedTeamTest, SeatQueriesWalkTheListFromTheFront) {
    FightTeam* team = MakeTeam(0);
    team->InitSaveData();
    EXPECT_TRUE(team->HasHero(1001));
    EXPECT_FALSE(team->HasHero(77));
    EXPECT_EQ(team->GetHeroSeat(1001), 2);
    // 0 stands for not seated, which is no valid seat because seats count from 1.
    EXPECT_EQ(team->GetHeroSeat(77), 0);
    EXPECT_TRUE(team->HasSoldier());
    // Position 1 is seat 2, the only one taken. The hero there counted as a soldier for
    // HasSoldier, which looks for an occupied slot and not for the kind of unit.
    team->teamData[1]._soldierId = 0;
    EXPECT_FALSE(team->HasSoldier());
}

TEST_F(SavedTeamTest, TheDatedCopyHoldsTheTeamInMemory) {
    FightTeam* team = MakeTeam(0);
    // Set directly, without a load or a save, so the copy can only have come from memory.
    team->teamData = TwoSlots();
    GameUtility::SaveTeamData(1001, 55);
    EXPECT_EQ(
        engine::PlayerPrefs::GetString("teamData1001"), std::string(R"({"saveTime":55,"teamData":")") + [] {
            // The team's JSON is stored as a text inside another JSON object, so its quotes are
            // escaped. It has no backslashes or control characters, so escaping the quotes is
            // enough here.
            std::string escaped;
            for (char ch : std::string(kTwoSlots)) {
                if (ch == '"') escaped += '\\';
                escaped += ch;
            }
            return escaped;
        }() + "\"}");
}

}  // namespace
