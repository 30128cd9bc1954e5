/*
 * Checks how the pool manager fixes projectile effects to shields and to the ground, and how the
 * text describing them is read. Items of that text are split by | and their fields by &: type,
 * destroy time, effect name, minimum and maximum count. AddAttachment takes effects from the pool
 * and hangs them on the shield's anchor or sets them on the navigation mesh, and mAttachmentMaping
 * tracks them until they go back or the pool is cleared. Placement depends on frame rate and
 * random offsets, so the fixture fixes the rate and seeds the generator.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "assets/pool_manager.h"
#include "assets/projectile_attachment.h"
#include "assets/tests/pool_fixture.h"
#include "config/generated/records/projectile.h"
#include "platform/base/random.h"
#include "platform/core/transform.h"
#include "platform/physics/nav_mesh.h"
#include "util/fps_mgr.h"

namespace {

using asset_test::PoolFixture;

struct Fighter final : IAttachmentFighter {
    engine::GameObject* gameObject() const override { return body.Get(); }
    // A fighter without a body stands at the plain field, so ground tests can move the target
    // without making an object.
    engine::Vector3 position() const override { return body ? body->GetTransform()->Position() : at; }
    engine::Ref<engine::GameObject> body;
    engine::Vector3 at{};
};

class PoolManagerAttachment : public PoolFixture {
protected:
    PoolManagerAttachment() {
        engine::Random::InitState(7);
        SetRate(60.0f);
        engine::GameObject* unit = engine::GameObject::Create("unit");
        engine::GameObject* shield = engine::GameObject::Create("shield");
        shield->GetTransform()->SetParent(unit->GetTransform());
        anchor = shield->AddComponent<ProjectileAttachmentAnchor>();
        fighter.body = unit;
    }
    // Mesh data is global to the engine, and a floor left behind would be there for the next test.
    ~PoolManagerAttachment() override { engine::NavMesh::RemoveAllNavMeshData(); }

    void SetRate(float fps) {
        FPSMgr* monitor = FPSMgr::instance();
        // Start comes first so that it cannot overwrite the values set below.
        monitor->Start();
        monitor->mLowerHalfFPS = 30;
        monitor->fps = fps;
        monitor->m_UpdateShowDeltaTime = 1e9f;  // no measurement replaces it
    }
    void Floor(float half) {
        // A square at height 0 around the origin, made of two triangles that share the diagonal
        // from corner 0 to corner 2. Floor(20) reaches from -20 to 20 on x and z.
        const std::vector<engine::Vector3> v{
            {-half, 0, -half}, {-half, 0, half}, {half, 0, half}, {half, 0, -half}};
        const std::vector<int> t{0, 1, 2, 0, 2, 3};
        engine::NavMesh::AddNavMeshData(engine::NavMeshData::Build(v, t));
    }
    projectile Row(const char* text) {
        projectile row;
        row.attachmentTargets = text;
        return row;
    }
    int Children() const { return anchor->GetTransform()->ChildCount(); }
    // Pooled effects are counted under the hash of the full prefab path, although a row names only
    // "Arrow".
    std::int32_t ArrowKey() const { return PoolManager::KeyHash("Assets/Art/Effect/Prefab/Arrow.prefab"); }

    ProjectileAttachmentAnchor* anchor = nullptr;
    Fighter fighter;
};

TEST_F(PoolManagerAttachment, ALowRatePlacesNothingAndMovesNoCounter) {
    SetRate(10.0f);
    Floor(20.0f);
    // The row has a shield item and a ground item, and both have somewhere to go, so only the rate
    // of 10, below the limit of 30, can hold them back. The time of -1 and the count of 0 checked
    // below show that the ground window was never opened.
    pool->AddAttachment(Row("1&3&Arrow&3|2&3&Arrow"), {0, 0, -5}, &fighter);
    player.RunFrame();
    EXPECT_EQ(Children(), 0);
    EXPECT_EQ(pool->mLastGroundTime, -1.0f);
    EXPECT_EQ(pool->mLastGroundCount, 0);
    EXPECT_TRUE(pool->mAttachmentMaping.empty());
}

TEST_F(PoolManagerAttachment, AShieldTakesMinCountThenOneThenNone) {
    // Type 1 is a shield item: destroy time 3, effect Arrow, minimum count 3 and no maximum given.
    const projectile row = Row("1&3&Arrow&3");
    pool->AddAttachment(row, {0, 0, -5}, &fighter);
    player.RunFrame();
    EXPECT_EQ(Children(), 3) << "an empty anchor gets minCount arrows";
    EXPECT_EQ(pool->mAttachmentMaping.size(), 3u);
    for (int i = 0; i < Children(); ++i) {
        const engine::Transform* arrow = anchor->GetTransform()->GetChild(i);
        EXPECT_TRUE(arrow->GetGameObject()->ActiveSelf());
        EXPECT_FLOAT_EQ(arrow->LocalPosition().z, -0.2f);
        EXPECT_GE(arrow->LocalPosition().x, 0.1f);
        EXPECT_LE(arrow->LocalPosition().x, 0.2f);
    }
    for (int i = 0; i < 4; ++i)
        player.RunFrame();
    EXPECT_EQ(Children(), 0);
    EXPECT_EQ(pool->PooledCount(ArrowKey()), 3u) << "each went back after destroyTime";

    // Two children: one more; three: none.
    for (int i = 0; i < 2; ++i)
        engine::GameObject::Create("old")->GetTransform()->SetParent(anchor->GetTransform());
    // Children made by hand count like arrows. The anchor has two, so one arrow is added instead
    // of the minimum of three; the next call finds three and adds none.
    pool->AddAttachment(row, {0, 0, -5}, &fighter);
    player.RunFrame();
    EXPECT_EQ(Children(), 3);
    pool->AddAttachment(row, {0, 0, -5}, &fighter);
    player.RunFrame();
    EXPECT_EQ(Children(), 3);
}

TEST_F(PoolManagerAttachment, GroundArrowsLandOnTheMeshAtMostTenAWindow) {
    Floor(40.0f);
    // The template is loaded once, so the volley below is placed within one frame.
    pool->Push("Assets/Art/Effect/Prefab/Arrow.prefab", PopNow("Assets/Art/Effect/Prefab/Arrow.prefab"));
    const projectile row = Row("2&30&Arrow");
    Fighter spot;
    int placed = 0;
    for (int i = 0; i < 11; ++i) {
        // x runs from -15 to 15 in steps of 3, so no arrow comes within one unit of the one before
        // and only the window's limit can refuse it.
        spot.at = {static_cast<float>(i * 3 - 15), 0.0f, 5.0f};
        const std::size_t before = pool->mAttachmentMaping.size();
        pool->AddAttachment(row, {spot.at.x, 1.0f, -5.0f}, &spot);
        // An unchanged size means that this call placed nothing, so there is no new hit point to
        // check.
        if (pool->mAttachmentMaping.size() == before) continue;
        ++placed;
        const engine::Vector3 hit = pool->mLastGroundInsertionPoint;
        EXPECT_LE(engine::Vector3::Distance(hit, {spot.at.x, 1.0f, spot.at.z}), 8.0f);
        EXPECT_NEAR(hit.y, 0.0f, 0.3f) << "on the floor";
    }
    EXPECT_EQ(placed, 10);
    // The call that opens a new window resets the count and places nothing itself, so 11 calls
    // give 10 arrows. The call after it is the first to count, which gives 1.
    EXPECT_EQ(pool->mLastGroundCount, 0) << "the 11th opened a new window";
    pool->AddAttachment(row, {30.0f, 1.0f, -5.0f}, &spot);
    EXPECT_EQ(pool->mLastGroundCount, 1);
}

TEST_F(PoolManagerAttachment, AGroundArrowWithinOneUnitOfTheLastIsDropped) {
    Floor(20.0f);
    const projectile row = Row("2&30&Arrow");
    Fighter spot;
    spot.at = {2.0f, 0.0f, 2.0f};
    pool->AddAttachment(row, {2.0f, 0.0f, -5.0f}, &spot);
    player.RunFrame();
    ASSERT_EQ(pool->mAttachmentMaping.size(), 1u);
    EXPECT_NEAR(pool->mLastGroundInsertionPoint.x, 2.0f, 0.35f);
    // The two targets are about 0.58 apart (0.5 on x, 0.3 on z), so the second arrow falls within
    // one unit of the first.
    spot.at = {2.5f, 0.0f, 2.3f};
    pool->AddAttachment(row, {2.5f, 0.0f, -5.0f}, &spot);
    player.RunFrame();
    EXPECT_EQ(pool->mAttachmentMaping.size(), 1u);
    // The count goes up before the distance is checked, so a dropped arrow still uses one of the
    // window's ten places.
    EXPECT_EQ(pool->mLastGroundCount, 2) << "the count was raised all the same";

    // Off the mesh: no hit within 8 units.
    spot.at = {100.0f, 0.0f, 100.0f};
    pool->AddAttachment(row, {100.0f, 0.0f, 90.0f}, &spot);
    player.RunFrame();
    EXPECT_EQ(pool->mAttachmentMaping.size(), 1u);
}

TEST_F(PoolManagerAttachment, ClearPoolDestroysAttachmentsAndLateGiveBacksDoNothing) {
    pool->AddAttachment(Row("1&3&Arrow&2"), {0, 0, -5}, &fighter);
    player.RunFrame();
    ASSERT_EQ(Children(), 2);
    pool->ClearPool();
    // Five frames run past the time at which the two arrows would have gone back. The pooled count
    // must stay 0, so a late return may not put a destroyed arrow into the pool.
    for (int i = 0; i < 5; ++i)
        player.RunFrame();
    EXPECT_EQ(Children(), 0);
    EXPECT_TRUE(pool->mAttachmentMaping.empty());
    EXPECT_EQ(pool->PooledCount(ArrowKey()), 0u);
}

TEST(ProjectileAttachmentResolver, CachesByTextAndFillsMissingFields) {
    // The second item consists of its type alone, so its missing minimum count reads as 0. The
    // list is held by reference because the check further down compares addresses: the same text
    // has to give the same list object, not an equal copy.
    const auto& list = ProjectileAttachment::Resolver("2&5&fx&1&4|1");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].type, enProjectileAttachment::Ground);
    EXPECT_FLOAT_EQ(list[0].destroyTime, 5.0f);
    EXPECT_EQ(list[0].effectName, "fx");
    EXPECT_EQ(list[0].maxCount, 4);
    EXPECT_EQ(list[1].type, enProjectileAttachment::Shield);
    EXPECT_EQ(list[1].minCount, 0);
    EXPECT_EQ(&ProjectileAttachment::Resolver("2&5&fx&1&4|1"), &list);
    EXPECT_TRUE(ProjectileAttachment::Resolver("").empty());
}

// A shield item with every field and a ground item with three, as a row writes them.
TEST(ProjectileAttachmentResolver, ShieldAndGroundItemsOfARow) {
    const auto& list = ProjectileAttachment::Resolver("1&3&A&2&4|2&5&B");
    ASSERT_EQ(list.size(), 2u);
    struct Want {
        enProjectileAttachment type;
        float destroyTime;
        const char* name;
        std::int32_t minCount, maxCount;
    };
    // The ground item stops after its name, so both of its counts are expected to be 0.
    const Want want[] = {{enProjectileAttachment::Shield, 3.0f, "A", 2, 4},
                         {enProjectileAttachment::Ground, 5.0f, "B", 0, 0}};
    for (std::size_t i = 0; i < 2; ++i) {
        // Adds the item's index to a failure message, since the checks in the loop are the same
        // for both items.
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i].type, want[i].type);
        // Exact comparison is fine here, as 3 and 5 have exact float values.
        EXPECT_EQ(list[i].destroyTime, want[i].destroyTime);
        EXPECT_EQ(list[i].effectName, want[i].name);
        EXPECT_EQ(list[i].minCount, want[i].minCount);
        EXPECT_EQ(list[i].maxCount, want[i].maxCount);
    }
    EXPECT_EQ(&ProjectileAttachment::Resolver("1&3&A&2&4|2&5&B"), &list) << "the same array again";
    EXPECT_EQ(&ProjectileAttachment::Resolver(""), &ProjectileAttachment::Resolver(""))
        << "one shared empty array";
}

}  // namespace
