#pragma once
// The path queries of a navigation mesh of one tile whose polygons are all ground polygons linked
// only inside the tile: Detour's corridor search (dtNavMeshQuery::findPath) and straight path
// (findStraightPath with no options), the same steps in the same order with the same float
// operations, so their answers are Detour's to the bit. What they save is Detour's general
// machinery: the search keeps a node a polygon (no hashed pool to clear and probe) and reads
// polygons and links straight from the tile; between two polygons that only one corridor joins
// (NavCorridorForest) it reads that corridor instead of searching. Main thread (the search reuses
// its buffers).

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cstdint>
#include <vector>

#include "platform/physics/nav_corridor_forest.h"

namespace engine {

class NavPathSearch {
public:
    // False when the tile (its first polygon reference base) has what these queries leave to
    // Detour: off-mesh connections or links out of the tile.
    static bool Handles(const dtMeshTile& tile, dtPolyRef base);
    // keptCorridorBits (1 to 16): the one-corridor answers kept are 2 to that power.
    NavPathSearch(const dtMeshTile& tile, dtPolyRef base, int keptCorridorBits = 6);

    // dtNavMeshQuery::findPath's answer (and status) for the same arguments. portals, when given
    // (room for maxPath - 1), takes for each step of the corridor the tile link whose edge is the
    // portal Detour takes between its two polygons, DT_NULL_LINK where it must be looked up.
    dtStatus FindPath(dtPolyRef startRef, dtPolyRef endRef, const float* startPos, const float* endPos,
                      const dtQueryFilter& filter, dtPolyRef* path, int* pathCount, int maxPath,
                      unsigned int* portals = nullptr);
    // dtNavMeshQuery::findStraightPath's points (and status) for the same arguments, without the
    // flags and references of the points, and no options. startInside (endInside) tells that the
    // start (end) lies inside the corridor's first (last) polygon, seen from above. portals, when
    // given, are FindPath's for this corridor.
    dtStatus FindStraightPath(const float* startPos, const float* endPos, const dtPolyRef* path, int pathSize,
                              float* straightPath, int* straightPathCount, int maxStraightPath,
                              bool startInside = false, bool endInside = false,
                              const unsigned int* portals = nullptr) const;

private:
    struct Node {
        float pos[3];
        float cost;
        float total;
        int parent;            // the node index of the polygon it was reached from, -1 for none
        unsigned int via;      // the parent's link it was reached by
        std::uint32_t search;  // the search that last touched it
        unsigned char flags;
    };

    // A polygon's link to a neighbour as the search reads it: the neighbour's index, flags and area.
    struct Step {
        int neighbour;
        unsigned int link;
        unsigned short flags;
        unsigned char area;
    };

    const dtPoly* Poly(dtPolyRef ref) const;
    dtPolyRef RefOf(int index) const { return m_base | static_cast<dtPolyRef>(index); }
    Node& Fresh(int index);
    void Push(int node);
    int Pop();
    void Modify(int node);
    void BubbleUp(int i, int node);
    void TrickleDown(int i, int node);
    dtStatus PortalPoints(dtPolyRef from, dtPolyRef to, float* left, float* right) const;
    // The two ends of a polygon's edge, in the polygon's winding.
    bool EdgeEnds(const dtPoly& poly, int edge, float* left, float* right) const;
    dtStatus ClosestPointOnBoundary(dtPolyRef ref, const float* pos, float* closest) const;
    // The one corridor from start to end when only one joins them and it passes the filter: its
    // length (written as FindPath writes its answer), else 0.
    int OnlyCorridor(int startIndex, int endIndex, const dtQueryFilter& filter, dtPolyRef* path, int maxPath,
                     unsigned int* portals);

    const dtMeshTile& m_tile;
    dtPolyRef m_base;
    std::vector<Node> m_nodes;  // one a polygon
    std::vector<int> m_heap;    // the open list: node indices, Detour's binary heap on total
    // Each polygon's links to neighbours in the order of its link list: those of polygon p from
    // m_firstStep[p] to m_firstStep[p + 1].
    std::vector<int> m_firstStep;
    std::vector<Step> m_steps;
    std::vector<float> m_linkMids;  // three floats a link: the middle of its edge
    std::vector<float> m_linkEnds;  // six floats a link: its edge's two ends (EdgeEnds)
    NavCorridorForest m_forest;
    // The last one-corridor answers by their question (the two polygons and the filter's flags, all
    // the answer depends on while the mesh lives): units ask between the same few polygons again and
    // again from points that move.
    struct KeptCorridor {
        static constexpr int kLongest = 16;  // longer ones are read from the trees each time
        int start = -1;
        int end = -1;
        std::uint32_t flags = 0;
        int count = 0;
        dtPolyRef path[kLongest] = {};
        unsigned int portals[kLongest - 1] = {};
    };
    int m_keptCorridorBits;
    std::vector<KeptCorridor> m_keptCorridors;
    int m_heapSize = 0;
    std::uint32_t m_search = 0;
    bool m_twiceLinked = false;
};

}  // namespace engine
