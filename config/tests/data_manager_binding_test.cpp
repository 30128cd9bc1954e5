// DataManager's side of the start-up load: which tables it takes, what three of them do beyond
// storing, the start-up data files, and the demo set through the loader.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/generated/records/activity_sorting.h"
#include "config/generated/records/buff_add.h"
#include "config/tests/table_load_fixture.h"
#include "platform/base/debug_log.h"
#include "platform/testing/test_paths.h"

namespace {

using State = DataManager::DataFileOutcome::State;

// Each hand-over adds one entry, so tables.size() counts the calls and tables[0] is the very list
// that was passed. The list is taken by value and moved in, so the spy keeps its own hold on the
// rows after InitTable returns.
struct BuffAddSpy final : IBuffAddManagr {
    std::vector<DataIndex::BoundList<buff_add>> tables;
    void InitTable(DataIndex::BoundList<buff_add> rows) override { tables.push_back(std::move(rows)); }
};

class DataManagerBinding : public loadtest::TableLoadTest {
protected:
    // Turns readable JSON rows into the table's stored bytes through its descriptor and writes
    // them as that table's raw file. Call it before StartLoad, as Load does both the start and the
    // run. The id must have a descriptor, since the result of FindTable is used at once.
    void WriteRows(TableID id, const std::string& rows) {
        const TableDescriptor* t = FindTable(id);
        const auto bytes = t->WriteJsonRows(nlohmann::json::parse(rows), t->name);
        WriteRaw(id, std::string(bytes.begin(), bytes.end()));
    }
    // Runs the start-up load to its end and demands a ready loader, with its own failure message
    // as the explanation. ASSERT_TRUE compiles only in a function returning void, and on failure
    // it leaves just this helper.
    void Load() {
        TableMgr::Instance().StartLoad();
        RunLoad();
        ASSERT_TRUE(TableMgr::Instance().IsReady()) << TableMgr::Instance().FailureMessage();
    }
    // Finds the outcome by exact path. An unknown path throws rather than returning some default,
    // so a test can't pass by looking at a file that DataManager doesn't track.
    const DataManager::DataFileOutcome& File(std::string_view path) {
        for (const auto& f : binder->dm.DataFiles())
            if (f.path == path) return f;
        throw std::logic_error("no outcome for " + std::string(path));
    }
};

TEST(DataManagerTakes, AllButThirtySixTables) {
    int taken = 0;
    // Asks about each id from 0 up to kTableIDCount - 1 and adds 1 for each one taken. With 264
    // tables and 36 left out, the sum is 228.
    for (int i = 0; i < kTableIDCount; ++i)
        taken += DataManager::TakesTable(static_cast<TableID>(i));
    EXPECT_EQ(taken, 228);
    for (TableID t : {TableID::vip_subscribe, TableID::attribute, TableID::buff_add, TableID::CutVxLevel})
        EXPECT_TRUE(DataManager::TakesTable(t));
    // A sample of the refused tables, so that a change which swaps one table for another is
    // noticed even if the total stays 228.
    for (TableID t : {TableID::hero, TableID::constant, TableID::TDLimited, TableID::TDSynthesis,
                      TableID::worldMapEvent, TableID::SnakerMap, TableID::summoner, TableID::shop})
        EXPECT_FALSE(DataManager::TakesTable(t));
}

TEST_F(DataManagerBinding, TakesTheTablesOfItsBindingTableFromTheLoader) {
    auto spy = std::make_shared<BuffAddSpy>();
    // The spy has to be in place before Load, because buff_add is passed on while the tables
    // arrive.
    binder->dm.SetBuffAddManagr(spy);
    // The rows are out of order in both fields: 20 and 10 tie on sortID 3, and 7 has the lowest
    // sortID but stands in the middle. Sorting by sortID alone would leave the order of 10 and 20
    // open.
    WriteRows(TableID::activity_sorting,
              R"([{"Id": 20, "sortID": 3}, {"Id": 7, "sortID": 2}, {"Id": 10, "sortID": 3}])");
    Load();
    TableMgr& mgr = TableMgr::Instance();

    // Everything it takes left the loader: 10 must-wait tables and the 27 others stay there.
    std::size_t held = 0;
    // Counts the tables whose data the loader still has. Of 264 tables 227 were moved out, which
    // leaves 37: the 36 never taken plus vip_subscribe, which is bound but stays with the loader.
    for (TableID t : mgr.TableIDs())
        held += mgr.GetTableData(t) != nullptr;
    EXPECT_EQ(held, 37u);
    // 227 as they arrive; vip_subscribe, the 228th, the loader keeps and InitData binds.
    EXPECT_EQ(binder->dm.TablesTaken(), 227u);
    EXPECT_NE(binder->dm.vipSubscribeData, nullptr);
    ASSERT_NE(binder->dm.attrcfgs, nullptr);
    // This test wrote only activity_sorting, so the counts here depend on the rows the base
    // fixture supplies.
    EXPECT_EQ(binder->dm.attrcfgs->size(), 2u);
    EXPECT_EQ(binder->dm.unions->size(), 2u);
    EXPECT_EQ(binder->dm.heroData->size(), 2u);

    // buff_add goes to the chained-buff manager as the loader's own list, and is not kept.
    ASSERT_EQ(spy->tables.size(), 1u);
    EXPECT_EQ(spy->tables[0]->size(), 2u);
    EXPECT_EQ(spy->tables[0]->at(0)->Id, 100);

    // activity_sorting: by sortID, then Id, right after binding.
    ASSERT_EQ(binder->dm.activeIcons->size(), 3u);
    std::vector<std::int32_t> ids;
    // Reads the Ids in list order, because the order of the bound list itself is what is being
    // checked.
    for (const auto& row : *binder->dm.activeIcons)
        ids.push_back(row->Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{7, 10, 20}));

