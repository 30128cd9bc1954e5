// Level records and level files: the derived lists and castle, own fighters, tag colours, the
// JSON form (round trip, python's reader, field by field) and the refusals of bad files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "minigames/cutvx_enums.h"
#include "minigames/cutvx_game_config.h"
#include "minigames/cutvx_level_file.h"
#include "minigames/erase_map_config.h"
#include "platform/testing/scratch_dir.h"
#include "platform/testing/test_paths.h"

namespace {

using namespace CutVx;

// x is 1 and not 0, so a castle that took over the rectangle's x would be caught.
std::shared_ptr<Erase::ClipRectangle> Rect(float z, float height) {
    auto r = std::make_shared<Erase::ClipRectangle>();
    r->_Position = engine::Vector3{1.0f, 0.0f, z};
    r->height = height;
    return r;
}

// The castle's z is the largest z + height / 2 over the rectangles, and never less than 0. For the
// pair, 10 + 2 = 12 loses to 3 + 15 = 18, so the far edge decides and not the centre. Behind the
// start, -10 + 2 = -8 gives 0.
TEST(EraseMapConfig, CastleSitsAtTheFarEdgeOfTheFarthestRectangleOnly) {
    const struct {
        const char* name;
        std::vector<std::pair<float, float>> rects;  // z, height
        bool farCircle;
        float castleZ;
    } cases[] = {
        {"no rectangles", {}, true, 0.0f},
        {"one at 10 high 4", {{10.0f, 4.0f}}, false, 12.0f},
        {"the farthest of two", {{10.0f, 4.0f}, {3.0f, 30.0f}}, true, 18.0f},
        {"behind the start", {{-10.0f, 4.0f}}, false, 0.0f},
    };
    for (const auto& c : cases) {
        EraseMapConfig level;
        level.CastlePosition = engine::Vector3{5.0f, 5.0f, 99.0f};  // stored, recomputed on reading
        for (const auto& [z, h] : c.rects)
            level.Rectangles.push_back(Rect(z, h));
        // A circle at 500 lies beyond every rectangle here, so it would show in the result if
        // other shapes counted.
        if (c.farCircle) {
            auto circle = std::make_shared<Erase::ClipCircle>();
            circle->_Position = engine::Vector3{0.0f, 0.0f, 500.0f};
            level.Circles.push_back(circle);
        }
        level.OnAfterDeserialize();
        EXPECT_EQ(level.CastlePosition.x, 0.0f) << c.name;
        EXPECT_EQ(level.CastlePosition.y, 0.0f) << c.name;
        EXPECT_EQ(level.CastlePosition.z, c.castleZ) << c.name;
    }
}

// The lists are filled in another order than the one expected, so the order of the result must
// come from the kinds and not from the order of insertion.
TEST(EraseMapConfig, DerivedListsKeepKindOrderAndAreNotDoubledByASecondRead) {
    EraseMapConfig level;
    level.Triangles.push_back(std::make_shared<Erase::ClipTriangle>());
    level.Circles.push_back(std::make_shared<Erase::ClipCircle>());
    level.Rectangles.push_back(Rect(0.0f, 1.0f));
    level.GemObstacles.push_back(std::make_shared<DGemObstacle>());
    level.HeroObstacles.push_back(std::make_shared<DHeroObstacle>());
    level.OnAfterDeserialize();
    // The second call must rebuild the derived lists from empty; appending would give six clips
    // and four obstacles.
    level.OnAfterDeserialize();
    ASSERT_EQ(level.Clips().size(), 3u);
    EXPECT_EQ(level.Clips()[0]->clipType, EraseClipType::Circle);
    EXPECT_EQ(level.Clips()[1]->clipType, EraseClipType::Rectangle);
    EXPECT_EQ(level.Clips()[2]->clipType, EraseClipType::Triangle);
    ASSERT_EQ(level.Obstacles().size(), 2u);
    EXPECT_EQ(level.Obstacles()[0]->obstacleType, CutVxObstacleType::Hero);
    EXPECT_EQ(level.Obstacles()[1]->obstacleType, CutVxObstacleType::Gem);
}

// This is the way back: the derived lists are spread over the typed ones. The tag picks the list,
// and the object's class then has to fit that list.
TEST(EraseMapConfig, BeforeSerializeSpreadsByTagAndStoresAMismatchAsNull) {
    EraseMapConfig level;
    auto odd = std::make_shared<Erase::ClipCircle>();
    odd->clipType = EraseClipType::Sector;  // a circle tagged as a sector
    level.Clips() = {std::make_shared<Erase::ClipCircle>(), odd,
                     std::make_shared<Erase::EraseGrassTerrain>()};
    level.Obstacles() = {std::make_shared<DTallyObstacle>()};
    level.OnBeforeSerialize();
    EXPECT_EQ(level.Circles.size(), 1u);
    ASSERT_EQ(level.Sectors.size(), 1u);
    // The mismatched circle still takes up a place in the sector list, but as null. Reading a file
    // drops such null entries.
    EXPECT_EQ(level.Sectors[0], nullptr);
    EXPECT_TRUE(level.Rectangles.empty());  // the grass tag goes nowhere
    EXPECT_EQ(level.TallyObstacles.size(), 1u);
}

// One own hero plus twelve formation points makes 13; the enemy hero and the five enemy points are
// left out. The first hero and the first soldier group set no camp, so the default camp counts as
// own.
TEST(EraseMapConfig, MyRoleCountIsOwnHeroesPlusOwnFormationPoints) {
    EraseMapConfig level;
    level.HeroObstacles.push_back(std::make_shared<DHeroObstacle>());
    auto enemyHero = std::make_shared<DHeroObstacle>();
    enemyHero->CampType = ColorCampType::Enemy;
    level.HeroObstacles.push_back(enemyHero);
    auto own = std::make_shared<DSoldierObstacle>();
    own->formations.resize(12);
    auto enemy = std::make_shared<DSoldierObstacle>();
    enemy->CampType = ColorCampType::Enemy;
    enemy->formations.resize(5);
    level.SoldierObstacles = {own, enemy};
    EXPECT_EQ(level.MyRoleCount(), 13);
}

TEST(ClsEnumTypeAttribute, ColoursParseAndAnUnparsableOneIsWhite) {
    const auto sector = ClsEnumTypeOf(EraseClipType::Sector);
    // The lookup may come back empty, so it is checked before it is dereferenced below.
    ASSERT_TRUE(sector);
    EXPECT_EQ(sector->ClsType(), "Erase.ClipSector");
    EXPECT_FLOAT_EQ(sector->AttrColor().g, 128.0f / 255.0f);
    EXPECT_EQ(DescriptionOf(EraseClipType::Polygon), "多边形（不规则）");
    EXPECT_EQ(DescriptionOf(CutVxObstacleType::Tally), "单位计数");
    EXPECT_EQ(ClsEnumTypeOf(CutVxObstacleType::Gem)->ClsType(), "CutVx.DGemObstacle");
    // G is not a hex digit, so the text cannot be parsed. The colour falls back to opaque white
    // and nothing is thrown.
    const ClsEnumTypeAttribute bad("#GG0000", "Erase.ClipCircle");
    const engine::Color white = bad.AttrColor();
    EXPECT_EQ(white.r, 1.0f);
    EXPECT_EQ(white.g, 1.0f);
    EXPECT_EQ(white.b, 1.0f);
    EXPECT_EQ(white.a, 1.0f);
    // 8 is one past the ground's tag 7 and belongs to no kind, so the lookup returns nothing.
    EXPECT_FALSE(ClsEnumTypeOf(static_cast<EraseClipType>(8)));
}

TEST(CutVxGameConfig, InitSetsTheDeathColoursFromTheirTexts) {
    // The settings are static and shared by the whole process, so the test resets them first,
    // whatever ran before, and again at the end.
    CutVxGameConfig::ResetDefaults();
    // Red is 0 until Init runs, which proves that the 1 seen afterwards comes from Init.
    EXPECT_EQ(CutVxGameConfig::EnemyDeathColor.r, 0.0f);
    CutVxGameConfig::Init();
    EXPECT_EQ(CutVxGameConfig::EnemyDeathColor.r, 1.0f);
    EXPECT_FLOAT_EQ(CutVxGameConfig::MyDeathColor.g, 165.0f / 255.0f);
    EXPECT_FLOAT_EQ(CutVxGameConfig::MyDeathColor.b, 231.0f / 255.0f);
    EXPECT_EQ(CutVxGameConfig::StepSounds.size(), 5u);
    CutVxGameConfig::ResetDefaults();
}

// One record of every class, with values unlike the defaults.
EraseMapConfig EveryClassLevel() {
    // A new level already owns a ground record, so GrassTerrain is changed in place while the
    // other records are created and added. The values differ from the defaults because a field
    // lost in writing or reading would come back as its default and go unnoticed if the two were
    // equal.
    EraseMapConfig level;
    level.GrassTerrain->width = 6.0f;
    level.GrassTerrain->height = 60.0f;
    auto circle = std::make_shared<Erase::ClipCircle>();
    circle->clipId = 1001;
    // 0.1, 3.35 and 0.7 have no exact binary form, so they show whether floats are written with
    // their shortest digits.
    circle->_Position = engine::Vector3{0.1f, 0.0f, 3.35f};
    circle->radius = 0.7f;
    level.Circles.push_back(circle);
    auto rect = Rect(10.0f, 4.0f);
    rect->clipId = 1002;
    rect->isCenter = false;
    rect->angle = 12.5f;
    level.Rectangles.push_back(rect);
    auto sector = std::make_shared<Erase::ClipSector>();
    sector->sectorVal = 90.0f;
    level.Sectors.push_back(sector);
    auto polygon = std::make_shared<Erase::ClipPolygon>();
    polygon->PosList = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 2.0f}};
    level.Polygons.push_back(polygon);
    auto star = std::make_shared<Erase::ClipPointPolygon>();
    star->posNum = 6;
    level.PointPolygons.push_back(star);
    auto side = std::make_shared<Erase::ClipSidePolygon>();
    side->sidelength = 7;
    level.SidePolygons.push_back(side);
    auto tri = std::make_shared<Erase::ClipTriangle>();
    tri->diffAngle = -15.0f;
    level.Triangles.push_back(tri);
    auto hero = std::make_shared<DHeroObstacle>();
    hero->obstacleId = 2001;
    hero->heroId = 42;
    hero->CampType = ColorCampType::Enemy;
    hero->isWinCondition = true;
    level.HeroObstacles.push_back(hero);
    auto soldier = std::make_shared<DSoldierObstacle>();
    // The second point's negative x is the value that the Python check looks up.
    soldier->formations = {{0.35f, 0.0f, 0.0f}, {-0.35f, 0.0f, 0.0f}};
    soldier->FormationType = SoldierFormationType::Rectangle;
    level.SoldierObstacles.push_back(soldier);
    auto trap = std::make_shared<DTrapObstacle>();
    trap->MoveRange = 2.5f;
    trap->IsMovePlane = true;
    level.TrapObstacles.push_back(trap);
    auto wall = std::make_shared<DResistObstacle>();
    wall->Angle = 45.0f;
    level.ResistObstacles.push_back(wall);
    auto gate = std::make_shared<DTallyObstacle>();
    gate->Num = 5;
    level.TallyObstacles.push_back(gate);
    auto gem = std::make_shared<DGemObstacle>();
    gem->Scale = 1.5f;
    level.GemObstacles.push_back(gem);
    // Agrees with the rectangle above, 10 + 4 / 2 = 12, though here it is set by hand because the
    // derived step is not run on this level.
    level.CastlePosition = engine::Vector3{0.0f, 0.0f, 12.0f};
    return level;
}

