// The vision-area file: the demo file read through the map core's link, written back the same,
// and refusals that name what is wrong.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/test_paths.h"
#include "worldmap/core/world_map_links.h"
#include "worldmap/elements/fog/area_vision_data.h"
#include "worldmap/elements/fog/fog_links.h"

namespace {

std::vector<std::uint8_t> FogBytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Startup must come first, since it is what puts the reader behind the link.
TEST(FogAreaVisionTest, TheDemoFileReadsThroughTheLinkAndWritesBackTheSame) {
    WorldmapFog::Startup();
    std::ifstream f(std::string(engine::test::SourceDir()) +
                        "/demo/Assets/Configs/Map/boundaryPointVisonJson_v1.visionArea",
                    std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
    const AreaVisionRead read = WorldMapLinks::Elements().ReadAreaVision(bytes);
    EXPECT_FALSE(read.error.has_value());
    const auto& areas = read.areas;
    ASSERT_TRUE(areas);
    EXPECT_EQ(areas->Count(), 2u);
    ASSERT_TRUE(areas->ContainsKey(1001));
    EXPECT_EQ((*areas)[1001].size(), 2u);
    EXPECT_EQ((*areas)[1001][1], (AreaVisionData::VisionData{100102, 420, 300, 60, 60}));
    AreaVisionData::CityArea area;
    // The two lookups treat an absent id differently: TryGetValue answers false, the index
    // operator throws.
    EXPECT_FALSE(areas->TryGetValue(5, area));
    EXPECT_THROW((void)(*areas)[5], std::out_of_range);
    const std::string written = areas->ToJson();
    // Compares the text written before and after a second read, so the layout of the demo file
    // itself doesn't matter.
    EXPECT_EQ(AreaVisionData::FromJson(FogBytes(written)).ToJson(), written);
    WorldmapFog::Reset();
}

// The same broken text is read without and with the fog started: only the second read may report
// an error.
TEST(FogAreaVisionTest, ABadFileIsToldApartFromNoFog) {
    EXPECT_FALSE(WorldMapLinks::Elements().ReadAreaVision(FogBytes("[1")).error.has_value())
        << "without the fog nothing reads the file, nothing is refused";
    WorldmapFog::Startup();
    // Both results are taken before Reset, so a failing check below can't leave the fog started
    // for the next test.
    const AreaVisionRead bad = WorldMapLinks::Elements().ReadAreaVision(FogBytes("[1"));
    const AreaVisionRead empty = WorldMapLinks::Elements().ReadAreaVision(FogBytes("{}"));
    WorldmapFog::Reset();
    EXPECT_EQ(bad.areas, nullptr) << "a bad file is not kept";
    ASSERT_TRUE(bad.error.has_value());
    EXPECT_NE(bad.error->find("vision-area file"), std::string::npos) << *bad.error;
    // An object without a list is a valid file with no areas: the table exists and is empty,
    // unlike the null of a refused file.
    EXPECT_FALSE(empty.error.has_value());
    ASSERT_TRUE(empty.areas);
    EXPECT_EQ(empty.areas->Count(), 0u);
}

// Calls the parser directly, where a refusal is an exception rather than an error field. Each case
// holds one fault and the part of the message that must name it and its place. 4294967296 is 2 to
// the 32nd, just past what 32 bits hold. The repeated-id case also shows that an area may leave
// out its visions, as list[0] passes without them.
TEST(FogAreaVisionTest, BadFilesAreRefusedNamingWhatAndWhere) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"", "not JSON"},
        {"[]", "the root is not an object"},
        {R"({"list":{}})", "\"list\" is not an array"},
        {R"({"list":[{"visions":[]}]})", "list[0] has no \"id\""},
        {R"({"list":[{"id":1,"visions":[{"key":1,"x":1,"y":1,"width":1}]}]})",
         "list[0].visions[0] has no \"height\""},
        {R"({"list":[{"id":1.5}]})", "list[0].id is not an integer"},
        {R"({"list":[{"id":4294967296}]})", "list[0].id is out of range"},
        {R"({"list":[{"id":1},{"id":1}]})", "list[1] repeats area id 1"},
    };
    for (const auto& c : cases) {
        try {
            AreaVisionData::FromJson(FogBytes(c.text));
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.text << " was read";
        } catch (const AreaVisionError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("vision-area file"), std::string::npos);
        }
    }
    EXPECT_EQ(AreaVisionData::FromJson(FogBytes("{}")).Count(), 0u);
}

}  // namespace
