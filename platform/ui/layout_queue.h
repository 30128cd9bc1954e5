#pragma once
// The running player's queue of pending layout rebuilds (LayoutRebuilder::MarkLayoutForRebuild),
// for the graphics' queue of the same player: it runs the layouts before each of its passes, and
// keeps the queue it found once instead of looking it up among the player's services every frame.

namespace engine {

class Player;
class PlayerService;

namespace layout_detail {

// The player's layout queue, made on first use as LayoutRebuilder::RebuildPending makes it; it
// lives as long as the player.
PlayerService& LayoutQueueOf(Player& player);
// Rebuilds that queue's pending layouts now (what LayoutRebuilder::RebuildPending does).
void RunLayoutQueue(PlayerService& queue);

}  // namespace layout_detail
}  // namespace engine
