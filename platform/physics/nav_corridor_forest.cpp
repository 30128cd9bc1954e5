/*
 * Finds the links that lie on no ring and answers corridors from the trees they form. The
 * constructor flattens the tile's links into neighbour lists, stops with no nodes if a link is
 * one-way, finds the bridges by a depth-first search, then gives each polygon its tree, parent and
 * depth. Corridor only climbs those parents, so it needs no search; its two ends must share a
 * tree, or their climbs would never meet.
 */
#include "platform/physics/nav_corridor_forest.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// The tile's first link from polygon p to polygon q, DT_NULL_LINK for none.
unsigned int NavFirstLink(const dtMeshTile& tile, dtPolyRef base, int p, int q) {
    // A reference is the tile's base with the polygon's index in its low bits, which is why the
    // constructor gets the index back with an xor.
    const dtPolyRef to = base | static_cast<dtPolyRef>(q);
    for (unsigned int k = tile.polys[p].firstLink; k != DT_NULL_LINK; k = tile.links[k].next)
        if (tile.links[k].ref == to) return k;
    return DT_NULL_LINK;
}

}  // namespace

NavCorridorForest::NavCorridorForest(const dtMeshTile& tile, dtPolyRef base) : m_base(base) {
    const int n = tile.header->polyCount;
    const auto size = static_cast<std::size_t>(n);
    // Each polygon's neighbours, once each, in the order of its links.
    std::vector<int> first(size + 1, 0);
    // Polygon p's neighbours run from next[first[p]] up to, but not including, next[first[p + 1]]:
    // lists {1}, {0, 2}, {1} give first = 0, 1, 3, 4.
    std::vector<int> next;
    for (int p = 0; p < n; ++p) {
        first[static_cast<std::size_t>(p)] = static_cast<int>(next.size());
        for (unsigned int k = tile.polys[p].firstLink; k != DT_NULL_LINK; k = tile.links[k].next) {
            if (!tile.links[k].ref) continue;
            const int q = static_cast<int>(tile.links[k].ref ^ base);
            // Taken anew for each link, since push_back may move the vector's storage.
            const auto from = next.begin() + first[static_cast<std::size_t>(p)];
            if (std::find(from, next.end(), q) == next.end()) next.push_back(q);
        }
    }
    first[size] = static_cast<int>(next.size());
    // A link one way only would make the search's corridors differ by direction: no trees then.
    for (int p = 0; p < n; ++p)
        for (int e = first[static_cast<std::size_t>(p)]; e < first[static_cast<std::size_t>(p) + 1]; ++e)
            if (NavFirstLink(tile, base, next[static_cast<std::size_t>(e)], p) == DT_NULL_LINK) return;

    // The bridges, by depth-first order and the lowest order reachable below each polygon.
    std::vector<int> order(size, -1);
    std::vector<int> low(size, 0);
    std::vector<int> bridgeParent(size, -1);  // a polygon's parent in the search, across a bridge
    struct Frame {
        int node;
        int parent;
        int edge;
    };
    std::vector<Frame> stack;
    int counter = 0;
    for (int root = 0; root < n; ++root) {
        if (order[static_cast<std::size_t>(root)] >= 0) continue;
        order[static_cast<std::size_t>(root)] = low[static_cast<std::size_t>(root)] = counter++;
        stack.push_back({root, -1, first[static_cast<std::size_t>(root)]});
        while (!stack.empty()) {
            Frame& top = stack.back();
            const int u = top.node;
            if (top.edge < first[static_cast<std::size_t>(u) + 1]) {
                // The edge advances before the push below, which may move the frames and leave top
                // dangling; the frame later resumes at its next neighbour.
                const int v = next[static_cast<std::size_t>(top.edge++)];
                // Several links between the same two polygons count as one neighbour, so skipping
                // the parent by index hides no other way round.
                if (v == top.parent) continue;
                if (order[static_cast<std::size_t>(v)] < 0) {
                    order[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = counter++;
                    stack.push_back({v, u, first[static_cast<std::size_t>(v)]});
                } else {
                    low[static_cast<std::size_t>(u)] =
                        std::min(low[static_cast<std::size_t>(u)], order[static_cast<std::size_t>(v)]);
                }
                continue;
            }
            const int parent = top.parent;
            stack.pop_back();
            if (parent < 0) continue;
            low[static_cast<std::size_t>(parent)] =
                std::min(low[static_cast<std::size_t>(parent)], low[static_cast<std::size_t>(u)]);
            // Nothing below u reaches the parent or above except by this link. With links 0-1,
            // 1-2, 2-3 and 3-1, the orders are 0 to 3 and low is 1 for polygons 1, 2 and 3: 0-1 is
            // a bridge (1 > 0), 1-2 is not (1 > 1 fails).
            if (low[static_cast<std::size_t>(u)] > order[static_cast<std::size_t>(parent)])
                bridgeParent[static_cast<std::size_t>(u)] = parent;
        }
    }

    // The trees of bridges, each rooted at its polygon of least index, walked breadth first.
    m_nodes.assign(size, Node{});
    for (int p = 0; p < n; ++p)
        m_nodes[static_cast<std::size_t>(p)].flags = tile.polys[p].flags;
    std::vector<int> queue;
    for (int root = 0; root < n; ++root) {
        if (m_nodes[static_cast<std::size_t>(root)].tree >= 0) continue;
        m_nodes[static_cast<std::size_t>(root)].tree = root;
        queue.assign(1, root);
        for (std::size_t at = 0; at < queue.size(); ++at) {
            const int u = queue[at];
            for (int e = first[static_cast<std::size_t>(u)]; e < first[static_cast<std::size_t>(u) + 1];
                 ++e) {
                const int v = next[static_cast<std::size_t>(e)];
                // Tested both ways, as this walk may cross a bridge against the direction of the
                // depth-first search.
                const bool bridge = bridgeParent[static_cast<std::size_t>(v)] == u ||
                                    bridgeParent[static_cast<std::size_t>(u)] == v;
                Node& node = m_nodes[static_cast<std::size_t>(v)];
                if (!bridge || node.tree >= 0) continue;
                node.tree = root;
                node.parent = u;
                node.depth = m_nodes[static_cast<std::size_t>(u)].depth + 1;
                node.up = NavFirstLink(tile, base, v, u);
                node.down = NavFirstLink(tile, base, u, v);
                queue.push_back(v);
            }
        }
    }
}

int NavCorridorForest::Corridor(int a, int b, unsigned short include, unsigned short exclude, dtPolyRef* path,
                                unsigned int* links, int maxPath) const {
    const Node* nodes = m_nodes.data();
    // The steps from each end up to the polygon where their ways to the root meet.
    int up = 0;
    int down = 0;
    // The deeper end climbs alone until the depths agree, then both climb together. Ends at depths
    // 3 and 1 that meet at the root give up = 3, down = 1 and a length of 5.
    for (int x = a, y = b;;) {
        if (nodes[x].depth > nodes[y].depth) {
            x = nodes[x].parent;
            ++up;
        } else if (nodes[y].depth > nodes[x].depth) {
            y = nodes[y].parent;
            ++down;
        } else if (x != y) {
            x = nodes[x].parent;
            y = nodes[y].parent;
            ++up;
            ++down;
        } else {
            break;
        }
    }
    const int length = up + down + 1;
    if (length > maxPath) return 0;
    const auto passes = [&](int p) {
        const unsigned short flags = nodes[p].flags;
        return (flags & include) != 0 && (flags & exclude) == 0;
    };
    int x = a;
    for (int i = 0; i < up; ++i) {
        path[i] = m_base | static_cast<dtPolyRef>(x);
        if (links) links[i] = nodes[x].up;
        x = nodes[x].parent;
        // Tests the polygon stepped to, never a itself. A failure here or below leaves path and
        // links partly written.
        if (!passes(x)) return 0;
    }
    path[up] = m_base | static_cast<dtPolyRef>(x);
    int y = b;
    // Parents lead only upward, so b's side is filled from the back, stopping before the meeting
    // polygon already at path[up].
    for (int i = length - 1; i > up; --i) {
        if (!passes(y)) return 0;
        path[i] = m_base | static_cast<dtPolyRef>(y);
        if (links) links[i - 1] = nodes[y].down;
        y = nodes[y].parent;
    }
    return length;
}

}  // namespace engine
