// The map asset: grid ids, placement masks, node lookup, the rebuilt node list, colours, and the
// map text read back (also one written by another program), refusing a born node without its home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "modes/tower/td_map_config.h"
#include "platform/testing/scratch_dir.h"

namespace {

// Exercises the map asset's id arithmetic, masks, node lists and text format without a scene. Read
// gives back an owned map, or null with the reason in the error string; this helper serves the
// texts that should load and puts that reason into the failure message. A failed expectation does
// not stop the test, so callers assert the returned map before they use it. AllPoints refers to
// the same node objects that the four typed lists own, so its entries are valid only while the map
// lives.
std::unique_ptr<TDefenseMapConfig> ReadOk(const std::string& text) {
    std::string error;
    auto map = TDefenseMapConfig::Read(text, "m.asset", error);
    EXPECT_TRUE(map) << error;
    return map;
}

TEST(TDefenseMapConfig, GridCellsAndNodeIdsRoundTrip) {
    EXPECT_EQ(TDefenseMapConfig::GridToNodeId({0, 0}), 2001000);
    // Both values fit id = 2001000 + 2000 * x + y; for (-3, 5) that is 2001000 - 6000 + 5 =
    // 1995005.
    EXPECT_EQ(TDefenseMapConfig::GridToNodeId({-3, 5}), 1995005);
    EXPECT_EQ(TDefenseMapConfig::NodeIdToGrid(1995005), (TDefenseGridCell{-3, 5}));
    // y from -1000 to 999 is 2000 values, exactly one step of x, so the ids of neighbouring
    // columns do not overlap. The extreme corners give 0 and 3999999.
    for (int x : {-1000, -1, 0, 999})
        for (int y : {-1000, 0, 7, 999})
            EXPECT_EQ(TDefenseMapConfig::NodeIdToGrid(TDefenseMapConfig::GridToNodeId({x, y})),
                      (TDefenseGridCell{x, y}));
}

TEST(TDefenseMapConfig, PlacementMasks) {
    TDefenseAreaNodeConfig area;
    EXPECT_FALSE(area.IsHasPlace(2));
    EXPECT_TRUE(area.IsHasPlace(1));
    // The mask is tested by bit number: 6 has bits 1 and 2 set, while the default area mask of 2
    // has only bit 1.
    area.nodePlace = 6;
    EXPECT_TRUE(area.IsHasPlace(2));
    area.nodePlace = -1;
    for (int place : {0, 1, 2})
        EXPECT_TRUE(area.IsHasPlace(place));
    TDefenseObstructNodeConfig obstruct;
    EXPECT_TRUE(obstruct.IsHasPlace(0));
    EXPECT_FALSE(obstruct.IsHasPlace(1));
    // A place number beyond the mask's width has to answer false; in C++ a plain 32-bit shift by
    // 40 would be undefined.
    EXPECT_FALSE(obstruct.IsHasPlace(40));
}

TEST(TDefenseMapConfig, TheFirstNodeOfAnIdDecidesAndAllPointsIsRebuiltInListOrder) {
    // The stored AllPoints is stale (one node only); the end node shares the born node's id.
    auto map = ReadOk(R"({"Borns": [{"nodeType": 0, "nodeId": 7, "nodePosition": [1, 2], "endNodeId": 7}],
        "Areas": [{"nodeType": 1, "nodeId": 8, "nodePosition": [3, 4]}],
        "Obstructs": [{"nodeType": 2, "nodeId": 9, "nodePosition": [5, 6], "nodePlace": 3}],
        "EndPoints": [{"nodeType": 3, "nodeId": 7, "nodePosition": [0, 9]}],
        "AllPoints": [{"nodeType": 2, "nodeId": 9}]})");
    ASSERT_TRUE(map);
    ASSERT_EQ(map->GetAllNodeConfigs().size(), 4u);
    EXPECT_EQ(map->AllPoints[0], map->Borns[0].get());
    EXPECT_EQ(map->AllPoints[1], map->Areas[0].get());
    EXPECT_EQ(map->AllPoints[2], map->Obstructs[0].get());
    EXPECT_EQ(map->AllPoints[3], map->EndPoints[0].get());
    // The lookup settles on the first node with the id and only then looks at its type. Born node
    // 7 comes before end node 7, so asking for an end node gives null although one exists.
    EXPECT_EQ(map->GetNodeConfig<TDefenseEndNodeConfig>(7), nullptr);
    EXPECT_EQ(map->GetNodeConfig<TDefenseBornNodeConfig>(7), map->Borns[0].get());
    EXPECT_EQ(map->GetNodeConfig<TDefenseObstructNodeConfig>(9)->nodePlace, 3);
    EXPECT_EQ(map->Areas[0]->nodePlace, 2);
    EXPECT_EQ(map->GetNodeConfig<TDefenseBaseNodeConfig>(99), nullptr);
    EXPECT_FLOAT_EQ(map->MapWidth, 80.0f);
    EXPECT_FLOAT_EQ(map->GridSize, 1.3f);
}

