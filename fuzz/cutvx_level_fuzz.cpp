// Level files of the cut mini-game: a file that reads writes the same bytes after a second read,
// and its records feed the shapes and the ground without a crash. Refusals are LevelFileErrors.
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/class_obj_pool.h"
#include "fuzz/fuzz_common.h"
#include "minigames/cutvx_level_file.h"
#include "minigames/erase_container.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

using CutVx::CutVxLevelFile;

// A limit on the corners of all clips together, not of each one: 4000 in all still runs, 4001
// stops before the ground is built.
constexpr std::size_t kCutVxFuzzCorners = 4000;

// Made on the first call and kept until the process ends, so the inputs share one player.
engine::Player& CutVxFuzzPlayer() {
    static engine::Player player;
    return player;
}

void RunCutVxLevel(const std::string& text) {
    std::vector<std::string> dropped;
    CutVx::EraseMapConfig level = CutVxLevelFile::Read(text, dropped);
    // Written before the serialize calls below, so the comparison shows the reader and writer
    // alone. It sets the first output against the second, not against the input, whose layout may
    // differ from the writer's.
    const std::string written = CutVxLevelFile::Write(level);
    const std::string again = CutVxLevelFile::Write(CutVxLevelFile::Read(written));
    fuzz::ExpectSame(written, again, "the level file");
    // Takes the records through the conversion and back, then forward again, so the clips used
    // below come from a level that has made the whole round.
    level.OnAfterDeserialize();
    level.OnBeforeSerialize();
    level.OnAfterDeserialize();
    std::size_t corners = 0;
    for (const auto& clip : level.Clips()) {
        // Calculation runs before Clip() is read, so the corners counted are those of the contour
        // it has just worked out.
        clip->Calculation();
        corners += clip->Clip().size();
    }
    // Ear clipping grows with the square of a contour's corners: past a few thousand in all a run
    // measures the triangulation's speed, not the reader's soundness.
    if (corners > kCutVxFuzzCorners) return;
    (void)CutVxFuzzPlayer();
    {
        Erase::EraseContainer container(nullptr, nullptr, nullptr, nullptr);
        container.InitTerrain(*level.GrassTerrain, level.Clips());
    }
    // The container's block ends first, so its destructor has run before the pool is reset. The
    // pool belongs to the type, not to the container, and without the reset its state would pass
    // to the next input.
    Pool::ClassObjPool<Erase::EraseFillObject>::Reset();
}

// A file that cannot be opened gives an empty text rather than an exception, as the stream is not
// asked to throw.
std::string CutVxDemoLevel() {
    std::ifstream in(std::string(fuzz::SourceDir()) + "/demo/Assets/Art/Art_CutVx/Data/demo1.json");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void CutVxLevelSeeds(const fuzz::AddSeed& add) {
    add("demo1", fuzz::AsBytes(CutVxDemoLevel()));
    // Starts from a default level, lets fill add to it and stores what the writer makes of it, so
    // these seeds stay in the writer's present form.
    const auto one = [&add](std::string_view name, auto fill) {
        CutVx::EraseMapConfig level;
        fill(level);
        add(name, fuzz::AsBytes(CutVxLevelFile::Write(level)));
    };
    // Adds nothing: the default level alone, which is also the base of the seeds below.
    one("grass", [](CutVx::EraseMapConfig&) {});
    one("circle", [](auto& l) { l.Circles.push_back(std::make_shared<Erase::ClipCircle>()); });
    one("rectangle", [](auto& l) { l.Rectangles.push_back(std::make_shared<Erase::ClipRectangle>()); });
    one("sector", [](auto& l) { l.Sectors.push_back(std::make_shared<Erase::ClipSector>()); });
    one("polygon", [](auto& l) {
        auto p = std::make_shared<Erase::ClipPolygon>();
        // Three corners, the fewest that enclose an area, all at height 0 so that the shape lies
        // in the x-z plane.
        p->PosList = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 1.0f}, {0.5f, 0.0f, 2.0f}};
        l.Polygons.push_back(p);
    });
    one("point_polygon",
        [](auto& l) { l.PointPolygons.push_back(std::make_shared<Erase::ClipPointPolygon>()); });
    one("side_polygon",
        [](auto& l) { l.SidePolygons.push_back(std::make_shared<Erase::ClipSidePolygon>()); });
    one("triangle", [](auto& l) { l.Triangles.push_back(std::make_shared<Erase::ClipTriangle>()); });
    one("hero", [](auto& l) { l.HeroObstacles.push_back(std::make_shared<CutVx::DHeroObstacle>()); });
    one("soldier", [](auto& l) {
        auto s = std::make_shared<CutVx::DSoldierObstacle>();
        s->formations = {{0.0f, 0.0f, 0.0f}, {0.35f, 0.0f, 0.0f}};
        l.SoldierObstacles.push_back(s);
    });
    one("trap", [](auto& l) { l.TrapObstacles.push_back(std::make_shared<CutVx::DTrapObstacle>()); });
    one("resist", [](auto& l) { l.ResistObstacles.push_back(std::make_shared<CutVx::DResistObstacle>()); });
    one("tally", [](auto& l) { l.TallyObstacles.push_back(std::make_shared<CutVx::DTallyObstacle>()); });
    one("gem", [](auto& l) { l.GemObstacles.push_back(std::make_shared<CutVx::DGemObstacle>()); });
}
RW_FUZZ_SEEDS(CutVxLevelSeeds);

}  // namespace

// Only a LevelFileError counts as a refusal; anything else thrown on the way escapes and ends the
// run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        RunCutVxLevel(std::string(fuzz::AsText({data, size})));
    } catch (const CutVx::LevelFileError&) {
    }
    return 0;
}
