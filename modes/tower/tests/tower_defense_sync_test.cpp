// The tower defence's sync text and battle state: the board, the points' tokens and the own
// side's fight log written in their members' order; card levels, fight log and cards put back
// (a re-created hero with the HP and morale it was synced with); battle states written by
// Python's json.dumps, malformed ones included; and the script requests with their arguments in
// a real Lua 5.4 VM.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/targeting/fight_statistics.h"
#include "foundation/patch/patch_hook.h"
#include "modes/tower/fight_data_info_json.h"
#include "modes/tower/td_battle_state.h"
#include "modes/tower/tests/tower_hero_fixture.h"
#include "modes/tower/tower_defense_manager.h"
#include "modes/tower/tower_ling_pai_manager.h"
#include "platform/base/debug_log.h"
#include "platform/testing/test_paths.h"
#include "script/script_links.h"

namespace {

using TDM = TowerDefenseManager;
using Json = nlohmann::ordered_json;
using Kind = TDefenseNodeType;

// Each call "Function(a:type,...)" appended to TD.calls.
constexpr const char* kScripts = R"lua(
TD = { calls = {} }
local function record(name, ...)
  local parts = {}
  for i = 1, select('#', ...) do
    local v = select(i, ...)
    parts[#parts + 1] = tostring(v) .. ":" .. (math.type(v) or type(v))
  end
  TD.calls[#TD.calls + 1] = name .. "(" .. table.concat(parts, ",") .. ")"
end
TowerDefenseService, TowerBagMgr = {}, {}
for _, f in ipairs({"RequestHeroDied", "RequestArrangingBattleArray", "RequestTowerDefenceInfo"}) do
  TowerDefenseService[f] = function(...) record(f, ...) end
end
TowerBagMgr.SyncBattle = function(...) record("SyncBattle", ...) end
function TD.Take()
  local all = table.concat(TD.calls, " ")
  TD.calls = {}
  return all
end
)lua";

// What PlaceCardTP was asked.
struct Placed {
    std::string cardId;
    std::int32_t heroId = 0, level = 0;
    // Not owned: it points to a board point held by TDM::towers, so compare it only while that
    // board stands.
    TowerPoint* point = nullptr;
    // The hook stores this and does not call it. A test that needs the hero finished makes one
    // itself and passes it in, in place of the real placing.
    std::function<void(TowerHero*)> callback;
    TDM::CardTokens tokens;
    bool tomb = false;
};

// Cuts the sync code off at both ends. The patched PlaceCardTP records what LoadSyncData wants
// placed without placing it, and the Lua tables record the requests that go out. The manager,
// token and statistics state behind them is shared by the whole process, so it is cleared before
// and after each test.
class TowerDefenseManagerSyncTest : public tower_test::TowerHeroFixture {
protected:
    TowerDefenseManagerSyncTest() {
        TowerLingPaiManager::ResetState();
        FightStatistics::Instance().ClearAll();
        // The links go in before the tables they call exist. That works because a function is
        // looked up by name when it is called, which the last test uses by removing one
        // afterwards.
        InstallScriptLinks(ZluaMgr::Instance());
        Run(kScripts);
        // The signature given to Set spells out the parameter list of PlaceCardTP, with the object
        // first; it has to change along with that method.
        Rw::Patch::Registry::Instance()
            .Find("TowerDefenseManager", "PlaceCardTP", 0)
            ->Set<void(TDM*, const std::string&, std::int32_t, std::int32_t, TowerPoint*,
                       std::function<void(TowerHero*)>, TDM::CardTokens, bool)>(
                [this](TDM*, const std::string& cardId, std::int32_t heroId, std::int32_t level,
                       TowerPoint* point, std::function<void(TowerHero*)> callback, TDM::CardTokens tokens,
                       bool tomb) {
                    placed.push_back(
                        {cardId, heroId, level, point, std::move(callback), std::move(tokens), tomb});
                });
    }
    ~TowerDefenseManagerSyncTest() override {
        TowerLingPaiManager::ResetState();
        FightStatistics::Instance().ClearAll();
        UninstallScriptLinks();
        // The PlaceCardTP hook captures this fixture, so it must be gone from the registry before
        // the fixture is.
        Rw::Patch::Registry::Instance().ClearAll();
    }

    // n points on the board, numbered in order.
    void Board(std::size_t n) {
        // A point's index equals its position in TDM::towers. The tests rely on this when they
        // compare a recorded point with towers[i].
        for (std::size_t i = 0; i < n; ++i) {
            TDM::towers.push_back(Point(Kind::AreaPoint, -1, static_cast<float>(i), 0.0f));
            TDM::towers.back()->SetIndex(static_cast<std::int32_t>(i));
        }
        TDM::hasTowers = true;
        // Makes one token list per point, so Board(5) yields five arrays under sp_tokens, empty
        // ones included.
        TowerLingPaiManager::InitTokens(static_cast<std::int32_t>(n));
    }
    // A hero of card cardId at tower level `level` standing on point `index`.
    TowerHero* Stand(std::size_t index, std::int32_t heroId, const std::string& cardId, std::int32_t level) {
        TowerHero* hero = Hero("h" + std::to_string(index), TowerRow(heroId), {5.0f}, level);
        hero->SetCardId(cardId);
        TDM::towers[index]->PlaceHero(hero, false, false);
        return hero;
    }
    // The amounts 1234.5 and 10.25 are exact in binary floating point, so they come back from the
    // text digit for digit and whole records can be compared as strings.
    static FightDataInfo Record() {
        FightDataInfo info(1001, 2, 3, 0, 1, 0);
        info.AddDamage(1234.5f);
        info.AddTreatment(10.25f);
        return info;
    }
    // Returns the recorded calls joined by spaces and empties the list, so each check sees only
    // the calls since the one before.
    static std::string Take() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return TD.Take()", "t")[0].As<std::string>();
    }

    std::vector<Placed> placed;
};

// The record's JSON: its fields in declaration order, floats in their shortest digits.
constexpr const char* kRecord =
    R"({"Data":{"Damage":1234.5,"WuShenDamage":0.0,"Treatment":10.25,"TakeDamage":0.0,"InvulnerDamage":0.0,)"
    R"("FullTreatment":0.0},"EntityId":1001,"Degree":2,"QualityLv":3,"CampId":1,"SkinShowId":0,"ShowType":0})";

TEST_F(TowerDefenseManagerSyncTest, BeforeAnyMapTheArraysAreEmpty) {
    // With no board and no records, the two lists are empty arrays and the fight log is an empty
    // object; none is null or left out.
    EXPECT_EQ(TDM::SyncData(), R"({"towers":[],"sp_tokens":[],"fightlog":{}})");
}

TEST_F(TowerDefenseManagerSyncTest, TheBoardTokensAndFightLogAreWrittenInOrder) {
    // Heroes stand only on points 0 and 3. The towers list skips the empty points, while sp_tokens
    // keeps a place for all five, so the token of point 3 is in the fourth array.
    Board(5);
    TowerHero* first = Stand(0, 1001, "card-a", 2);
    // The value is a float in memory but is written as the whole number 500.
    first->_hp = 500.0f;
    first->SetMorale(300);
    Stand(3, 1002, "card-b", 1)->SetTomb(true);
    ASSERT_TRUE(TowerLingPaiManager::AddToken(3, 7, 2, 3));
    FightStatistics::Instance().GetCampFightDataCollection(true).Dic_FightTargetColletcion()[1001] =
        std::make_unique<FightDataInfo>(Record());
    // The flag picks the side: true is the own side, whose record above has CampId 1, and false is
    // the enemy's, here with camp 2.
    FightStatistics::Instance().GetCampFightDataCollection(false).Dic_FightTargetColletcion()[9101] =
        std::make_unique<FightDataInfo>(9101, 0, 0, 0, 2, 0);  // the enemy's side is not written

    // The whole text is compared, so the order of members counts. Each fight record is a JSON text
    // stored as a string inside the JSON, hence the dump() of kRecord, which adds the quotes and
    // escapes the inner ones.
    const std::string expected =
        std::string(
            R"({"towers":[)"
            R"({"index":0,"cardId":"card-a","heroId":1001,"heroStar":2,"hp":500,"morale":300,"tomb":0},)"
            R"({"index":3,"cardId":"card-b","heroId":1002,"heroStar":1,"hp":1000,"morale":0,"tomb":1}],)"
            R"("sp_tokens":[[],[],[],[{"tkId":7,"tkLevel":2,"tkSuperposition":3}],[]],)"
            R"("fightlog":{"1001":)") +
        Json(kRecord).dump() + "}}";
    EXPECT_EQ(TDM::SyncData(), expected);
}

TEST_F(TowerDefenseManagerSyncTest, AFightRecordReadsBackAndBadOnesAreRefused) {
    std::string error;
    const std::optional<FightDataInfo> back = FightDataInfoJson::Read(kRecord, error);
    // This must be an ASSERT: the next check dereferences the optional, which is undefined when it
    // is empty.
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(FightDataInfoJson::Write(*back), kRecord);
    EXPECT_TRUE(FightDataInfoJson::Read("{}", error)) << "every field may be missing";
    // One fault each: a root that is no object, a cut-off text, a fraction for a whole number,
    // 4294967296 = 2^32, which no 32-bit field holds, an array for an object, a string for a
    // number, 1e39, which fits a double but exceeds the float maximum of about 3.4e38, and a bool
    // for a number.
    for (const char* bad :
         {"[]", "{", R"({"EntityId":1.5})", R"({"Degree":4294967296})", R"({"Data":[]})",
          R"({"Data":{"Damage":"1"}})", R"({"Data":{"Damage":1e39}})", R"({"CampId":true})"})
        EXPECT_FALSE(FightDataInfoJson::Read(bad, error)) << bad;
}

TEST_F(TowerDefenseManagerSyncTest, TheFightLogRestoresFighter1001OfCamp1) {
    FightStatistics::Instance().GetCampFightDataCollection(true).Dic_FightTargetColletcion()[1001] =
        std::make_unique<FightDataInfo>(Record());
    // The text has to be taken before ClearAll, while the record is still there to be written.
    const std::string sync = TDM::SyncData();
    FightStatistics::Instance().ClearAll();
    // A record absent from the synced text. It must be gone after the load, which tells replacing
    // from merging.
    FightStatistics::Instance().GetCampFightDataCollection(true).Dic_FightTargetColletcion()[2002] =
        std::make_unique<FightDataInfo>(2002, 0, 0, 0, 1, 0);

    // Three layers are parsed here: the battle state, the sync text held as a string in
    // syncHeroStr, and the record held as a string in its fightlog.
    TDM::LoadSyncData(Json{{"syncHeroStr", sync}}.dump());
    const auto& own =
        FightStatistics::Instance().GetCampFightDataCollection(true).Dic_FightTargetColletcion();
    ASSERT_EQ(own.size(), 1u) << "the log replaces the own side's statistics";
    ASSERT_TRUE(own.contains(1001));
    EXPECT_EQ(FightDataInfoJson::Write(*own.at(1001)), kRecord);
}

TEST_F(TowerDefenseManagerSyncTest, CardsArePutBackAndAnIndexOutsideThePointsIsLoggedAndIgnored) {
    Board(2);
    tower_test::ErrorLines errors;
    // The card with index 5 stands between two good ones, so the test also shows that the load
    // goes on after it. Only indices 0 and 1 exist on this board, and the cards are asked for in
    // the order of the list: point 1, then point 0.
    const Json state = {
        {"heroIntensifyInfos", {{{"heroId", 1001}, {"intensifyLevel", 4}}}},
        {"playBattleArrays",
         {{{"index", 1},
           {"cardId", "tomb-1"},
           {"heroId", 1002},
           {"heroStar", 3},
           {"modelId", 1},
           {"tkInfo", {{{"tkId", 5}, {"tkLevel", 2}}}}},
          {{"index", 5}, {"cardId", "far"}, {"heroId", 1001}, {"heroStar", 1}, {"modelId", 0}},
          {{"index", 0}, {"cardId", "c"}, {"heroId", 1001}, {"heroStar", 2}, {"modelId", 1001}}}}};
    EXPECT_NO_THROW(TDM::LoadSyncData(state.dump()));

    // The synced intensifyLevel becomes the card's level in dic_card_id.
    EXPECT_EQ(TDM::dic_card_id[1001], 4);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].cardId, "tomb-1");
    EXPECT_EQ(placed[0].heroId, 1002);
    EXPECT_EQ(placed[0].level, 3);
    EXPECT_EQ(placed[0].point, TDM::towers[1].get());
    EXPECT_TRUE(placed[0].tomb) << "modelId 1 is a tomb";
    ASSERT_EQ(placed[0].tokens.size(), 1u);
    EXPECT_EQ(placed[0].tokens[0]->superposition, 1) << "a token without tkSuperposition counts 1";
    EXPECT_EQ(placed[1].point, TDM::towers[0].get());
    EXPECT_FALSE(placed[1].tomb);
    EXPECT_EQ(errors.Count("5"), 1u) << "the index is named";
}

