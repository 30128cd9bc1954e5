#include "util/game_entry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"
#include "platform/resource/resources.h"

namespace {

// The list has no removal: these stay listed for the rest of the binary, so they act only here.
bool g_active = false;
std::vector<int> g_calls;
std::vector<float> g_deltas;

void First(float dt) {
    if (!g_active) return;
    g_calls.push_back(1);
    g_deltas.push_back(dt);
}
void Second(float) {
    if (!g_active) return;
    g_calls.push_back(2);
}
void Throws(float) {
    if (!g_active) return;
    throw std::runtime_error("update failed");
}

TEST(GameEntry, UpdateListRunsEachFrameInOrderWithoutDuplicates) {
    engine::Player::Settings settings;
    settings.fixedDeltaTime = 0.1;
    settings.timeScale = 0.5f;
    engine::Player player(settings);
    engine::LogCapture log;
    g_calls.clear();
    g_deltas.clear();
    const std::size_t before = GameEntry::UpdateEventCount();
    GameEntry::AddUpdateEvent(UpdateEvent(&First));
    GameEntry::AddUpdateEvent(UpdateEvent(&Throws));
    GameEntry::AddUpdateEvent(UpdateEvent(&Second));
    GameEntry::AddUpdateEvent(UpdateEvent(&First));  // already listed
    GameEntry::AddUpdateEvent(UpdateEvent());        // empty: ignored
    EXPECT_EQ(GameEntry::UpdateEventCount(), before + 3);

    g_active = true;
    player.RunFrames(2);
    g_active = false;
    EXPECT_EQ(g_calls, (std::vector<int>{1, 2, 1, 2}));
    ASSERT_EQ(g_deltas.size(), 2u);
    EXPECT_FLOAT_EQ(g_deltas[0], 0.05f);  // scaled by the time scale
    EXPECT_EQ(log.CountContaining("update failed"), 2u);
}

TEST(GameEntry, ResourceIsNullUntilSet) {
    EXPECT_EQ(GameEntry::Resource(), nullptr);
    GameEntry::ObjectPool().ReleaseAllUnused();
    EXPECT_GE(GameEntry::ObjectPool().ReleaseAllUnusedCount(), 1);
}

}  // namespace