    // map_innerarea with rows fills the inner-area index at once.
    EXPECT_EQ(binder->dm.innerAreaDict.Count(), 2u);

    // A table it takes that the loader does not hold (any more) is an error naming the table.
    try {
        // Load already moved attribute out of the loader, so asking again finds nothing to take
        // and must throw. ADD_FAILURE records the failure without throwing, so the catch below
        // sees only the error from InitTableData.
        binder->dm.InitTableData(TableID::attribute);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("attribute"), std::string::npos) << e.what();
    }
    // For a table outside its set the answer is false, not an exception, so a caller can offer any
    // table id and act on the result.
    EXPECT_FALSE(binder->dm.InitTableData(TableID::TDLimited)) << "a table it leaves with the loader";
}

TEST_F(DataManagerBinding, AnInnerAreaTableWithoutRowsBuildsNothing) {
    // An empty array is a valid table with no rows. The list is therefore bound and empty, not
    // null, and the index stays at zero entries.
    WriteRows(TableID::map_innerarea, "[]");
    Load();
    ASSERT_NE(binder->dm.innerAreaData, nullptr);
    EXPECT_TRUE(binder->dm.innerAreaData->empty());
    EXPECT_EQ(binder->dm.innerAreaDict.Count(), 0u);
}

TEST_F(DataManagerBinding, ReadyAtOnceWhileTheDataFilesAreStillOnTheirWay) {
    // Four members, one good: "3" gives {1, 2}, "03" is also the number 3 and loses to the earlier
    // one, "x" is no number, and "4" is dropped whole because of its "a", even though its 1 is
    // fine.
    scratch.Write("Assets/Configs/intersectJson.txt", R"({"3": [1, 2], "03": [9], "x": [1], "4": [1, "a"]})");
    // Takes away one of the two area files, so that a failed read can be compared with a good one
    // in the same load.
    std::filesystem::remove(scratch / "Assets/Configs/boundaryPointJson_v3.area");
    TableMgr::Instance().StartLoad();
    // Run until the must-wait tables are bound, then look before the next frame delivers the files.
    for (int i = 0; i < 30 && binder->initDataCalls == 0; ++i)
        player.RunFrame();
    ASSERT_EQ(binder->initDataCalls, 1);
    EXPECT_TRUE(binder->dm.IsReady());
    EXPECT_EQ(File(DataManager::kIntersectFile).state, State::Pending);
    EXPECT_TRUE(binder->dm.IntersectData.empty());

    // Capturing starts before the frames that deliver the files, since the messages counted below
    // are logged during them.
    engine::LogCapture log;
    RunLoad();
    // Extra frames after the tables are done, because the data files arrive on their own schedule
    // and readiness doesn't wait for them.
    for (int i = 0; i < 5; ++i)
        player.RunFrame();
    const auto& dm = binder->dm;
    ASSERT_EQ(dm.IntersectData.size(), 1u);
    EXPECT_EQ(dm.IntersectData.at(3), (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(File(DataManager::kIntersectFile).state, State::Loaded);
    EXPECT_EQ(
        log.CountContaining(engine::LogLevel::Error, "member \"03\" repeats the key 3; the first is kept"),
        1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "member \"x\" is not a decimal int32"), 1u);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "member \"4\" holds a value that is not an int32"),
              1u);

    // One area file read, the other missing: null under its scene, and the wait ended.
    ASSERT_NE(dm.areaData, nullptr);
    // The missing file still has its entry, holding null. Code that looks up a scene with at()
    // gets a null pointer to test, not an exception.
    ASSERT_EQ(dm.areaData->size(), 2u);
    const auto& world = dm.areaData->at(Game::DB::SceneType::WorldMap);
    ASSERT_NE(world, nullptr);
    ASSERT_NE(world->Find(1), nullptr);
    EXPECT_EQ(world->Find(1)->points.size(), 3u);
    EXPECT_EQ(world->Find(1)->points[1], (engine::Vector2Int{4, 0}));
    EXPECT_EQ(dm.areaData->at(Game::DB::SceneType::KingMap), nullptr);
    EXPECT_EQ(File(DataManager::kBoundaryPointV3File).state, State::Failed);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error,
                                  "DataManager: Assets/Configs/boundaryPointJson_v3.area: "
                                  "did not load"),
              1u);
}