TEST_F(TowerDefenseManagerSyncTest, AResumedHeroTakesItsSyncedHpAndMorale) {
    Board(3);
    // Two synced towers against three cards: index 0 matches in hero, index 1 holds another hero
    // id, and index 2 has no synced tower. Only the first may take its HP and morale over.
    const Json towers = {{{"index", 0},
                          {"cardId", "a"},
                          {"heroId", 1001},
                          {"heroStar", 1},
                          {"hp", 500},
                          {"morale", 250},
                          {"tomb", 0}},
                         {{"index", 1},
                          {"cardId", "b"},
                          {"heroId", 1001},
                          {"heroStar", 1},
                          {"hp", 200},
                          {"morale", 900},
                          {"tomb", 0}}};
    // The empty list and object are spelled out because a bare {} would become null in this JSON
    // library.
    const Json sync = {{"towers", towers}, {"sp_tokens", Json::array()}, {"fightlog", Json::object()}};
    const Json state = {
        {"playBattleArrays",
         {{{"index", 0}, {"cardId", "a"}, {"heroId", 1001}, {"heroStar", 1}},
          {{"index", 1}, {"cardId", "b"}, {"heroId", 1003}, {"heroStar", 1}},  // another hero now
          {{"index", 2}, {"cardId", "c"}, {"heroId", 1001}, {"heroStar", 1}}}},
        {"syncHeroStr", sync.dump()}};
    // Hero 1001's user token is of the merge kind: its behaviour answers SyncHero.
    TowerLingPaiManager::token_actions[1001] = std::make_unique<TowerTokenMerge>();
    TDM::LoadSyncData(state.dump());
    ASSERT_EQ(placed.size(), 3u);
    std::vector<TowerHero*> heroes;
    // The stored callbacks are run by hand, each with a hero newly made from the requested row.
    // Morale is set to 0 first, so the 250 found later can only come from the callback.
    for (const Placed& p : placed) {
        heroes.push_back(Hero(p.cardId, TowerRow(p.heroId)));
        heroes.back()->SetMorale(0);
        p.callback(heroes.back());
    }
    EXPECT_FLOAT_EQ(heroes[0]->Hp(), 500.0f) << "hp 500 is half the maximum";
    EXPECT_EQ(heroes[0]->Morale(), 250);
    EXPECT_FLOAT_EQ(heroes[1]->Hp(), 1000.0f) << "another hero id: as made";
    EXPECT_EQ(heroes[1]->Morale(), 0);
    EXPECT_FLOAT_EQ(heroes[2]->Hp(), 1000.0f) << "no synced tower: as made";
    // Hero 1001 has the merge token registered above, which sets mergeall on SyncHero. The second
    // hero is 1003, for which the test registers no token.
    EXPECT_TRUE(heroes[0]->mergeall) << "each re-created hero fires SyncHero";
    EXPECT_FALSE(heroes[1]->mergeall);
}

