// Transform maths against hand-computed cases, the hierarchy operations, and the world-pose cache.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/testing/expect_near.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/testing/lifecycle_tracer.h"

namespace engine::testing {
namespace {

using ::testing::ElementsAre;

// Absolute tolerance for the hand-computed cases. A quarter turn in float leaves residues around
// 1e-8 where the tables say 0, so exact comparison would fail. The tests of the cached pose and of
// its version don't use it: they compare for equality.
constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
    engine::test::ExpectVectorNear(actual, expected, kTol, what);
}

// Same rotation (q and -q are the same).
void ExpectSameRotation(Quaternion actual, Quaternion expected, const char* what) {
    // Puts the label on the failure message, since the comparison below would print just a dot
    // product, not which rotation was wrong.
    SCOPED_TRACE(what);
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so its absolute value is 1 when they agree. Near 1 the cosine is flat: kTol here admits an
    // angle of roughly 1.6 degrees, much looser than the same tolerance on a vector component.
    EXPECT_NEAR(std::abs(Quaternion::Dot(actual, expected)), 1.0f, kTol);
}

// Builds small hierarchies in the scene of the fixture's player. GoogleTest constructs a new
// fixture for each test, and the root order checked in SiblingOrder counts on no other root
// objects being there.
class TransformTest : public PlayerTest {
protected:
    // Attaches with worldPositionStays false, so the child keeps its local pose instead of
    // compensating for the parent. ThreeLevelsDeep relies on this: its parent is made under a
    // grandparent already turned by 180, and keeping the world pose would give it a local yaw of
    // 180 and change the expected results.
    Transform* Make(const char* name, Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name)->GetTransform();
        if (parent) t->SetParent(parent, false);
        return t;
    }
    // Lists names by child index, so comparing the result checks the sibling order as well as the
    // membership.
    std::vector<std::string> ChildNames(const Transform* t) {
        std::vector<std::string> out;
        for (int i = 0; i < t->ChildCount(); ++i)
            out.push_back(t->GetChild(i)->Name());
        return out;
    }
};

// One row of the table: the parent's pose (a root, so local and world agree), the child's local
// pose, then the child's expected world pose. Rows are filled by position, and each group runs
// position, Euler angles in degrees, scale; swapping two fields would still compile, as all nine
// are Vector3.
struct WorldCase {
    const char* name;
    Vector3 parentPos, parentEuler, parentScale;
    Vector3 childLocalPos, childLocalEuler, childLocalScale;
    Vector3 worldPos, worldEuler, lossyScale;
};

