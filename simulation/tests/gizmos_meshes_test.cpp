// The area mesh objects (their names, colours and one-second life, none while off) and the
// curve test components (the quadratic path when both controls agree, the sampled path).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/targeting/faster_find_target_mgr.h"
#include "battle/targeting/target_area_debug.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/renderer.h"
#include "platform/render/shader.h"
#include "simulation/gizmos_tools.h"

namespace {

// The tests in this file switch the drawing aids on through needShowGizmos, a static flag that
// outlives each test, so each test that turns it on also turns it off again at its end. With the
// flag off the draw calls return null and leave the scene empty. With it on they create root
// objects in the running player's scene, which later frames remove. The same objects are reached
// twice: here by direct calls, and in the last test through the target searches.
TEST(GizmosMeshObjects, NamedColouredAndGoneAfterASecond) {
    engine::Player::Settings s;
    // Quarter-second steps turn the frame counts below into game time: three frames stay inside
    // the one-second life, six go past it.
    s.fixedDeltaTime = 0.25;
    engine::Player player(s);
    GizmosTools::needShowGizmos = false;
    EXPECT_EQ(GizmosTools::DrawCircleMesh({0, 0, 0}, 2.0f), nullptr);
    EXPECT_EQ(GizmosTools::DrawWireSemicircleMesh({0, 0, 0}, {0, 0, 1}, 2.0f, 90.0f), nullptr);
    EXPECT_EQ(GizmosTools::ToDrawRectangleSolid({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2.0f, 1.0f), nullptr);
    EXPECT_TRUE(player.GetScene().RootObjects().empty());

    GizmosTools::needShowGizmos = true;
    struct Case {
        engine::GameObject* go;
        const char* name;
        engine::Color color;
        std::size_t vertices;
    };
    // The four draw calls run while this array is being filled, so the flag has to be on before
    // it. The circle's 31 vertices are a centre and 30 rim points.
    const Case cases[] = {
        {GizmosTools::DrawWireSemicircleMesh({1, 0, 1}, {1, 0, 0}, 2.0f, 90.0f), "Semicircle",
         engine::Color::Red(), 12},
        {GizmosTools::DrawCircleMesh({0, 0, 3}, 2.0f), "Circle", engine::Color::Green(), 31},
        {GizmosTools::ToDrawRectangleSolid({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2.0f, 1.0f), "Rectang",
         engine::Color::Blue(), 4},
        {GizmosTools::ToDrawRectangleContainsSolid({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 2.0f, 1.0f), "Rectang",
         engine::Color::Blue(), 4},
    };
    // The pointers in cases must not be followed once the objects are destroyed. A Ref reads as
    // null from then on, which is how the end of their life is seen below.
    std::vector<engine::Ref<engine::GameObject>> made;
    for (const Case& c : cases) {
        ASSERT_NE(c.go, nullptr) << c.name;
        EXPECT_EQ(c.go->Name(), c.name);
        const auto material = c.go->GetComponent<engine::MeshRenderer>()->SharedMaterial();
        EXPECT_EQ(material->GetColor(), c.color) << c.name;
        EXPECT_EQ(material->GetShader(), engine::Shader::Find("Unlit/Color"));
        EXPECT_EQ(c.go->GetComponent<engine::MeshFilter>()->SharedMesh()->Vertices().size(), c.vertices)
            << c.name;
        made.emplace_back(c.go);
    }
    // Index 1 is the circle, so this line depends on the order of the table. The object itself is
    // placed at the centre passed in.
    EXPECT_EQ(cases[1].go->GetTransform()->Position(), (engine::Vector3{0, 0, 3}));
    player.RunFrames(3);
    for (const auto& go : made)
        EXPECT_NE(go.Get(), nullptr);
    player.RunFrames(3);
    for (const auto& go : made)
        EXPECT_EQ(go.Get(), nullptr);
    GizmosTools::needShowGizmos = false;
}

TEST(BezierCurveComponents, QuadraticWhenBothControlsAgreeAndTheSampledPath) {
    engine::Player player;
    engine::GameObject* fire = engine::GameObject::Create("fire");
    engine::GameObject* aim = engine::GameObject::Create("target");
    aim->GetTransform()->SetPosition({0, 0, 10});
    engine::GameObject* go = engine::GameObject::Create("bullet");
    // The object stays inactive until both ends are set, so the component first becomes active
    // with its fire point and target in place.
    go->SetActive(false);
    auto* bullet = go->AddComponent<ThreeBezierCurveBulletTest>();
    bullet->firePoint = fire->GetTransform();
    bullet->target = aim->GetTransform();
    go->SetActive(true);
    player.RunFrame();  // starts
    EXPECT_TRUE(bullet->sameControlPoint);
    EXPECT_EQ(bullet->allPoints.size(), 6u);
    EXPECT_EQ(bullet->allPoints.back(), (engine::Vector3{0, 0, 10}));
    // The control point: halfway along, 3 up (the fire point looks at the target).
    EXPECT_NEAR(bullet->middlePoint1.z, 5.0f, 1e-4f);
    EXPECT_NEAR(bullet->middlePoint1.y, 3.0f, 1e-4f);
    // This tells the two formulas apart. With the control 3 up and both ends at height 0, the
    // quadratic gives a height of 1.5 at t = 0.5, while a cubic with the same point used twice
    // would give 2.25.
    for (float t : {0.2f, 0.5f, 0.8f}) {
        const engine::Vector3 quad =
            BezierCurves::Bezier(bullet->startPoint, bullet->middlePoint1, bullet->endPoint, t);
        const engine::Vector3 p = bullet->GetCurThreeBezierCurvePoint(
            bullet->startPoint, bullet->endPoint, bullet->middlePoint1, bullet->middlePoint2, t);
        EXPECT_NEAR(engine::Vector3::Distance(p, quad), 0.0f, 1e-5f) << t;
    }
    // The straight distance is 10, so a path bent through the raised control point must come out
    // longer.
    EXPECT_GT(bullet->allLength, 10.0f);
    player.RunFrames(5);
    EXPECT_GT(bullet->passTime, 0.0f);
    EXPECT_GT(go->GetTransform()->Position().z, 0.0f);

    auto* curve = engine::GameObject::Create("curve")->AddComponent<ThreeBezierCurveTest>();
    // All four transforms are set before the next frame runs the component. The controls coincide
    // with the ends, and the path still has its six points.
    curve->start = fire->GetTransform();
    curve->end = aim->GetTransform();
    curve->ctrl1 = fire->GetTransform();
    curve->ctrl2 = aim->GetTransform();
    player.RunFrame();
    EXPECT_EQ(curve->allPoints.size(), 6u);
}

TEST(GizmosMeshObjects, TargetSearchesDrawTheirAreasWhileOn) {
    engine::Player player;
    // The drawer is installed while the flag is still off, so the empty scene after the first
    // search is owed to the flag and not to an absent drawer.
    TargetAreaDebug::drawer = std::make_shared<GizmosAreaDrawer>();
    FasterFindTargetMgr::Units none;
    FasterFindTargetMgr::Units found;
    FasterFindTargetMgr::_CheckSphere({0, 0, 0}, 3.0f, none, found, nullptr);
    EXPECT_TRUE(player.GetScene().RootObjects().empty());  // off: nothing drawn
    GizmosTools::needShowGizmos = true;
    // Setting the flag in GizmosTools also shows in TargetAreaDebug, so the searches need no
    // switch of their own.
    EXPECT_TRUE(TargetAreaDebug::show);
    FasterFindTargetMgr::_CheckSphere({0, 0, 0}, 3.0f, none, found, nullptr);
    FasterFindTargetMgr::_CheckUmbrella({0, 0, 0}, 3.0f, 60.0f, none, found, {0, 0, 1}, nullptr);
    FasterFindTargetMgr::_CheckRect(none, found, nullptr, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4.0f, 1.0f);
    FasterFindTargetMgr::_CheckRectContains(none, found, nullptr, {0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 4.0f,
                                            1.0f);
    std::vector<std::string> names;
    for (engine::GameObject* go : player.GetScene().RootObjects())
        names.push_back(go->Name());
    // The names follow the order of the searches. Both rectangle searches leave the same name, so
    // the list shows that each drew something but not which was which.
    EXPECT_EQ(names, (std::vector<std::string>{"Circle", "Semicircle", "Rectang", "Rectang"}));
    GizmosTools::needShowGizmos = false;
    // The drawer is static too and would stay installed for later tests.
    TargetAreaDebug::drawer = nullptr;
}

}  // namespace