// Comparing the two texts covers all the written fields at once, since a value lost or altered by
// Read would change the second text.
TEST(CutVxLevelFile, WriteReadWriteGivesTheSameBytesThatPythonReads) {
    const std::string first = CutVxLevelFile::Write(EveryClassLevel());
    const EraseMapConfig read = CutVxLevelFile::Read(first);
    EXPECT_EQ(CutVxLevelFile::Write(read), first);
    // Printed as a double, 0.7f would come out as 0.699999988 and some more digits. The line break
    // directly after the number also pins radius as the last field of its record, with no comma
    // behind it.
    EXPECT_NE(first.find("\"radius\": 0.7\n"), std::string::npos) << "shortest float digits";
    EXPECT_NE(first.find("\"z\": 3.35"), std::string::npos);

    engine::test::ScratchDir dir;
    const std::string path = (dir.Path() / "level.json").string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Python opens it.
    std::ofstream(path) << first;
    const std::string command =
        "python3 -c \"import json,sys; d=json.load(open(sys.argv[1])); "
        "assert d['HeroObstacles'][0]['heroId']==42; "
        "assert d['SoldierObstacles'][0]['formations'][1]['x']==-0.35; "
        "assert d['GrassTerrain']['clipType']==7\" " +
        path;
    // A failed assert or a parse error makes Python exit with a nonzero status, so 0 means that
    // the text parsed and the three values matched.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST(CutVxLevelFile, TheDemoLevelWrittenByPythonReadsAndWritesBackByteForByte) {
    // Binary mode keeps line ends as they are stored, which a comparison byte for byte needs.
    std::ifstream in(std::string(engine::test::SourceDir()) + "/demo/Assets/Art/Art_CutVx/Data/demo1.json",
                     std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(text.empty());
    EraseMapConfig level = CutVxLevelFile::Read(text);
    // Written out before the derived step below, because that step recomputes the castle position,
    // which is part of the text.
    EXPECT_EQ(CutVxLevelFile::Write(level), text);
    level.OnAfterDeserialize();
    EXPECT_EQ(level.Clips().size(), 2u);
    EXPECT_EQ(level.Obstacles().size(), 7u);
    EXPECT_EQ(level.CastlePosition.z, 13.5f);
    EXPECT_EQ(level.MyRoleCount(), 6);
}

// Read starts from a record with its defaults and overwrites only the fields found in the text, so
// a file may leave out fields. The tag is the exception: a record without one is refused.
TEST(CutVxLevelFile, ReadsStoredFieldsByNameAndKeepsDefaultsOfMissingOnes) {
    const EraseMapConfig level = CutVxLevelFile::Read(R"({
        "GrassTerrain": {"clipType": 7, "width": 6, "height": 60},
        "Circles": [{"clipType": 0, "clipId": 1001, "_Position": {"x": 0.5, "z": 2}}],
        "SoldierObstacles": [{"obstacleType": 1, "CampType": 2, "formations": [{"x": 1, "y": 0, "z": 0}]}],
        "TallyObstacles": [{"obstacleType": 4, "Num": 7, "MoveSpeed": 1.25}],
        "CastlePosition": {"x": 0, "y": 0, "z": 3}
    })");
    EXPECT_EQ(level.GrassTerrain->width, 6.0f);
    EXPECT_EQ(level.GrassTerrain->height, 60.0f);
    EXPECT_TRUE(level.GrassTerrain->isCenter);
    ASSERT_EQ(level.Circles.size(), 1u);
    EXPECT_EQ(level.Circles[0]->clipId, 1001);
    // radius is absent from the text, so the record's own default stays. The same holds for
    // soldierId, disInterval and Width below.
    EXPECT_EQ(level.Circles[0]->radius, 0.8f);
    EXPECT_EQ(level.Circles[0]->_Position.x, 0.5f);
    EXPECT_EQ(level.Circles[0]->_Position.z, 2.0f);
    ASSERT_EQ(level.SoldierObstacles.size(), 1u);
    EXPECT_EQ(level.SoldierObstacles[0]->soldierId, 111);
    EXPECT_EQ(level.SoldierObstacles[0]->CampType, ColorCampType::Enemy);
    EXPECT_EQ(level.SoldierObstacles[0]->disInterval, 0.35f);
    EXPECT_EQ(level.SoldierObstacles[0]->formations.size(), 1u);
    EXPECT_EQ(level.TallyObstacles[0]->Num, 7);
    EXPECT_EQ(level.TallyObstacles[0]->MoveSpeed, 1.25f);
    EXPECT_EQ(level.TallyObstacles[0]->Width, 2.0f);
    // There are no rectangles here, so the derived step would have set z to 0. The 3 shows that
    // Read keeps the stored castle and leaves that step to its caller.
    EXPECT_EQ(level.CastlePosition.z, 3.0f);
}