// Battle states written by json.dumps (tests/data/td_battle_states.py): each is read or refused
// as the case says, and loading it on a board of two points never throws.
TEST_F(TowerDefenseManagerSyncTest, BattleStatesWrittenByPythonLoadOrAreRefusedCleanly) {
    std::ifstream in(std::string(engine::test::TestDataDir()) + "/td_battle_states.json");
    ASSERT_TRUE(in) << "td_battle_states.json";
    std::stringstream text;
    text << in.rdbuf();
    const Json cases = Json::parse(text.str());
    // Keeps an emptied or cut-down data file from passing the test with hardly a case run.
    ASSERT_GT(cases.size(), 10u);
    Board(2);
    for (const Json& c : cases) {
        const std::string name = c["name"].get<std::string>();
        // The state is held as a string and not as nested JSON, because a malformed one could not
        // be part of a valid file.
        const std::string state = c["text"].get<std::string>();
        std::string error;
        std::optional<TdBattleState> read;
        ASSERT_NO_THROW(read = TdBattleState::Read(state, error)) << name;
        // Read reports a refusal by returning no value, so !read has to match the case's flag; the
        // error text is only shown when they differ.
        EXPECT_EQ(!read, c["refused"].get<bool>()) << name << ": " << error;
        if (read) {
            EXPECT_EQ(read->playBattleArrays.size(), c["cards"].get<std::size_t>()) << name;
            EXPECT_EQ(read->heroIntensifyInfos.size(), c["levels"].get<std::size_t>()) << name;
            EXPECT_EQ(read->towers.size(), c["towers"].get<std::size_t>()) << name;
        }
        // The board stays for all cases, but the requests and records are cleared, so the counts
        // below belong to this case alone.
        placed.clear();
        FightStatistics::Instance().ClearAll();
        // Refused states are loaded as well: LoadSyncData has to cope with them without throwing,
        // not just Read.
        ASSERT_NO_THROW(TDM::LoadSyncData(state)) << name;
        EXPECT_EQ(
            FightStatistics::Instance().GetCampFightDataCollection(true).Dic_FightTargetColletcion().size(),
            c["records"].get<std::size_t>())
            << name;
        // Whatever index a state names, a card may only be asked for on one of the two real
        // points.
        for (const Placed& p : placed)
            EXPECT_TRUE(p.point == TDM::towers[0].get() || p.point == TDM::towers[1].get()) << name;
    }
}