// Rotations are left-handed: +90 about Y turns +X to -Z and +Z to +X.
const WorldCase kWorldCases[] = {
    {"translation only",
     {1, 2, 3},
     {0, 0, 0},
     {1, 1, 1},
     {1, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {2, 2, 3},
     {0, 0, 0},
     {1, 1, 1}},
    {"parent yaw 90",
     {0, 0, 0},
     {0, 90, 0},
     {1, 1, 1},
     {1, 0, 0},
     {0, 0, 0},
     {1, 1, 1},
     {0, 0, -1},
     {0, 90, 0},
     {1, 1, 1}},
    {"parent yaw and uniform scale",
     {0, 1, 0},
     {0, 90, 0},
     {2, 2, 2},
     {1, 0, 1},
     {0, 45, 0},
     {1, 1, 1},
     {2, 1, -2},
     {0, 135, 0},
     {2, 2, 2}},
    {"parent non-uniform scale",
     {0, 0, 0},
     {0, 0, 0},
     {2, 1, 1},
     {1, 1, 0},
     {0, 0, 0},
     {1, 3, 1},
     {2, 1, 0},
     {0, 0, 0},
     {2, 3, 1}},
    {"parent pitch 90",
     {0, 0, 0},
     {90, 0, 0},
     {1, 1, 1},
     {0, 0, 1},
     {0, 0, 0},
     {1, 1, 1},
     {0, -1, 0},
     {90, 0, 0},
     {1, 1, 1}},
    {"parent roll 90",
     {5, 0, 0},
     {0, 0, 90},
     {1, 1, 3},
     {1, 0, 2},
     {0, 0, 0},
     {1, 1, 1},
     {5, 1, 6},
     {0, 0, 90},
     {1, 1, 3}},
};

// Composes scale, then rotation, then translation. In "parent yaw and uniform scale" the child's
// (1,0,1) is doubled to (2,0,2), turned by 90 to (2,0,-2) and moved by (0,1,0) to (2,1,-2); the
// yaws add to 90 + 45 = 135.
TEST_F(TransformTest, WorldPoseOfAChild) {
    for (const WorldCase& c : kWorldCases) {
        SCOPED_TRACE(c.name);
        Transform* parent = Make("parent");
        Transform* child = Make("child", parent);
        // The parent gets its pose after the child is attached, so the child's world pose must
        // come from the parent's current state and not from the one at the time of attaching.
        parent->SetPosition(c.parentPos);
        parent->SetEulerAngles(c.parentEuler);
        parent->SetLocalScale(c.parentScale);
        child->SetLocalPosition(c.childLocalPos);
        child->SetLocalEulerAngles(c.childLocalEuler);
        child->SetLocalScale(c.childLocalScale);

        ExpectNear(child->Position(), c.worldPos, "position");
        // Compared as rotations, not as Euler triples, because different triples can describe the
        // same rotation.
        ExpectSameRotation(child->Rotation(), Quaternion::Euler(c.worldEuler), "rotation");
        // In these rows the lossy scale is the product per component: parent (2,1,1) and child
        // (1,3,1) give (2,3,1).
        ExpectNear(child->LossyScale(), c.lossyScale, "lossy scale");
        // The local origin must land on the transform's own position, which ties the matrix path
        // to Position(). The inverse checks after it need every scale component to be non-zero, as
        // it is in all rows.
        ExpectNear(child->TransformPoint({}), c.worldPos, "TransformPoint(0)");
        ExpectNear(child->InverseTransformPoint(c.worldPos), {}, "InverseTransformPoint");
        ExpectNear(parent->InverseTransformPoint(child->Position()), c.childLocalPos, "back to parent space");
    }
}

// The grandparent's half turn negates X and Z. The parent's (0,0,5) becomes (0,0,-5), giving
// (10,0,-5); the child's (1,0,0) becomes (-1,0,0), giving (9,0,-5). The parent and child add no
// rotation, so the child's axes are the grandparent's.
TEST_F(TransformTest, ThreeLevelsDeep) {
    Transform* grand = Make("g");
    grand->SetPosition({10, 0, 0});
    grand->SetEulerAngles({0, 180, 0});
    Transform* parent = Make("p", grand);
    parent->SetLocalPosition({0, 0, 5});
    Transform* child = Make("c", parent);
    child->SetLocalPosition({1, 0, 0});
    ExpectNear(parent->Position(), {10, 0, -5}, "parent");
    ExpectNear(child->Position(), {9, 0, -5}, "child");
    ExpectNear(child->Forward(), {0, 0, -1}, "forward");
    ExpectNear(child->Right(), {-1, 0, 0}, "right");
    ExpectNear(child->Up(), {0, 1, 0}, "up");
}

// Keeping the world pose solves for the local one: the offset (4,0,0), turned back by 90, is
// (0,0,4), and halved for the parent's scale is (0,0,2). Keeping the local pose instead sends
// (5,0,0) through the parent: doubled to (10,0,0), turned to (0,0,-10), moved to (1,0,-10).
TEST_F(TransformTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    struct Case {
        const char* name;
        bool worldPositionStays;
        Vector3 localPos, world;
        Vector3 localScale;
        float localYaw;
    };
    // Parent at (1,0,0), yaw 90, scale 2; the child at (5,0,0) with no rotation and scale 1.
    const Case cases[] = {
        {"world pose kept", true, {0, 0, 2}, {5, 0, 0}, {0.5f, 0.5f, 0.5f}, 270},
        {"local pose kept", false, {5, 0, 0}, {1, 0, -10}, {1, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* parent = Make("parent");
        parent->SetPosition({1, 0, 0});
        parent->SetEulerAngles({0, 90, 0});
        parent->SetLocalScale({2, 2, 2});
        Transform* child = Make("child");
        child->SetPosition({5, 0, 0});
        child->SetParent(parent, c.worldPositionStays);
        EXPECT_EQ(child->Parent(), parent);
        ExpectNear(child->LocalPosition(), c.localPos, "local position");
        ExpectNear(child->Position(), c.world, "world position");
        ExpectNear(child->LocalScale(), c.localScale, "local scale");
        // The angle is compared as a plain number, so the local yaw of -90 must be reported as
        // 270. The tolerance is wider than kTol because the value is in degrees.
        EXPECT_NEAR(child->LocalEulerAngles().y, c.localYaw, 1e-2f);

        // Back to the root keeping the world pose.
        const Vector3 world = child->Position();
        const Quaternion rotation = child->Rotation();
        // The second argument is left out, so this also checks that the default keeps the world
        // pose. A root has no parent pose to undo, hence local and world position must then agree.
        child->SetParent(nullptr);
        ExpectNear(child->Position(), world, "root position");
        ExpectNear(child->LocalPosition(), world, "root local position");
        ExpectSameRotation(child->Rotation(), rotation, "root rotation");
        // In the first row the local scale 0.5 under the parent's 2 gives 1 in the world; in the
        // second the child kept scale 1 under 2, so it leaves with 2.
        ExpectNear(child->LossyScale(), c.worldPositionStays ? Vector3{1, 1, 1} : Vector3{2, 2, 2},
                   "root scale");
    }
}

// A cycle would leave walks up the parents, such as Root() or IsChildOf(), without an end. Both
// ways into one are tried, under a descendant and under itself; each must log one error and leave
// the hierarchy as it was.
TEST_F(TransformTest, SetParentRefusesCycles) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    LogCapture log;
    a->SetParent(c);
    a->SetParent(a);
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
    EXPECT_EQ(c->Root(), a);
    EXPECT_TRUE(c->IsChildOf(a));
    // A transform counts as a child of itself here, so callers that want strict descendants have
    // to exclude that case.
    EXPECT_TRUE(a->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(c));
}

TEST_F(TransformTest, LookAt) {
    struct Case {
        const char* name;
        Vector3 from, target;
        Vector3 forward;
        Vector3 euler;
    };
    // Positive pitch tips forward downwards (pitch 90 sends +Z to -Y in the table above), so
    // looking up by 45 degrees is pitch -45, written as 315.
    const Case cases[] = {
        {"ahead", {0, 0, 0}, {0, 0, 10}, {0, 0, 1}, {0, 0, 0}},
        {"right", {0, 0, 0}, {10, 0, 0}, {1, 0, 0}, {0, 90, 0}},
        {"behind", {1, 0, 1}, {1, 0, -4}, {0, 0, -1}, {0, 180, 0}},
        {"up and ahead", {0, 0, 0}, {0, 10, 10}, {0, 0.70710678f, 0.70710678f}, {315, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Transform* t = Make("looker");
        t->SetPosition(c.from);
        t->LookAt(c.target);
        ExpectNear(t->Forward(), c.forward, "forward");
        ExpectSameRotation(t->Rotation(), Quaternion::Euler(c.euler), "rotation");
        // The forward direction alone leaves the roll about it free; this rules out an upside-down
        // result.
        EXPECT_GE(t->Up().y, 0.0f);
    }
    // The overload taking a transform aims at that transform's world position. It leaves the
    // looker facing -X, away from the identity's +Z, so that a reset to identity in the next step
    // would be noticed.
    Transform* target = Make("target");
    target->SetPosition({-3, 0, 0});
    Transform* t = Make("looker");
    t->LookAt(target);
    ExpectNear(t->Forward(), {-1, 0, 0}, "at a transform");
    t->LookAt(t->Position());  // nowhere to look: unchanged
    ExpectNear(t->Forward(), {-1, 0, 0}, "at itself");
}

// The three kinds differ in what they apply. With yaw 90, scale 2 and position (1,2,3), the local
// (1,0,0) becomes (1,2,1) as a point (scale, rotation, translation), (0,0,-1) as a direction
// (rotation alone) and (0,0,-2) as a vector (rotation and scale). Each inverse must lead back to
// (1,0,0).
TEST_F(TransformTest, PointsDirectionsAndVectors) {
    Transform* t = Make("t");
    t->SetPosition({1, 2, 3});
    t->SetEulerAngles({0, 90, 0});
    t->SetLocalScale({2, 2, 2});
    ExpectNear(t->TransformPoint({1, 0, 0}), {1, 2, 1}, "point");
    ExpectNear(t->TransformDirection({1, 0, 0}), {0, 0, -1}, "direction ignores scale");
    ExpectNear(t->TransformVector({1, 0, 0}), {0, 0, -2}, "vector keeps scale");
    ExpectNear(t->InverseTransformPoint({1, 2, 1}), {1, 0, 0}, "inverse point");
    ExpectNear(t->InverseTransformDirection({0, 0, -1}), {1, 0, 0}, "inverse direction");
    ExpectNear(t->InverseTransformVector({0, 0, -2}), {1, 0, 0}, "inverse vector");
    // Multiplies out the whole matrix pair, so errors in elements that the single points above
    // don't exercise show up too.
    const Matrix4x4 identity = t->LocalToWorldMatrix() * t->WorldToLocalMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(identity.Get(r, c), r == c ? 1.0f : 0.0f, kTol);
}

TEST_F(TransformTest, TranslateAndRotateInSelfOrWorldSpace) {
    Transform* parent = Make("p");
    parent->SetEulerAngles({0, 90, 0});
    Transform* t = Make("t", parent);
    t->Translate({0, 0, 1});  // own forward, which is world +X
    ExpectNear(t->Position(), {1, 0, 0}, "self");
    // Here the same offset ignores both the transform's and the parent's rotation: world Z grows
    // by 1, where the call before it moved along X.
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->Position(), {1, 0, 1}, "world");

    t->Rotate({90, 0, 0});  // pitch about its own right axis (world -Z)
    ExpectNear(t->Forward(), {0, -1, 0}, "self pitch");
    // Drops the pitch of the previous step. Only the parent's yaw is left, so forward is +X again,
    // which the world-axis check starts from.
    t->SetLocalRotation(Quaternion::Identity());
    t->Rotate({1, 0, 0}, 90, Space::World);  // pitch about world X: forward +X stays
    ExpectNear(t->Forward(), {1, 0, 0}, "world axis");
    ExpectNear(t->Up(), {0, 0, 1}, "world axis up");
}

// Follows one list of three through moves by index and to either end. A move takes the child out
// and puts it in at the index, shifting the others without reordering them.
TEST_F(TransformTest, SiblingOrder) {
    Transform* parent = Make("p");
    Transform* a = Make("a", parent);
    Transform* b = Make("b", parent);
    Transform* c = Make("c", parent);
    EXPECT_EQ(b->GetSiblingIndex(), 1);
    b->SetSiblingIndex(0);
    EXPECT_THAT(ChildNames(parent), ElementsAre("b", "a", "c"));
    b->SetAsLastSibling();
    EXPECT_THAT(ChildNames(parent), ElementsAre("a", "c", "b"));
    c->SetAsFirstSibling();
    EXPECT_THAT(ChildNames(parent), ElementsAre("c", "a", "b"));
    // An index past the end means last and a negative one means first, while GetChild below
    // doesn't clamp: index 3 of three children throws.
    a->SetSiblingIndex(99);  // clamped
    EXPECT_THAT(ChildNames(parent), ElementsAre("c", "b", "a"));
    a->SetSiblingIndex(-5);
    EXPECT_THAT(ChildNames(parent), ElementsAre("a", "c", "b"));
    EXPECT_EQ(parent->GetChild(2), b);
    EXPECT_THROW(parent->GetChild(3), std::out_of_range);

    // Re-parenting appends; leaving closes the gap.
    c->SetParent(nullptr);
    // While it was a root, c held no place among the children, so it comes back at the end and not
    // in its old middle slot.
    c->SetParent(parent);
    EXPECT_THAT(ChildNames(parent), ElementsAre("a", "b", "c"));

    // Roots have an order too.
    Transform* r2 = Make("r2");
    // c was a root for a moment above; parent and r2 having indices 0 and 1 shows that it left the
    // root order again when it was re-parented.
    EXPECT_EQ(parent->GetSiblingIndex(), 0);
    EXPECT_EQ(r2->GetSiblingIndex(), 1);
    r2->SetAsFirstSibling();
    EXPECT_EQ(r2->GetSiblingIndex(), 0);
    EXPECT_EQ(parent->GetSiblingIndex(), 1);
    // Immediate destruction closes the gap in the root order at once, without a frame being run in
    // between.
    Object::DestroyImmediate(r2->GetGameObject());
    EXPECT_EQ(parent->GetSiblingIndex(), 0);
}

// A path is matched name by name from the children of the transform it is called on. Two children
// share the name "a" to show that a duplicate doesn't end the search.
TEST_F(TransformTest, FindByPath) {
    Transform* root = Make("root");
    Transform* a1 = Make("a", root);
    Make("x", a1);
    Transform* a2 = Make("a", root);
    Transform* b = Make("b", a2);
    b->GetGameObject()->SetActive(false);  // inactive ones are found too
    EXPECT_EQ(root->Find("a"), a1);
    // The first "a" has just the child "x", so the search must return from that branch and try the
    // next sibling of the same name.
    EXPECT_EQ(root->Find("a/b"), b);  // the second "a" has it
    // A bare name is looked up among direct children, and b is a grandchild.
    EXPECT_EQ(root->Find("b"), nullptr);
    EXPECT_EQ(root->Find("a/b/c"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
}

// The reads between the changes matter as much as the changes: each one leaves a cached pose
// behind that the next change has to invalidate. Without them everything would be computed once at
// the end and a stale cache would go unnoticed.
TEST_F(TransformTest, ACachedWorldPoseFollowsEveryAncestorChange) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* c = Make("c", b);
    c->SetLocalPosition({0, 0, 1});
    ExpectNear(c->Position(), {0, 0, 1}, "initial");
    a->SetPosition({5, 0, 0});
    // Reading the middle one first brings its pose up to date. The leaf must still notice that its
    // own cached pose is old, although its parent no longer looks changed.
    ExpectNear(b->Position(), {5, 0, 0}, "middle read first");
    ExpectNear(c->Position(), {5, 0, 1}, "then the leaf");
    b->SetLocalEulerAngles({0, 90, 0});
    ExpectNear(c->Position(), {6, 0, 0}, "middle turned");
    a->SetLocalScale({3, 3, 3});
    // The offset from the root, (1,0,0) after the middle's turn, is tripled: 5 + 3 = 8.
    ExpectNear(c->Position(), {8, 0, 0}, "root scaled");
    // A new parent in between, read before and after.
    Transform* d = Make("d");
    d->SetPosition({0, 100, 0});
    // Makes the leaf's cache current under the old ancestors just before they are exchanged, so
    // the read after SetParent can't pass by being computed for the first time.
    ExpectNear(c->Position(), {8, 0, 0}, "unchanged");
    c->SetParent(d, false);
    ExpectNear(c->Position(), {0, 100, 1}, "under the new parent");
    d->SetPosition({0, 50, 0});
    ExpectNear(c->Position(), {0, 50, 1}, "new parent moved");
}

// The changed flag: every kind of change sets it, on the transform and below it; only a reader
// clears it, and reading or a change elsewhere leaves it alone.
TEST_F(TransformTest, TheChangedFlagIsSetByEveryChangeAndClearedOnlyByItsReader) {
    Transform* a = Make("a");
    Transform* b = Make("b", a);
    Transform* other = Make("other");
    EXPECT_TRUE(b->HasChanged()) << "a new transform";
    struct Case {
        const char* what;
        Transform* changed;
        // Lambdas without captures convert to this plain pointer, so all they need comes as
        // arguments: the transform to change, then the unrelated one, which just the "parent" row
        // uses.
        void (*change)(Transform*, Transform*);
    };
    const Case cases[] = {
        {"local position", b,
         [](Transform* t, Transform*) {
             t->SetLocalPosition({1, 2, 3});
         }},
        {"the same local position again", b,
         [](Transform* t, Transform*) {
             // Depends on the row before it, which left this very value in place: assigning an
             // equal position still counts as a change.
             t->SetLocalPosition({1, 2, 3});
         }},
        {"world position", b,
         [](Transform* t, Transform*) {
             t->SetPosition({0, 0, 0});
         }},
        {"rotation", b,
         [](Transform* t, Transform*) {
             t->SetLocalEulerAngles({0, 45, 0});
         }},
        {"world rotation", b, [](Transform* t, Transform*) { t->SetRotation(Quaternion::Identity()); }},
        {"scale", b,
         [](Transform* t, Transform*) {
             t->SetLocalScale({2, 2, 2});
         }},
        {"translate", b,
         [](Transform* t, Transform*) {
             t->Translate({1, 0, 0});
         }},
        {"parent", b, [](Transform* t, Transform* p) { t->SetParent(p, true); }},
        {"no parent", b, [](Transform* t, Transform*) { t->SetParent(nullptr, false); }},
        {"an ancestor moved", a,
         [](Transform* t, Transform*) {
             t->SetLocalPosition({9, 0, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the "parent" and "no parent" rows, which leave b elsewhere. It has to come before
        // the flags are cleared, because changing the parent sets the flag itself.
        b->SetParent(a, false);
        b->SetHasChanged(false);
        a->SetHasChanged(false);
        EXPECT_FALSE(b->HasChanged());
        (void)b->Position();
        // b hangs under a again at this point, so this transform is no ancestor of it and its
        // movement must not reach b's flag.
        other->SetLocalPosition({4, 4, 4});
        EXPECT_FALSE(b->HasChanged()) << "reads and other transforms leave it alone";
        other->SetHasChanged(false);
        c.change(c.changed, other);
        EXPECT_TRUE(b->HasChanged());
        EXPECT_TRUE(b->HasChanged()) << "reading does not clear it";
        // Flags spread downwards only: a is expected to be flagged just in the row that changes a
        // itself.
        EXPECT_EQ(a->HasChanged(), c.changed == a) << "a change below does not flag the parent";
    }
    b->SetHasChanged(false);
    b->SetHasChanged(true);
    EXPECT_TRUE(b->HasChanged()) << "set by its reader";
}

// The object's own active setting isn't touched; what changes is whether all its ancestors are
// active. Hence SetParent alone must send OnDisable on the way in and OnEnable on the way out,
// with no second Awake.
TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    Transform* off = Make("off");
    off->GetGameObject()->SetActive(false);
    Transform* t = Make("t");
    AddTracer(t->GetGameObject(), "t");
    // Discards the calls recorded while the tracer was added, so the final expectation sees those
    // caused by re-parenting alone.
    Take();
    t->SetParent(off);
    EXPECT_FALSE(t->GetGameObject()->ActiveInHierarchy());
    t->SetParent(nullptr);
    EXPECT_TRUE(t->GetGameObject()->ActiveInHierarchy());
    EXPECT_THAT(Take(), ElementsAre("t.OnDisable", "t.OnEnable"));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

// RotateAround turns both the position about the point and the facing; a child goes along.
TEST_F(TransformTest, RotateAroundTurnsPositionAndFacingAboutAWorldAxis) {
    struct Case {
        Vector3 start, point, axis;
        float angle;
        Vector3 position, forward;
    };
    // In the second row the offset from the point is (1,0,0); turned by -90 it is (0,0,1), which
    // puts the object at (2,0,3), and its forward turns from +Z to -X.
    const Case cases[] = {
        {{1, 0, 0}, {0, 0, 0}, {0, 1, 0}, 90, {0, 0, -1}, {1, 0, 0}},
        {{3, 0, 2}, {2, 0, 2}, {0, 1, 0}, -90, {2, 0, 3}, {-1, 0, 0}},
        {{0, 0, 5}, {0, 0, 0}, {0, 2, 0}, 180, {0, 0, -5}, {0, 0, -1}},  // the axis is normalised
        {{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, 90, {0, 0, 1}, {0, -1, 0}},
        {{4, 4, 4}, {1, 1, 1}, {0, 0, 0}, 90, {4, 4, 4}, {0, 0, 1}},  // no axis: unchanged
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        Transform* t = Make("orbiter");
        Transform* child = Make("child", t);
        child->SetLocalPosition({0, 0, 1});
        t->SetPosition(c.start);
        t->RotateAround(c.point, c.axis, c.angle);
        ExpectNear(t->Position(), c.position, "position");
        ExpectNear(t->Forward(), c.forward, "forward");
        // The child sits one unit ahead in an unscaled parent, so its world position is the
        // parent's position plus the parent's forward.
        ExpectNear(child->Position(), c.position + c.forward, "child");
    }
}

// The world pose a read finds after a change, whichever of the three reads comes first (the first
// one brings the pose up to date, the others read what it kept): bit for bit the products of the
// local poses, root first.
TEST_F(TransformTest, EachWorldReadFirstAfterAChangeAnswersTheFreshPose) {
    struct Change {
        const char* name;
        void (*apply)(Transform& root, Transform& mid, Transform& leaf);
    };
    // The changes add up: each acts on the poses left by those before it, and the leaf goes under
    // the root last, after the rows that need it below the middle.
    const Change changes[] = {
        {"root moved",
         [](Transform& r, Transform&, Transform&) {
             r.SetLocalPosition({3, -1, 2});
         }},
        {"root turned",
         [](Transform& r, Transform&, Transform&) {
             r.SetLocalEulerAngles({10, 70, -5});
         }},
        {"root scaled",
         [](Transform& r, Transform&, Transform&) {
             r.SetLocalScale({2, 0.5f, 3});
         }},
        {"middle moved",
         [](Transform&, Transform& m, Transform&) {
             m.SetLocalPosition({0, 4, -2});
         }},
        {"middle turned",
         [](Transform&, Transform& m, Transform&) {
             m.SetLocalEulerAngles({0, -30, 45});
         }},
        {"leaf moved in world",
         [](Transform&, Transform&, Transform& l) {
             l.SetPosition({1, 2, 3});
         }},
        {"leaf turned in world",
         [](Transform&, Transform&, Transform& l) {
             l.SetEulerAngles({5, 15, 25});
         }},
        {"leaf put under the root", [](Transform& r, Transform&, Transform& l) { l.SetParent(&r, false); }},
    };
    enum class Read { Position, Rotation, Matrix };
    // Each choice of first read gets a hierarchy of its own, so every run goes through the same
    // poses from the same start.
    for (Read first : {Read::Position, Read::Rotation, Read::Matrix}) {
        Transform* root = Make("root");
        Transform* mid = Make("mid", root);
        Transform* leaf = Make("leaf", mid);
        root->SetLocalPosition({1, 0, 0});
        mid->SetLocalEulerAngles({0, 90, 0});
        leaf->SetLocalPosition({0, 0, 2});
        leaf->SetLocalScale({1, 2, 1});
        (void)leaf->Position();  // clean before the changes
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.name) + ", read first: " +
                         (first == Read::Position   ? "position"
                          : first == Read::Rotation ? "rotation"
                                                    : "matrix"));
            change.apply(*root, *mid, *leaf);
            // The expected pose, from the local poses alone.
            Matrix4x4 world = Matrix4x4::Identity();
            Quaternion rotation = Quaternion::Identity();
            std::vector<const Transform*> chain;
            // Walks up from the leaf and inserts at the front, which yields root-first order.
            // After the last change the chain is just root and leaf.
            for (const Transform* t = leaf; t; t = t->Parent())
                chain.insert(chain.begin(), t);
            for (const Transform* t : chain) {
                // Uses the local pose as stored, even after a setter in world space. Such a setter
                // converts to local values with rounding, so the exact expectation is what those
                // values multiply out to, not the numbers passed in.
                const Matrix4x4 local =
                    Matrix4x4::TRS(t->LocalPosition(), t->LocalRotation(), t->LocalScale());
                world = t->Parent() ? world * local : local;
                rotation = t->Parent() ? rotation * t->LocalRotation() : t->LocalRotation();
            }
            Vector3 position{};
            Quaternion turned{};
            Matrix4x4 matrix{};
            // Of these three just the chosen read runs, on a pose not yet brought up to date; the
            // three after it fetch the remaining values from what it kept.
            if (first == Read::Position) position = leaf->Position();
            if (first == Read::Rotation) turned = leaf->Rotation();
            if (first == Read::Matrix) matrix = leaf->LocalToWorldMatrix();
            if (first != Read::Position) position = leaf->Position();
            if (first != Read::Rotation) turned = leaf->Rotation();
            if (first != Read::Matrix) matrix = leaf->LocalToWorldMatrix();
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(matrix.m[i], world.m[i]) << "matrix element " << i;
            // The translation is in elements 12 to 14 of the matrix. No tolerance is used:
            // Position() has to agree exactly with the matrix.
            EXPECT_EQ(position.x, world.m[12]);
            EXPECT_EQ(position.y, world.m[13]);
            EXPECT_EQ(position.z, world.m[14]);
            EXPECT_EQ(turned.x, rotation.x);
            EXPECT_EQ(turned.y, rotation.y);
            EXPECT_EQ(turned.z, rotation.z);
            EXPECT_EQ(turned.w, rotation.w);
        }
        Object::DestroyImmediate(root->GetGameObject());
    }
}

// The world pose's version: every change of the transform's pose or parent, or of an ancestor's,
// moves it at the next read; reads and changes elsewhere leave it, and while it stays the world
// matrix and rotation keep their bits.
TEST_F(TransformTest, TheWorldPoseVersionMovesWithEveryChangeAboveOrAtTheTransform) {
    struct Change {
        const char* name;
        bool moves;
        void (*apply)(Transform& root, Transform& mid, Transform& leaf, Transform& other);
    };
    // Order matters, as the rows share one hierarchy. Moving the other root leaves the leaf's
    // version alone at first but moves it once the leaf hangs there, and for the old middle it is
    // the reverse. The last row expects a new version although the world pose is kept, because the
    // parent changed.
    const Change changes[] = {
        {"nothing", false, [](Transform&, Transform&, Transform&, Transform&) {}},
        {"reads", false,
         [](Transform& r, Transform& m, Transform& l, Transform&) {
             (void)r.Position();
             (void)m.Rotation();
             (void)l.LossyScale();
             (void)l.WorldToLocalMatrix();
             (void)l.HasChanged();
         }},
        {"changed flag cleared", false,
         [](Transform&, Transform&, Transform& l, Transform&) { l.SetHasChanged(false); }},
        {"another root moved", false,
         [](Transform&, Transform&, Transform&, Transform& o) {
             o.SetPosition({7, 7, 7});
         }},
        {"root moved", true,
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetPosition({3, -1, 2});
         }},
        {"root turned", true,
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalEulerAngles({10, 70, -5});
         }},
        {"root scaled", true,
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalScale({2, 0.5f, 3});
         }},
        {"middle moved", true,
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalPosition({0, 4, -2});
         }},
        {"leaf moved", true,
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.SetLocalPosition({1, 2, 3});
         }},
        {"leaf turned", true,
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.SetRotation(Quaternion::Euler({5, 15, 25}));
         }},
        {"leaf scaled", true,
         [](Transform&, Transform&, Transform& l, Transform&) {
             l.SetLocalScale({1, 2, 1});
         }},
        {"leaf put under another root, local pose kept", true,
         [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o, false); }},
        {"the new root moved", true,
         [](Transform&, Transform&, Transform&, Transform& o) {
             o.SetPosition({-4, 0, 9});
         }},
        {"the old middle moved", false,
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalPosition({8, 8, 8});
         }},
        {"leaf put back, world pose kept", true,
         [](Transform&, Transform& m, Transform& l, Transform&) { l.SetParent(&m, true); }},
    };
    Transform* root = Make("root");
    Transform* mid = Make("mid", root);
    Transform* leaf = Make("leaf", mid);
    Transform* other = Make("other");
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        // The version is read before the matrix and rotation; if those reads moved it, the
        // "nothing" row would fail.
        const std::uint64_t before = leaf->WorldPoseVersion();
        const Matrix4x4 matrix = leaf->LocalToWorldMatrix();
        const Quaternion rotation = leaf->Rotation();
        change.apply(*root, *mid, *leaf, *other);
        const std::uint64_t after = leaf->WorldPoseVersion();
        // Only a difference is asked for, not a step of one or a direction, so users of the
        // version should compare it for equality.
        EXPECT_EQ(after != before, change.moves);
        EXPECT_EQ(leaf->WorldPoseVersion(), after) << "read again";
        if (after == before) {
            // This is the promise a user of the version relies on: as long as it is unchanged,
            // values derived from the matrix can be reused. The bits are compared because ==
            // treats 0 and -0 as equal.
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(std::bit_cast<std::uint32_t>(leaf->LocalToWorldMatrix().m[i]),
                          std::bit_cast<std::uint32_t>(matrix.m[i]))
                    << "matrix element " << i;
            EXPECT_EQ(std::bit_cast<std::uint32_t>(leaf->Rotation().w),
                      std::bit_cast<std::uint32_t>(rotation.w));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(leaf->Rotation().y),
                      std::bit_cast<std::uint32_t>(rotation.y));
        }
    }
}

}  // namespace
}  // namespace engine::testing