TEST(CutVxLevelFile, NullEntriesAreDroppedAndReported) {
    std::vector<std::string> dropped;
    const auto level =
        CutVxLevelFile::Read(R"({"Circles": [null, {"clipType": 0}], "GemObstacles": [null]})", dropped);
    EXPECT_EQ(level.Circles.size(), 1u);
    EXPECT_TRUE(level.GemObstacles.empty());
    // The names use the positions in the file, before dropping: the circle that is kept stood at
    // index 1 there and is now at 0.
    EXPECT_EQ(dropped, (std::vector<std::string>{"Circles[0]", "GemObstacles[0]"}));
}

// Each text breaks one rule, and the error must begin with the path of the field at fault, so that
// whoever edits the level can find it.
TEST(CutVxLevelFile, BadFilesAreRefusedNamingTheField) {
    const std::string many = [] {
        std::string list = "[";
        // The bound is inclusive, so this makes 4097 entries, one over the limit. They are all
        // null and would be dropped, which means that the limit counts entries as written.
        for (int i = 0; i <= 4096; ++i)
            list += std::string(i ? "," : "") + "null";
        return R"({"Circles": )" + list + "]}";
    }();
    const std::string manyPoints = [] {
        std::string list = "[";
        // Again one over the limit: 10001 points in a single formation.
        for (int i = 0; i <= 10000; ++i)
            list += std::string(i ? "," : "") + R"({"x":0})";
        return R"({"GemObstacles": [{"obstacleType": 5, "formations": )" + list + "]}]}";
    }();
    const struct {
        std::string text;
        std::string field;
    } cases[] = {
        {"[1, 2]", "level: not a JSON object"},
        {"{", "level: not JSON"},
        {R"({"Circles": [{"clipType": 0, "radius": 1001}]})", "Circles[0].radius: out of range"},
        {R"({"Circles": [{"clipType": 0, "radius": "big"}]})", "Circles[0].radius: not a number"},
        {R"({"Circles": [{"radius": 1}]})", "Circles[0].clipType: missing tag"},
        {R"({"Circles": [{"clipType": 1}]})",
         "Circles[0].clipType: tag 1 names Erase.ClipRectangle, not Erase.ClipCircle"},
        {R"({"Rectangles": [{"clipType": 7}]})",
         "Rectangles[0].clipType: tag 7 names Erase.EraseGrassTerrain"},
        {R"({"Sectors": [{"clipType": 9}]})", "Sectors[0].clipType: unknown tag 9"},
        {R"({"Polygons": [{"clipType": 4, "PosList": [{"x": 100001}]}]})",
         "Polygons[0].PosList[0].x: out of range"},
        {R"({"SidePolygons": [{"clipType": 5, "sidelength": 4097}]})",
         "SidePolygons[0].sidelength: out of range"},
        {R"({"PointPolygons": [{"clipType": 6, "posNum": -2147483648}]})",
         "PointPolygons[0].posNum: out of range"},
        {R"({"HeroObstacles": [{"obstacleType": 0, "CampType": 3}]})",
         "HeroObstacles[0].CampType: unknown value 3"},
        {R"({"HeroObstacles": [{"obstacleType": 0, "heroId": 1.5}]})",
         "HeroObstacles[0].heroId: not an integer"},
        {R"({"HeroObstacles": [{"obstacleType": 0, "heroId": 4294967296}]})",
         "HeroObstacles[0].heroId: out of range"},
        {R"({"TrapObstacles": [{"obstacleType": 3}]})",
         "TrapObstacles[0].obstacleType: tag 3 names CutVx.DResistObstacle"},
        {R"({"TallyObstacles": [{"obstacleType": 4, "IsMovePlane": 1}]})",
         "TallyObstacles[0].IsMovePlane: not a boolean"},
        {R"({"GrassTerrain": null})", "GrassTerrain: not a record"},
        {R"({"GrassTerrain": {"clipType": 1}})", "GrassTerrain.clipType: tag 1 names Erase.ClipRectangle"},
        {R"({"CastlePosition": [0, 0, 1]})", "CastlePosition: not a vector"},
        {R"({"Triangles": {"clipType": 3}})", "Triangles: not a list"},
        {R"({"Triangles": [7]})", "Triangles[0]: not a record"},
        {many, "Circles: more than 4096 entries"},
        {manyPoints, "GemObstacles[0].formations: more than 10000 points"},
        // What the whole level asks for: a gate that would clone without end, a ground that would
        // grow 1.3 M tufts, shapes of 98 M corners or too long an outline, too many points together.
        {R"({"TallyObstacles": [{"obstacleType": 4, "Num": 2147483647}]})",
         "TallyObstacles[0].Num: out of range"},
        {R"({"GrassTerrain": {"clipType": 7, "width": 100000, "height": 100000}})",
         "GrassTerrain: larger than 1000 on a side"},
        {R"({"Circles": [{"clipType": 0, "radius": 1000}]})", "level: the clip shapes have 24000 corners"},
        {[] {
             // Each rectangle has an outline of 2 * (40 + 40) = 160 and is accepted by itself; 300
             // of them add up to 48000, so only the sum over the level can refuse them.
             std::string list = "[";
             for (int i = 0; i < 300; ++i)
                 list += std::string(i ? "," : "") + R"({"clipType": 1, "width": 40, "height": 40})";
             return R"({"Rectangles": )" + list + "]}";
         }(),
         "level: the clip shapes' outline is 48000 long"},
        {[] {
             // 6000 points stay below the 10000 allowed for one formation. The soldier and gem
             // lists together hold 12000, so the total has to be taken over different kinds of
             // obstacle.
             std::string points = "[";
             for (int i = 0; i < 6000; ++i)
                 points += std::string(i ? "," : "") + R"({"x":0})";
             points += "]";
             return R"({"SoldierObstacles": [{"obstacleType": 1, "formations": )" + points +
                    R"(}], "GemObstacles": [{"obstacleType": 5, "formations": )" + points + "}]}";
         }(),
         "level: the formations have 12000 points"},
    };
    for (const auto& c : cases) {
        try {
            (void)CutVxLevelFile::Read(c.text);
            // Records the failure and goes on with the next case. The text is cut to 80 characters
            // because some of the built ones run to many thousands.
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const LevelFileError& error) {
            // Only the start of the message is compared, so a case may leave out the tail, such as
            // which class the tag should have named.
            EXPECT_EQ(std::string(error.what()).rfind(c.field, 0), 0u) << error.what();
        }
    }
}

TEST(CutVxLevelFile, NumbersBeyondADoubleAreRefused) {
    // JSON has no literal for infinity; a number too large for a double is refused while parsing.
    try {
        (void)CutVxLevelFile::Read(R"({"Circles": [{"clipType": 0, "angle": 1e999}]})");
        // 1e999 is far above the largest double, about 1.8e308. The parser stops before any field
        // is looked at, so the error speaks of the whole level and not of Circles[0].angle.
        ADD_FAILURE() << "accepted an infinite angle";
    } catch (const LevelFileError& error) {
        EXPECT_EQ(std::string(error.what()).rfind("level: not JSON", 0), 0u) << error.what();
    }
}

}  // namespace