TEST_F(TowerDefenseManagerSyncTest, RequestsReachTheirScriptFunctionsWithTheirArguments) {
    Board(1);
    TowerHero* hero = Stand(0, 1001, "card-a", 1);
    Run(R"lua(
      CS.TowerDefenseManager.RequestArrangingBattleArray()
      CS.TowerDefenseManager.RequestTowerDefenceInfo(7)
      CS.TowerDefenseManager.SyncBattle("state")
      TD.text = CS.TowerDefenseManager.SyncData())lua");
    TDM::OnHeroDied(hero, 9101);
    // The type after each value comes from math.type, so an id passed as a float would show up
    // here as a difference.
    EXPECT_EQ(Take(),
              "RequestArrangingBattleArray() RequestTowerDefenceInfo(7:integer) SyncBattle(state:string) "
              "RequestHeroDied(card-a:string,1001:integer,9101:integer)");
    // TD.text was made before OnHeroDied and is compared after it, so reporting a death must leave
    // the sync text unchanged.
    EXPECT_EQ(Lua("TD.text").As<std::string>(), TDM::SyncData());
    EXPECT_NE(Names().find("TowerHeroUpAndDownMsg"), std::string::npos);

    hero->SetCardId("");
    TDM::OnHeroDied(hero, 9101);
    EXPECT_EQ(Take(), "") << "a hero without a card is not reported";
    // Two ways to be missing: a function gone from its table, and a whole table gone. Both must
    // end in the same kind of message.
    Run("TowerDefenseService.RequestTowerDefenceInfo = nil; TowerBagMgr = nil");
    std::vector<std::string> failed;
    const std::uint64_t listener =
        engine::LogSink::AddListener(engine::Unowned([&failed](const engine::LogMessage& m) {
            // Other levels are skipped, so unrelated log lines cannot upset the exact list
            // compared below.
            if (m.level == engine::LogLevel::Exception) failed.emplace_back(m.text);
        }));
    EXPECT_NO_THROW(TDM::RequestTowerDefenceInfo(1));
    EXPECT_NO_THROW(TDM::SyncBattle("x"));
    // The listener holds a reference to the local list, so it must go before the test returns. The
    // checks before it are EXPECTs, which do not leave early.
    engine::LogSink::RemoveListener(listener);
    EXPECT_EQ(failed, (std::vector<std::string>{
                          "script function TowerDefenseService.RequestTowerDefenceInfo not found",
                          "script function TowerBagMgr.SyncBattle not found"}))
        << "a missing function is logged";
}

}  // namespace
