/*
 * Checks how a game object is named by its place in the hierarchy: the chain of sibling positions
 * leading down to it, counted from the nearest recorded ancestor or, without one, from the named
 * top object. Positions and the depth are limited to what a byte holds, and an object past either
 * limit gets an empty path and a log line. The fixture supplies the lookup of recorded objects
 * from its own map, so a test marks an ancestor as recorded by adding it there.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "replay/record_object_path.h"

namespace {

struct Tree : ::testing::Test {
    engine::Player player;
    std::map<engine::GameObject*, std::uint16_t> recorded;

    engine::GameObject* Make(const std::string& name, engine::GameObject* parent) {
        engine::GameObject* g = engine::GameObject::Create(name);
        if (parent) g->GetTransform()->SetParent(parent->GetTransform());
        return g;
    }
    // A parent holding `position` children before `name`.
    engine::GameObject* MakeAt(const std::string& name, engine::GameObject* parent, int position) {
        for (int i = 0; i < position; ++i)
            Make("pad", parent);
        return Make(name, parent);
    }
    void SetUp() override {
        // The lambda holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is gone.
        RecordObjectPath::SetFindRecorded([this](engine::GameObject& g) -> std::optional<std::uint16_t> {
            auto it = recorded.find(&g);
            if (it == recorded.end()) return std::nullopt;
            return it->second;
        });
    }
    void TearDown() override { RecordObjectPath::SetFindRecorded({}); }
};

TEST_F(Tree, PathBelowTheTopOrTheRecordedAncestor) {
    engine::GameObject* a = Make("A", nullptr);
    engine::GameObject* b = MakeAt("B", a, 5);
    engine::GameObject* c = MakeAt("C", b, 2);
    RecordObjectPath p = RecordObjectPath::GetFullpath(c);
    EXPECT_EQ(p.id_parent, 0);
    EXPECT_EQ(p.root, "A");
    // B has five pads before it under A, and C has two before it under B, which gives 5, then 2.
    EXPECT_EQ(p.child_path, (std::vector<std::uint8_t>{5, 2}));
    EXPECT_EQ(p.ToString(), "RecordObjectPath=A,0,[5,2]");

    // With B recorded as 7 the walk up stops there: the id takes the place of the top name, and
    // the step from A to B drops out, leaving only 2.
    recorded[b] = 7;
    p = RecordObjectPath::GetFullpath(c);
    EXPECT_EQ(p.id_parent, 7);
    EXPECT_EQ(p.root, "");
    EXPECT_EQ(p.child_path, (std::vector<std::uint8_t>{2}));

    // A top object needs no steps, so an empty child_path with a root name is a valid path. It is
    // the empty root with id 0 that means no object.
    p = RecordObjectPath::GetFullpath(a);
    EXPECT_EQ(p.root, "A");
    EXPECT_TRUE(p.child_path.empty());
}

TEST_F(Tree, SiblingPositionPastAByteNamesNoObject) {
    engine::GameObject* a = Make("A", nullptr);
    // 300 does not fit in a byte. Cut to 8 bits it would be 44 and point at one of the pads.
    engine::GameObject* far = MakeAt("far", a, 300);
    engine::LogCapture log;
    RecordObjectPath p = RecordObjectPath::GetFullpath(far);
    EXPECT_EQ(p.id_parent, 0);
    EXPECT_EQ(p.root, "");
    EXPECT_TRUE(p.child_path.empty());
    EXPECT_TRUE(log.Contains("sibling position 300")) << log.Lines().size();
}

TEST_F(Tree, PathDeeperThan255LevelsNamesNoObject) {
    engine::GameObject* top = Make("top", nullptr);
    engine::GameObject* at = top;
    // Builds exactly 255 levels below top, the longest path accepted; the one object added further
    // down goes over the limit.
    for (int i = 0; i < 255; ++i)
        at = Make("l" + std::to_string(i), at);
    RecordObjectPath fits = RecordObjectPath::GetFullpath(at);
    EXPECT_EQ(fits.root, "top");
    EXPECT_EQ(fits.child_path.size(), 255u);

    engine::GameObject* deeper = Make("deeper", at);
    engine::LogCapture log;
    RecordObjectPath p = RecordObjectPath::GetFullpath(deeper);
    EXPECT_EQ(p.root, "");
    EXPECT_TRUE(p.child_path.empty());
    EXPECT_TRUE(log.Contains("more than 255 levels"));
}

}  // namespace