TEST(TDefenseMapConfig, AddNodeConfigFilesByTypeAndLeavesAllPoints) {
    TDefenseMapConfig map;
    auto born = std::make_unique<TDefenseBornNodeConfig>();
    map.AddNodeConfig(std::move(born));
    auto wrong = std::make_unique<TDefenseEndNodeConfig>();
    // nodeType picks the list, not the class of the object. An end node marked as an area lands in
    // Areas, where it does not convert, and leaves a null entry there.
    wrong->nodeType = TDefenseNodeType::AreaPoint;
    map.AddNodeConfig(std::move(wrong));
    auto made = AttributeOf(TDefenseNodeType::Obstruct)->NodeType()();
    made->nodeType = TDefenseNodeType::Obstruct;
    map.AddNodeConfig(std::move(made));
    ASSERT_EQ(map.Borns.size(), 1u);
    ASSERT_EQ(map.Areas.size(), 1u);
    EXPECT_EQ(map.Areas[0], nullptr);
    ASSERT_EQ(map.Obstructs.size(), 1u);
    EXPECT_NE(map.Obstructs[0], nullptr);
    EXPECT_TRUE(map.AllPoints.empty());
}

TEST(TDefenseMapConfig, AttributeColoursAndDescriptions) {
    const engine::Color c = AttributeOf(TDefenseNodeType::Obstruct)->AttrColor();
    EXPECT_FLOAT_EQ(c.r, 1.0f);
    EXPECT_NEAR(c.g, 0.502f, 1e-3f);
    EXPECT_NEAR(c.b, 0.502f, 1e-3f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    // Text that is not a hex colour falls back to opaque white, so the four channels add up to 4.
    const engine::Color white = TDefenseNodeTypeAttribute("#GG", nullptr).AttrColor();
    EXPECT_EQ(white.r + white.g + white.b + white.a, 4.0f);
    EXPECT_EQ(Description(TDefenseNodeType::Born), "出生点");
    EXPECT_EQ(Description(TDefenseNodePlace::Soldier), "士兵");
}

TEST(TDefenseMapConfig, BadTextsAreRefusedNamingTheAssetAndNode) {
    struct Case {
        const char* text;
        const char* says;
    };
    // The two large ids guard against silent narrowing: 4294967296 is 2^32 and would wrap to 0 in
    // 32 bits, and 18446744073709551615 is 2^64 - 1, which reads as -1 when taken as signed.
    for (const Case& c : {
             Case{"[1, 2]", "m.asset: not a map object"},
             Case{"{", "m.asset: not a map object"},
             Case{R"({"Borns": [{"nodeId": 5, "endNodeId": 6}]})", "born node 5 names no end node 6"},
             Case{R"({"Borns": [{"nodeId": 5, "nodePosition": [1]}]})", "Borns[0]: nodePosition"},
             Case{R"({"Areas": [{"nodeType": 2}]})", "Areas[0]: nodeType"},
             Case{R"({"MapWidth": "wide"})", "MapWidth is not a number"},
             Case{R"({"EndPoints": [{"nodeId": 4294967296}]})", "nodeId is out of range"},
             Case{R"({"EndPoints": [{"nodeId": 18446744073709551615}]})", "nodeId is out of range"},
         }) {
        std::string error;
        EXPECT_EQ(TDefenseMapConfig::Read(c.text, "m.asset", error), nullptr) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
}

TEST(TDefenseMapConfig, AMapWrittenByAnotherProgramLoadsAndWritesBack) {
    if (std::system("python3 -c pass > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    engine::test::ScratchDir dir;
    const std::string path = (dir.Path() / "map.asset").string();
    const std::string script = (dir.Path() / "write.py").string();
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before python runs it.
    std::ofstream(script)
        << "import json, sys\n"
           "n = lambda t, i, x, y, **k: dict(nodeType=t, nodeId=i, nodePosition=[x, y], **k)\n"
           "m = dict(MapWidth=40.0, MapHeight=60.0, GridSize=1.5,\n"
           "  Borns=[n(0, 2001000, 0.5, -3.25, endNodeId=2001010)],\n"
           "  Areas=[n(1, 2001001, 1, 1, nodePlace=6)], Obstructs=[n(2, 2001002, 2, 2)],\n"
           "  EndPoints=[n(3, 2001010, 0, 10)])\n"
           "json.dump(m, open(sys.argv[1], 'w'), ensure_ascii=False)\n";
    ASSERT_EQ(std::system(("python3 " + script + " " + path).c_str()), 0);
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    auto map = ReadOk(text.str());
    ASSERT_TRUE(map);
    EXPECT_FLOAT_EQ(map->MapWidth, 40.0f);
    EXPECT_FLOAT_EQ(map->Borns[0]->nodePosition.y, -3.25f);
    EXPECT_EQ(map->Borns[0]->endNodeId, 2001010);
    EXPECT_EQ(map->Areas[0]->nodePlace, 6);
    EXPECT_EQ(map->Obstructs[0]->nodePlace, 1);
    auto again = ReadOk(map->Write());
    ASSERT_TRUE(again);
    // Compares two outputs of Write and not the python text, whose layout may differ; loading and
    // writing again must change nothing.
    EXPECT_EQ(again->Write(), map->Write());
}

}  // namespace
