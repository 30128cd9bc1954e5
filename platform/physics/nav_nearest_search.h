#pragma once
// The nearest-polygon search of a navigation mesh of one tile of ground polygons with a
// bounding-volume tree: Detour's dtNavMeshQuery::findNearestPoly (over queryPolygons) and its
// closest point on a polygon (dtNavMesh::closestPointOnPoly), the same float operations in the same
// order, so the answers are Detour's to the bit. What it saves is Detour's walk of the tree and its
// general machinery: the tree's leaves come from a grid over their bounds, each polygon's corners,
// detail triangles and bounds are kept side by side, and a polygon that cannot come nearer than the
// best one so far is passed over untested. Read only once made.

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

namespace engine {

class NavNearestSearch {
public:
    // False when the tile (of the mesh's tile grid) has what this search leaves to Detour: another
    // kind of polygon than ground, no bounding-volume tree, a polygon without its detail mesh.
    static bool Handles(const dtMeshTile& tile);
    // The tile must outlive the search and stay as it is (its polygons' heights and flags are read
    // once, for the answers from the grid); base is its first polygon reference, the grid the mesh's.
    NavNearestSearch(const dtMeshTile& tile, dtPolyRef base, const dtNavMeshParams& grid);

    // findNearestPoly's polygon for the box of centre boxCenter and half-size boxHalf, the distance
    // measured from center (the box's centre unless it was cut); 0 for none. nearest gets the point
    // on it.
    dtPolyRef Nearest(const float* center, const float* boxCenter, const float* boxHalf,
                      const dtQueryFilter& filter, float nearest[3]) const;
    // dtNavMesh::closestPointOnPoly for the polygon of that index: closest gets the point, the
    // answer is whether pos lies over the polygon.
    bool ClosestPointOnPoly(int poly, const float* pos, float* closest) const;
    // Nearest's answer for the box of half-size extent round center, found without a search where
    // center lies in a cell of the flat-polygon grid: 0 when the grid cannot tell (Nearest must be
    // asked then).
    dtPolyRef OnFlatPolygon(const float* center, float extent, const dtQueryFilter& filter,
                            float nearest[3]) const;
    dtPolyRef Base() const { return m_base; }

private:
    struct Leaf {
        unsigned short bmin[3];
        unsigned short bmax[3];
        int poly;
    };
    // A detail triangle with its corners' coordinates and indices (below the polygon's corner count
    // a corner of the polygon) and its edges' flags.
    struct DetailTri {
        float v[3][3];
        unsigned char index[3];
        unsigned char flags;
    };
    struct Shape {
        // The box round the polygon's corners and detail vertices, widened by far more than the
        // rounding of any point Detour computes on it.
        float bmin[3];
        float bmax[3];
        float flatY;              // the height of every corner and detail vertex; NaN when they differ
        std::uint32_t leaf;       // in m_leaves
        std::uint32_t firstVert;  // in m_verts, three floats a corner
        std::uint32_t firstTri;   // in m_tris
        unsigned char vertCount;
        unsigned char triCount;
    };

    // Detour's closestPointOnDetailEdges: the closest point on the polygon's boundary edges, or,
    // when not onlyBoundary, on every detail edge.
    template <bool onlyBoundary>
    void ClosestOnDetailEdges(const Shape& shape, const float* pos, float* closest) const;
    // No polygon's distance by Detour's rule is below this for the point (a bound from the box).
    float LeastDistanceSqr(const Shape& shape, const float* pos) const;
    // Detour's search box in the tree's quantized units; false when it misses the tile's cell.
    bool QuantizedBox(const float* boxCenter, const float* boxHalf, unsigned short bmin[3],
                      unsigned short bmax[3]) const;
    void IndexFlatCells();

    const dtMeshTile& m_tile;
    dtPolyRef m_base;
    float m_walkableClimb;
    float m_tileOrigin[3];  // the mesh's tile grid (dtNavMesh::calcTileLoc's)
    float m_tileWidth;
    float m_tileHeight;
    std::vector<Shape> m_shapes;  // one a polygon
    std::vector<float> m_verts;
    std::vector<DetailTri> m_tris;
    // The leaves of the tile's bounding-volume tree in tree order, listed by the cells of a grid over
    // their quantized x and z (cells of 2^leafShift units, each cell's list in tree order).
    std::vector<Leaf> m_leaves;
    int m_leafShift = 0;
    int m_cellsX = 0;
    int m_cellsZ = 0;
    std::vector<std::uint32_t> m_cellStart;  // m_cellsX * m_cellsZ + 1
    std::vector<std::uint32_t> m_cellLeaves;
    // A grid over the tile's x and z whose cell holds the flat polygon that covers it with a margin
    // while every other polygon lies a margin away (-1 for none): a point in it is over that polygon
    // and no other, which is then the only one a search can find at distance nought.
    float m_flatOrigin[2] = {};
    float m_flatInverseCell = 0.0f;
    int m_flatCellsX = 0;
    int m_flatCellsZ = 0;
    std::vector<int> m_flatCells;
    float m_flatLimit[2] = {};  // the grid's cell counts in x and z, as floats
    // Each polygon's height (flatY) and flags side by side, for the answers from the grid.
    struct FlatPoly {
        float y;
        unsigned short flags;
    };
    std::vector<FlatPoly> m_flatPolys;
    bool m_level = false;  // every polygon flat at one height (and a climb above nought)
};

}  // namespace engine
