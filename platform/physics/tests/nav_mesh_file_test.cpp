/*
 * Checks that a navigation mesh baked to a file and read back behaves like one built on the spot,
 * that the file's byte layout stays fixed, that damaged files are refused with a telling message,
 * and that queries cope with extreme reaches and points. Ground triangles go through BakeNavMesh
 * and WriteNavMeshFile to bytes, ReadNavMeshFile turns these back into a BakedNavMesh, and
 * NavMeshData::FromTile makes a mesh to query from its tile. The tests share only the constant
 * U-shaped ground. Several offsets are worked out by hand from that ground's size and Detour's
 * structs, so a change of layout must be carried into them.
 */
#include "platform/physics/nav_mesh_file.h"

#include <gtest/gtest.h>
#include <recastnavigation/DetourNavMesh.h>

#include <bit>
#include <cfloat>
#include <cstddef>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/nav_mesh.h"

namespace {

using engine::BakedNavMesh;
using engine::NavMeshData;
using engine::NavMeshFileError;
using engine::Vector3;

// A U of ground round a hole: two arms joined at the far end, so paths between the arms bend.
const std::vector<Vector3> kUVertices{{-10, 0, -10}, {-10, 0, 10}, {-4, 0, 10}, {-4, 0, -10},
                                      {4, 0, -10},   {4, 0, 10},   {10, 0, 10}, {10, 0, -10},
                                      {-4, 0, 4},    {-4, 0, 10},  {4, 0, 10},  {4, 0, 4}};
// Three quads of two triangles each, wound to face up. The quads share no index: vertices 2 and 9
// are both (-4, 0, 10), so the arms meet the joining strip by position alone.
const std::vector<int> kUTriangles{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7, 8, 9, 10, 8, 10, 11};

// Comparing bits is stricter than comparing floats: 0.0f and -0.0f are equal as floats but differ
// here, while a NaN matches a NaN with the same bits.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

void ExpectSameVector(Vector3 a, Vector3 b, const std::string& what) {
    EXPECT_EQ(Bits(a.x), Bits(b.x)) << what;
    EXPECT_EQ(Bits(a.y), Bits(b.y)) << what;
    EXPECT_EQ(Bits(a.z), Bits(b.z)) << what;
}

TEST(NavMeshFile, ABakedMeshAnswersEveryQueryAsTheBuiltOneBitForBit) {
    const std::shared_ptr<NavMeshData> built = NavMeshData::Build(kUVertices, kUTriangles);
    const std::vector<std::uint8_t> file =
        engine::WriteNavMeshFile(engine::BakeNavMesh(kUVertices, kUTriangles));
    const BakedNavMesh read = engine::ReadNavMeshFile(file);
    // The empty braces stand for the default settings, which the bake above also used by passing
    // none.
    EXPECT_TRUE(read.BakedFrom(kUVertices, kUTriangles, {}));
    // Writing what was read gives the same bytes, so reading loses nothing that the file holds.
    EXPECT_EQ(engine::WriteNavMeshFile(read), file);
    const std::shared_ptr<NavMeshData> baked = NavMeshData::FromTile(read.tile);
    EXPECT_EQ(baked->PolygonCount(), built->PolygonCount());
    ExpectSameVector(baked->BoundsMin(), built->BoundsMin(), "bounds min");
    ExpectSameVector(baked->BoundsMax(), built->BoundsMax(), "bounds max");
    EXPECT_EQ(baked->Triangulation().indices, built->Triangulation().indices);

    const struct {
        Vector3 from, to;
    } trips[] = {
        {{-7, 0, -8}, {7, 0, -8}},    // round the hole: corners at its far edge
        {{-7, 0, -8}, {-7, 0, 8}},    // along one arm
        {{-7, 0, -8}, {0, 0, -8}},    // into the hole: partial
        {{8, 0.5f, 9}, {-9, 0, -9}},  // from above the ground
        {{0, 0, 7}, {30, 0, 30}},     // off the mesh
    };
    for (const auto& trip : trips) {
        const std::string what = "from " + std::to_string(trip.from.x) + " to " + std::to_string(trip.to.x);
        engine::NavMeshPath a, b;
        EXPECT_EQ(built->CalculatePath(trip.from, trip.to, engine::NavMesh::AllAreas, a),
                  baked->CalculatePath(trip.from, trip.to, engine::NavMesh::AllAreas, b))
            << what;
        EXPECT_EQ(a.complete, b.complete) << what;
        // Fatal on a mismatch, because the loop below indexes b's corners by a's count.
        ASSERT_EQ(a.corners.size(), b.corners.size()) << what;
        for (std::size_t i = 0; i < a.corners.size(); ++i)
            ExpectSameVector(a.corners[i], b.corners[i], what + " corner " + std::to_string(i));
        engine::NavMeshHit ha, hb;
        EXPECT_EQ(built->Raycast(trip.from, trip.to, ha, engine::NavMesh::AllAreas),
                  baked->Raycast(trip.from, trip.to, hb, engine::NavMesh::AllAreas))
            << what;
        // Compared whether or not the ray was blocked, so the position left by an unblocked ray
        // must match too.
        ExpectSameVector(ha.position, hb.position, what + " ray");
        // Some of these miss on purpose: (0, 0, -8) lies 4 from either arm, beyond the reach of 2.
        // The two meshes must then agree on the miss and on what it leaves in the hit.
        EXPECT_EQ(built->SamplePosition(trip.to, ha, 2.0f, engine::NavMesh::AllAreas),
                  baked->SamplePosition(trip.to, hb, 2.0f, engine::NavMesh::AllAreas))
            << what;
        ExpectSameVector(ha.position, hb.position, what + " sample");
    }
    engine::NavMeshPath round;
    // The comparisons above would also pass if both meshes answered nothing, so one path is held
    // to a real result.
    ASSERT_TRUE(baked->CalculatePath({-7, 0, -8}, {7, 0, -8}, engine::NavMesh::AllAreas, round));
    EXPECT_TRUE(round.complete);
    // The four are the start, the hole's two far corners near (-4, 0, 4) and (4, 0, 4), and the
    // end.
    EXPECT_GE(round.corners.size(), 4u) << "the path bends round the hole";
}

// The file's fixed part for a one-triangle ground, byte for byte; the Detour tile follows.
TEST(NavMeshFile, TheFileStartsWithItsGroundAndSettingsInLittleEndian) {
    const std::vector<Vector3> v{{0, 0, 0}, {0, 0, 12}, {12, 0, 12}};
    const std::vector<int> t{0, 1, 2};
    const std::vector<std::uint8_t> file = engine::WriteNavMeshFile(engine::BakeNavMesh(v, t));
    // The fixed part takes 88 bytes: 16 for magic, format and counts, 36 for three vertices, 12
    // for three indices and 24 for six settings. The second count is of indices, not triangles, so
    // one triangle gives 3. As an example of the byte order, 12.0f is 0x41400000 and is stored as
    // 00 00 40 41.
    const std::vector<std::uint8_t> head{
        'R',  'W',  'N',  'M',  1,    0,    0,    0,    3, 0, 0,    0,
        3,    0,    0,    0,                                               // magic, format, counts
        0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0,    0,     // (0, 0, 0)
        0,    0,    0,    0,    0,    0,    0,    0,    0, 0, 0x40, 0x41,  // (0, 0, 12)
        0,    0,    0x40, 0x41, 0,    0,    0,    0,    0, 0, 0x40, 0x41,  // (12, 0, 12)
        0,    0,    0,    0,    1,    0,    0,    0,    2, 0, 0,    0,     // indices
        0x9a, 0x99, 0x99, 0x3e, 0xcd, 0xcc, 0x4c, 0x3e, 0, 0, 0,    0x40,
        0,    0,    0,    0,                              // cell, height, agent
        0xcd, 0xcc, 0xcc, 0x3e, 0,    0,    0x34, 0x42};  // climb, slope
    // Room for the tile's length and its first four bytes, which the code below reads without
    // further checks.
    ASSERT_GT(file.size(), head.size() + 8);
    EXPECT_EQ(
        std::vector<std::uint8_t>(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(head.size())),
        head);
    std::uint32_t tileSize = 0;
    std::memcpy(&tileSize, &file[head.size()], 4);
    // The length covers exactly what follows it, so nothing may trail the tile.
    EXPECT_EQ(tileSize, file.size() - head.size() - 4);
    const std::size_t tile = head.size() + 4;
    // The magic holds 'D' in its highest byte and 'V' in its lowest, so the lowest comes first in
    // the file.
    EXPECT_EQ(std::string(file.begin() + static_cast<std::ptrdiff_t>(tile),
                          file.begin() + static_cast<std::ptrdiff_t>(tile) + 4),
              "VAND")
        << "Detour's magic as a little-endian int";
}

TEST(NavMeshFile, ADamagedOrForeignFileIsRefusedNamingWhatIsWrong) {
    const std::vector<std::uint8_t> good =
        engine::WriteNavMeshFile(engine::BakeNavMesh(kUVertices, kUTriangles));
    // Start of the tile: 16 for the head, 144 for 12 vertices, 72 for 18 indices, 24 for the
    // settings and 4 for the tile's length make 260.
    const std::size_t tile = 16 + 12 * kUVertices.size() + 4 * kUTriangles.size() + 24 + 4;
    // Copied out rather than cast in place, since the bytes of a vector are not a dtMeshHeader
    // object. Changes to the copy reach the file only through putHeader.
    const auto header = [&](std::vector<std::uint8_t>& f) {
        dtMeshHeader h;
        std::memcpy(&h, &f[tile], sizeof h);
        return h;
    };
    const auto putHeader = [&](std::vector<std::uint8_t>& f, const dtMeshHeader& h) {
        std::memcpy(&f[tile], &h, sizeof h);
    };
    // In a Detour tile the vertices, three floats each, follow the header and the polygons follow
    // them. The offset is worked out from the header in f at the time of the call, so it shifts if
    // vertCount has already been altered.
    const auto polyAt = [&](std::vector<std::uint8_t>& f) {
        const dtMeshHeader h = header(f);
        return tile + sizeof(dtMeshHeader) + 12 * static_cast<std::size_t>(h.vertCount);
    };
    const auto put32 = [](std::vector<std::uint8_t>& f, std::size_t at, std::uint32_t v) {
        std::memcpy(&f[at], &v, 4);
    };
    // Polygon 0 changed in place.
    const auto editPoly = [&](std::vector<std::uint8_t>& f, const std::function<void(dtPoly&)>& edit) {
        dtPoly p;
        std::memcpy(&p, &f[polyAt(f)], sizeof p);
        edit(p);
        std::memcpy(&f[polyAt(f)], &p, sizeof p);
    };
    // The tile keeps room for maxLinkCount links between the polygons and the detail meshes, so
    // they must be stepped over as well.
    const auto detailMeshAt = [&](std::vector<std::uint8_t>& f) {
        const dtMeshHeader h = header(f);
        return polyAt(f) + sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount) +
               sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount);
    };
    // Detail triangles come after the detail meshes and the detail vertices, which are again three
    // floats each.
    const auto detailTrisAt = [&](std::vector<std::uint8_t>& f) {
        const dtMeshHeader h = header(f);
        return detailMeshAt(f) + sizeof(dtPolyDetail) * static_cast<std::size_t>(h.detailMeshCount) +
               12 * static_cast<std::size_t>(h.detailVertCount);
    };
    // Each damage is made to trip one particular check, and message is a part of the text expected
    // from it. If the reader's checks change order, a file with several things wrong may be
    // refused with another message, and its case fails.
    const struct {
        const char* name;
        std::function<void(std::vector<std::uint8_t>&)> damage;
        const char* message;
    } cases[] = {
        {"empty", [](auto& f) { f.clear(); }, "cut short in the magic at byte 0"},
        {"cut in the vertices", [](auto& f) { f.resize(40); }, "does not fit the file"},
        {"cut in the tile", [](auto& f) { f.pop_back(); }, "bytes at byte"},
        {"one byte more", [](auto& f) { f.push_back(0); }, "bytes at byte"},
        {"other magic", [](auto& f) { f[0] = 'X'; }, "not a baked navigation mesh"},
        {"other format", [&](auto& f) { put32(f, 4, 2); }, "format 2, not 1"},
        {"huge vertex count", [&](auto& f) { put32(f, 8, 0xffffffffu); }, "does not fit the file"},
        {"index naming no vertex", [&](auto& f) { put32(f, 16 + 12 * kUVertices.size(), 12); },
         "index 0 names no vertex"},
        {"not a Detour tile", [&](auto& f) { f[tile] ^= 0xff; }, "tile at byte"},
        {"other Detour version",
         [&](auto& f) {
             dtMeshHeader h = header(f);
             // Only the version changes, so the tile's magic still matches and the version check
             // is what must refuse it.
             h.version = 6;
             putHeader(f, h);
         },
         "version 6"},
        {"polygon count past the tile",
         [&](auto& f) {
             dtMeshHeader h = header(f);
             // Detour numbers off-mesh polygons from offMeshBase, which stays as it was, so the
             // extra polygon no longer agrees with the header's off-mesh counts.
             h.polyCount += 1;
             putHeader(f, h);
         },
         "off-mesh connections"},
        {"vertex count past the tile",
         [&](auto& f) {
             dtMeshHeader h = header(f);
             // A hundred more vertices make the size worked out from the header 1200 bytes larger
             // than the tile.
             h.vertCount += 100;
             putHeader(f, h);
         },
         "differs from the header's"},
        {"polygon vertex out of range",
         [&](auto& f) {
             dtPoly p;
             std::memcpy(&p, &f[polyAt(f)], sizeof p);
             // Vertex 32767, far more than this small tile holds.
             p.verts[1] = 0x7fff;
             std::memcpy(&f[polyAt(f)], &p, sizeof p);
         },
         "polygon 0: vertex index out of range"},
        {"neighbour out of range",
         [&](auto& f) {
             dtPoly p;
             std::memcpy(&p, &f[polyAt(f)], sizeof p);
             // Detour stores a neighbour as its index plus one, with 0 for a border. This value
             // names polygon 32751 and stays below the DT_EXT_LINK bit, so it is not taken for a
             // portal.
             p.neis[0] = 0x7ff0;
             std::memcpy(&f[polyAt(f)], &p, sizeof p);
         },
         "polygon 0: neighbour out of range"},
        {"its own neighbour",
         [&](auto& f) {
             dtPoly p;
             std::memcpy(&p, &f[polyAt(f)], sizeof p);
             // With the index stored plus one, 1 means polygon 0, the very polygon being edited.
             p.neis[0] = 1;
             std::memcpy(&f[polyAt(f)], &p, sizeof p);
         },
         "polygon 0 edge 0: its own neighbour"},
        {"a detail mesh without triangles",
         [&](auto& f) {
             const dtMeshHeader h = header(f);
             const std::size_t at = tile + sizeof(dtMeshHeader) + 12 * static_cast<std::size_t>(h.vertCount) +
                                    sizeof(dtPoly) * static_cast<std::size_t>(h.polyCount) +
                                    sizeof(dtLink) * static_cast<std::size_t>(h.maxLinkCount);
             dtPolyDetail d;
             std::memcpy(&d, &f[at], sizeof d);
             // Detail mesh 0 belongs to polygon 0, hence the polygon named in the message.
             d.triCount = 0;
             std::memcpy(&f[at], &d, sizeof d);
         },
         "polygon 0: no detail triangles"},
        // What the check let through and Detour trusted (found by fuzz_nav_mesh_file).
        {"a polygon's detail triangles zeroed",  // a null read in Detour's closest point on a polygon
         [&](auto& f) {
             dtPolyDetail d;
             std::memcpy(&d, &f[detailMeshAt(f)], sizeof d);
             // A detail triangle is four bytes, three vertex indices and one of edge flags.
             // Zeroing them clears the flags that mark boundary edges, while triCount still
             // promises triangles.
             std::memset(&f[detailTrisAt(f) + 4 * std::size_t{d.triBase}], 0, 4 * std::size_t{d.triCount});
         },
         "polygon 0: no detail edge on its boundary"},
        {"an area no mask names", [&](auto& f) { editPoly(f, [](dtPoly& p) { p.setArea(40); }); },
         "polygon 0: area beyond the 32 a mask names"},
        {"a portal to another tile",
         [&](auto& f) { editPoly(f, [](dtPoly& p) { p.neis[1] = DT_EXT_LINK | 4; }); },
         "polygon 0: a portal to another tile"},
        {"a polygon wound the wrong way",
         [&](auto& f) {
             editPoly(f, [](dtPoly& p) {
                 // The two swaps turn the order 0, 1, 2, 3 into 3, 2, 1, 0, so a quad keeps its
                 // shape but faces down.
                 std::swap(p.verts[0], p.verts[3]);
                 std::swap(p.verts[1], p.verts[2]);
             });
         },
         "polygon 0: not convex or wound the wrong way"},
        {"a polygon not convex",
         [&](auto& f) { editPoly(f, [](dtPoly& p) { std::swap(p.verts[1], p.verts[2]); }); },
         "polygon 0: not convex or wound the wrong way"},
        {"a height beyond the world",
         [&](auto& f) {
             // Written 4 bytes into the first vertex, which is its y.
             const float high = 2.0e6f;
             std::memcpy(&f[tile + sizeof(dtMeshHeader) + 4], &high, 4);
         },
         "vertex 0 not finite or outside the tile"},
        {"a quantisation past 16 bits",
         [&](auto& f) {
             dtMeshHeader h = header(f);
             // The mesh is about 20 across, and 20 times 1.0e4 is 200000, well past the 65535 that
             // 16 bits hold.
             h.bvQuantFactor = 1.0e4f;
             putHeader(f, h);
         },
         "bounding-volume quantisation beyond 16 bits"},
        {"a vertex not finite",
         [&](auto& f) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             std::memcpy(&f[tile + sizeof(dtMeshHeader)], &nan, 4);
         },
         "vertex 0 not finite or outside the tile"},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that no damage carries over to the next.
        std::vector<std::uint8_t> file = good;
        c.damage(file);
        try {
            engine::ReadNavMeshFile(file);
            ADD_FAILURE() << c.name << ": read";
        } catch (const NavMeshFileError& e) {
            // Only NavMeshFileError is caught, so any other exception fails the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
        }
    }
    // FromTile does its own checking: given the bare tile less its last 8 bytes, it throws
    // invalid_argument, not the file reader's error.
    EXPECT_THROW(NavMeshData::FromTile(std::vector<std::uint8_t>(
                     good.begin() + static_cast<std::ptrdiff_t>(tile), good.end() - 8)),
                 std::invalid_argument);

    const BakedNavMesh read = engine::ReadNavMeshFile(good);
    std::vector<Vector3> moved = kUVertices;
    // At -10 neighbouring floats lie about 9.5e-7 apart, so this moves z by a single step. A
    // smaller nudge such as 1e-7 would round back to -10 and change nothing.
    moved[3].z += 1e-6f;
    engine::NavMeshBuildSettings wider;
    wider.agentRadius = 0.5f;
    EXPECT_FALSE(read.BakedFrom(moved, kUTriangles, {})) << "other ground";
    EXPECT_FALSE(read.BakedFrom(kUVertices, std::vector<int>{0, 1, 2}, {})) << "other triangles";
    EXPECT_FALSE(read.BakedFrom(kUVertices, kUTriangles, wider)) << "other settings";
}

