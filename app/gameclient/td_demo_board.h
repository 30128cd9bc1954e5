#pragma once
// The cards of the demo tower defence: placed with the manager's PlaceCard, then moved by one
// finger as a player would. A second spearman is placed and dragged onto the first (the scripts'
// "TowerBagMgr" answers the merge request with the merged card one level up), then the archer,
// given the swap right, is dragged onto the spearman and the two swap. Touches are injected on
// the engine's input one frame at a time; each step prints a "td:" line of what happened.

#include <cstdint>
#include <cstdio>
#include <string>

namespace gameclient {

class TdDemoBoard {
public:
    // The points of the demo template carry their collider on their own object (the template has
    // no widget slots): each point is bound to it.
    static void BindColliders();
    // A card of that hero on the first free point that takes it, made known to the bag:
    // "<id>@<point>", or "<id>@-" when no point takes it.
    static std::string PlaceFirstFree(std::int32_t heroId, const std::string& cardId);

    explicit TdDemoBoard(std::FILE* out) : m_out(out) {}
    // One step a frame from `seconds` after the board stands; true once every gesture is done.
    bool Frame(double sinceBuilt);

private:
    enum class Step { Wait, Place, Merge, Merged, Swap, Swapped, Done };
    // Queues the next touch of the drag from point `from` to point `to`; true once it is released.
    bool Drag(std::int32_t from, std::int32_t to);
    void Line(const std::string& text);

    std::FILE* m_out;
    Step m_step = Step::Wait;
    int m_touch = 0;
    double m_since = 0.0;
    std::int32_t m_first = -1;   // the first spearman's point
    std::int32_t m_second = -1;  // the second spearman's point
    std::int32_t m_archer = -1;  // the archer's point
};

}  // namespace gameclient