TEST_F(DataManagerBinding, AnAreaFileThatIsNotAreaDataLeavesNull) {
    // Two areas with id 1 make the whole file fail, so not even the first area is kept.
    scratch.Write("Assets/Configs/boundaryPointJson.area", R"({"areas": [{"id": 1}, {"id": 1}]})");
    // Valid JSON, but an array at the top where an object of members is expected, so this file
    // ends as Failed too.
    scratch.Write("Assets/Configs/intersectJson.txt", "[1, 2]");
    Load();
    // Load has already proved the tables ready, and the further frames let the data files reach
    // their final state.
    RunLoad();
    player.RunFrames(3);
    EXPECT_EQ(binder->dm.areaData->at(Game::DB::SceneType::WorldMap), nullptr);
    EXPECT_EQ(File(DataManager::kBoundaryPointFile).state, State::Failed);
    EXPECT_NE(File(DataManager::kBoundaryPointFile).detail.find("id 1 is repeated"), std::string::npos);
    EXPECT_EQ(File(DataManager::kIntersectFile).state, State::Failed);
}

// What python3's json module writes reads the same as the hand-written file.
TEST_F(DataManagerBinding, AnIntersectFileWrittenByPythonReadsTheSame) {
    const auto file = scratch / "Assets/Configs/intersectJson.txt";
    // The path goes in as an argument, not inside the script text, and indent=2 spreads the arrays
    // over several lines, so the reader also meets whitespace that a compact file lacks.
    const std::string command =
        "python3 -c \"import json,sys; json.dump({'3': [1, 2], '-4': [], '12': [7]}, "
        "open(sys.argv[1], 'w'), indent=2)\" '" +
        file.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    Load();
    RunLoad();
    player.RunFrames(3);
    const auto& data = binder->dm.IntersectData;
    ASSERT_EQ(data.size(), 3u);
    EXPECT_EQ(data.at(3), (std::vector<std::int32_t>{1, 2}));
    // An empty array is a real entry with no values, which differs from a key that is absent.
    EXPECT_TRUE(data.at(-4).empty());
    EXPECT_EQ(data.at(12), (std::vector<std::int32_t>{7}));
    // Key 3 comes before -4, so the map keeps insertion order; a sorted map would begin with -4.
    EXPECT_EQ(data.begin()->first, 3) << "in file order";
}