// However far it may look, a query walks only the mesh's own cells: a huge distance finds what a
// large one finds, and a point far outside the world, or not a number, finds nothing.
TEST(NavMeshFile, AQueryOfAnyReachOrFromAnyPointAnswersAtOnce) {
    const std::shared_ptr<NavMeshData> mesh = NavMeshData::Build(kUVertices, kUTriangles);
    const Vector3 beside{-14, 0, -8};  // 4 beside the U's left arm
    engine::NavMeshHit near;
    // The arm's edge is at x = -10, so a reach of 10 finds it with room to spare, and this answer
    // is the yardstick for the larger reaches.
    ASSERT_TRUE(mesh->SamplePosition(beside, near, 10.0f, engine::NavMesh::AllAreas));
    // The last two reaches overflow a float when squared, yet the answer must stay the same.
    for (const float reach : {1.0e4f, 1.0e9f, FLT_MAX, std::numeric_limits<float>::infinity()}) {
        engine::NavMeshHit far;
        ASSERT_TRUE(mesh->SamplePosition(beside, far, reach, engine::NavMesh::AllAreas)) << reach;
        ExpectSameVector(far.position, near.position, "reach " + std::to_string(reach));
        EXPECT_EQ(Bits(far.distance), Bits(near.distance)) << reach;
    }
    // A vertex 839 km down (the fuzzer's): the mesh's box as deep must not widen the walk across.
    std::vector<std::uint8_t> deepTile = engine::BakeNavMesh(kUVertices, kUTriangles).tile;
    const float deep = -838860.8f;
    // This is the bare tile without the file's head, so the offset starts at its header. It leads
    // to the y of vertex 4.
    std::memcpy(&deepTile[sizeof(dtMeshHeader) + 12 * 4 + 4], &deep, sizeof deep);
    engine::NavMeshHit deepHit;
    EXPECT_TRUE(
        NavMeshData::FromTile(deepTile)->SamplePosition(beside, deepHit, FLT_MAX, engine::NavMesh::AllAreas));

    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The reach is FLT_MAX below, so a miss must come from the point itself and not from its
    // distance.
    for (const Vector3 from : {Vector3{1e30f, 0, 0}, Vector3{-5e6f, 0, 0}, Vector3{nan, 0, 0}}) {
        engine::NavMeshHit hit;
        EXPECT_FALSE(mesh->SamplePosition(from, hit, FLT_MAX, engine::NavMesh::AllAreas)) << from.x;
        engine::NavMeshPath path;
        EXPECT_FALSE(mesh->CalculatePath(from, {-7, 0, -8}, engine::NavMesh::AllAreas, path)) << from.x;
        EXPECT_FALSE(mesh->CalculatePath({-7, 0, -8}, from, engine::NavMesh::AllAreas, path)) << from.x;
        // Raycast returns true when the walk is blocked, so a start off the mesh gives true where
        // the other queries give false.
        EXPECT_TRUE(mesh->Raycast(from, {-7, 0, -8}, hit, engine::NavMesh::AllAreas)) << "blocked at once";
    }
}

}  // namespace
