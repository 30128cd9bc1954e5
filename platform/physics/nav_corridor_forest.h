#pragma once
// The polygons of a one-tile navigation mesh that only one corridor joins. A link between two
// polygons that lies on no ring of links (a bridge) is crossed by every corridor between its two
// sides; the bridges make a forest, and two polygons of one tree of it are joined by the tree's
// path alone: every other chain of neighbours between them visits some polygon twice. A search
// that reaches its end polygon reads its corridor back along a chain that visits none twice, so
// between those two polygons it finds that path whatever the points, costs and heuristic, as long
// as every polygon after the first passes its filter. Made once a mesh; read only after.

#include <recastnavigation/DetourNavMesh.h>

#include <vector>

namespace engine {

class NavCorridorForest {
public:
    // Empty (joining nothing) for a tile with a link that is not returned by its neighbour.
    NavCorridorForest(const dtMeshTile& tile, dtPolyRef base);

    // Whether polygons a and b (indices in the tile) are two of one tree.
    bool Joins(int a, int b) const {
        return a != b && !m_nodes.empty() &&
               m_nodes[static_cast<std::size_t>(a)].tree == m_nodes[static_cast<std::size_t>(b)].tree;
    }
    // The tree's path from a to b (Joins(a, b)) as polygon references in path, and in links (when
    // given) for each step the first link of the step's first polygon to its second. 0 when the
    // path is longer than maxPath or a polygon after a fails the filter's flags; else the path's
    // length.
    int Corridor(int a, int b, unsigned short include, unsigned short exclude, dtPolyRef* path,
                 unsigned int* links, int maxPath) const;

private:
    struct Node {
        int tree = -1;
        int parent = -1;                   // toward the tree's root, -1 at it
        int depth = 0;                     // steps from the root
        unsigned int up = DT_NULL_LINK;    // the polygon's first link to its parent
        unsigned int down = DT_NULL_LINK;  // the parent's first link to the polygon
        unsigned short flags = 0;
    };
    std::vector<Node> m_nodes;
    dtPolyRef m_base = 0;
};

}  // namespace engine