// The reader sees the members as written: an exact repeat keeps the first, and only decimal
// int32 texts (one optional sign) name a member.
TEST(DataManagerIntersections, RepeatsKeepTheFirstAndOnlyDecimalKeysCount) {
    struct Case {
        const char* text;
        // A vector of pairs, not a map, so the comparison covers the order of the entries as well
        // as their content.
        std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> want;
        std::vector<std::string> refused;
    };
    // In the second case one sign is accepted, so "-3" and "+3" are different keys, while two
    // signs or a space are refused. In the third, 2147483647 and -2147483648 are the int32 limits
    // and pass; 2147483648 is one too high, and 1.0 is not an integer even though its value is
    // whole.
    const Case cases[] = {
        {R"({"3":[1],"3":[2]})", {{3, {1}}}, {"member \"3\" repeats the key 3; the first is kept"}},
        {R"({"+-3":[1],"-3":[2],"+3":[3],"++3":[4],"- 3":[5]})",
         {{-3, {2}}, {3, {3}}},
         {"member \"+-3\" is not a decimal int32; skipped", "member \"++3\" is not a decimal int32; skipped",
          "member \"- 3\" is not a decimal int32; skipped"}},
        {R"({"1":[2147483647,-2147483648],"2":[2147483648],"3":[1.0],"4":{"a":[1]},"5":[[1]],"6":7})",
         {{1, {2147483647, -2147483648}}},
         {"member \"2\" holds a value that is not an int32; skipped",
          "member \"3\" holds a value that is not an int32; skipped", "member \"4\" is not an array; skipped",
          "member \"5\" holds a value that is not an int32; skipped",
          "member \"6\" is not an array; skipped"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DataManager::IntersectMap into;
        std::vector<std::string> refused;
        ASSERT_TRUE(DataManager::ReadIntersections(c.text, into,
                                                   [&](const std::string& why) { refused.push_back(why); }));
        std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> got(into.begin(), into.end());
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(refused, c.refused);
    }
    for (const char* bad : {"", "[1]", "5", R"({"3":[1]} x)", R"({"3":[1})"}) {
        // The map starts with one entry to show that a failed read changes nothing. For the text
        // with a trailing x, member "3" is complete before the error, yet it must not appear here.
        DataManager::IntersectMap into{{9, {9}}};
        EXPECT_FALSE(DataManager::ReadIntersections(bad, into, [](const std::string&) {})) << bad;
        EXPECT_EQ(into.size(), 1u) << "untouched";
    }
}

// The compiled demo tables and data files, through the loader.
class DataManagerDemo : public loadtest::TableLoadTest {
protected:
    // The base set-up runs first, so the demo files land on top of whatever it wrote. Without
    // overwrite_existing the copy would report an error at the first file that already exists.
    void SetUp() override {
        loadtest::TableLoadTest::SetUp();
        const std::filesystem::path demo = std::filesystem::path(engine::test::BinaryDir()) / "demo";
        std::filesystem::copy(
            demo / "Assets", scratch / "Assets",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
};

TEST_F(DataManagerDemo, LoadsAllTwoHundredSixtyFourTables) {
    ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(engine::test::BinaryDir()) /
                                        "demo/Assets/Art/TableAsset"))
        << "build the demo_tables target";
    TableMgr& mgr = TableMgr::Instance();
    mgr.StartLoad();
    RunLoad();
    player.RunFrames(3);
    ASSERT_TRUE(mgr.IsReady()) << mgr.FailureMessage();
    std::size_t loaded = 0;
    for (const auto& r : mgr.LoadRecords()) {
        // Checked per record, so a failure names the table and its error and the loop still goes
        // on to the others.
        EXPECT_TRUE(r.loaded) << FindTable(r.table)->name << ": " << r.error;
        loaded += r.loaded;
    }
    EXPECT_EQ(loaded, 264u);
    EXPECT_EQ(scripts->Count("TableLoadFinished"), 1u);
    EXPECT_EQ(binder->dm.TablesTaken(), 227u);
    for (const auto& f : binder->dm.DataFiles())
        EXPECT_EQ(f.state, State::Loaded) << f.path << ": " << f.detail;
    // Loaded alone says the file was read; this also shows that its areas were stored under their
    // scene.
    EXPECT_NE(binder->dm.areaData->at(Game::DB::SceneType::KingMap), nullptr);
}

}  // namespace
