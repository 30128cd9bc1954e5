/*
 * Plays material events into a replayed object and checks what they change. Events enter through
 * ReplayObject::Excute, except in the name test, which calls the static NamesOf directly. Results
 * are read back from the shared material of the model's renderer, from the captured log lines, and
 * from a Lua stub that takes the skin manager's place and lists its calls. That list grows during
 * a test, so a later expectation repeats the earlier entries.
 */
#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "replay/replay_material_handlers.h"
#include "replay/tests/player_fixture.h"

namespace replay_test {
namespace {

struct ReplayMaterialHandlersTest : PlayerTest {
    void SetUp() override {
        PlayerTest::SetUp();
        Rw::Tool::Debug::SetTag(0, true);
        // In the stub, select('#', ...) counts nil arguments too, so a call with a nil body still
        // reports eight. The fifth argument is the body, and just its presence is kept. An entry
        // reads count, second argument, body present, such as 8:FooModel:true.
        ZluaMgr::Instance().LuaEnv()->DoString(R"(
EnemySkinMgr = { calls = {} }
function EnemySkinMgr.SetMaterial(...)
  local n, body = select('#', ...), select(5, ...)
  EnemySkinMgr.calls[#EnemySkinMgr.calls + 1] = n .. ":" .. tostring(select(2, ...)) .. ":" .. tostring(body ~= nil)
end
function SkinCalls() return table.concat(EnemySkinMgr.calls, "|") end
)",
                                               "skin manager");
    }
    // Joins the entries with a bar in call order; before the first call the result is an empty
    // string.
    std::string SkinCalls() {
        return ZluaMgr::Instance().LuaEnv()->DoString("return SkinCalls()", "calls")[0].As<std::string>();
    }
    // A unit: the replayed object, its model node (first child) with a renderer, and the parts.
    static ReplayObject* Unit(const std::vector<std::string>& parts = {}) {
        ReplayObject* o = ReplayObject::Alloc(engine::GameObject::Create("unit"));
        ReplayManager::SetIndex(*o, 30001, "NewGameObject");
        engine::GameObject* model = engine::GameObject::Create("model");
        model->GetTransform()->SetParent(o->transform());
        model->AddComponent<engine::SkinnedMeshRenderer>()->SetSharedMaterial(Material("look"));
        // The parts hang under the model node, not under the root, and bear the full names that
        // NamesOf composes, so the list decides which body a change can find.
        for (const std::string& name : parts) {
            engine::GameObject* part = engine::GameObject::Create(name);
            part->GetTransform()->SetParent(model->GetTransform());
            part->AddComponent<engine::SkinnedMeshRenderer>();
        }
        return o;
    }
    static std::shared_ptr<engine::Material> Material(const std::string& texture) {
        auto m = std::make_shared<engine::Material>(nullptr);
        m->SetMainTexture(std::make_shared<engine::Texture2D>(4, 4, texture));
        return m;
    }
    // Relies on Unit having attached the model node as the root's first child.
    static engine::SkinnedMeshRenderer* ModelRenderer(ReplayObject& o) {
        return o.transform()->GetChild(0)->GetGameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    }
    // The last two values, 11 and 7, fill up the event; no expectation here depends on them.
    static void Change(ReplayObject& o, std::int32_t mode, const std::string& model, std::int32_t degree) {
        o.Excute(*ReplayObjectEvent::Create(30001, ObjectKind::OnChangeTexture,
                                            {Value::From(mode), Value::From(model), Value::From(degree),
                                             Value::From(std::int32_t{11}), Value::From(std::int32_t{7})}));
    }
};

TEST_F(ReplayMaterialHandlersTest, PartNamesFollowTheModeAndTheDegree) {
    struct Case {
        std::int32_t mode, degree;
        ReplayMaterialHandlers::PartNames names;
    };
    // Mode 1 ignores the degree. Mode 2 puts a literal 0 before it, without padding to a width: 3
    // gives _03 and 12 gives _012, not _12. The other two modes listed leave all four names empty.
    const std::vector<Case> cases = {
        {1, 5, {"M", "M_w", "M_w2", "M_h"}},
        {2, 3, {"M_03_low", "M_03_w_low", "M_03_w2_low", "M_03_h_low"}},
        {2, 12, {"M_012_low", "M_012_w_low", "M_012_w2_low", "M_012_h_low"}},
        {3, 3, {}},
        {0, 3, {}},
    };
    for (const Case& c : cases) {
        const auto n = ReplayMaterialHandlers::NamesOf(c.mode, "M", c.degree);
        EXPECT_EQ(n.body, c.names.body) << c.mode << " " << c.degree;
        EXPECT_EQ(n.weapon, c.names.weapon);
        EXPECT_EQ(n.weapon2, c.names.weapon2);
        EXPECT_EQ(n.head, c.names.head);
    }
}

TEST_F(ReplayMaterialHandlersTest, AnUnlistedModelGoesToTheScriptsWithEightArgumentsEvenWithoutABody) {
    ReplayObject* o = Unit({"FooModel_03_low"});
    Change(*o, 3, "FooModel", 3);
    EXPECT_EQ(SkinCalls(), "") << "mode 3 changes nothing";
    EXPECT_EQ(lines->Count("model bodyName null"), 0u);
    Change(*o, 2, "FooModel", 3);
    EXPECT_EQ(SkinCalls(), "8:FooModel:true") << "mode 2 finds the degree's low body";
    // Mode 1 looks for plain FooModel, while the unit's one part is FooModel_03_low. The missing
    // body is logged, yet the script is still called, with nil in its place.
    Change(*o, 1, "FooModel", 3);
    EXPECT_EQ(SkinCalls(), "8:FooModel:true|8:FooModel:false");
    EXPECT_EQ(lines->Count("model bodyName null"), 1u);
    Change(*o, 1, "NvWaModel", 3);  // a listed model stays with the enemy manager
    EXPECT_EQ(SkinCalls(), "8:FooModel:true|8:FooModel:false");
}

TEST_F(ReplayMaterialHandlersTest, TheFirstCachedLookComesBackAfterAFreeze) {
    ReplayObject* o = Unit();
    engine::SkinnedMeshRenderer* r = ModelRenderer(*o);
    // Holding the pointer keeps the first texture alive, so the later comparisons by address can't
    // match a new texture at a reused address.
    const std::shared_ptr<engine::Texture2D> first = r->SharedMaterial()->MainTexture();
    const auto cache = ReplayObjectEventSingle::Create(30001, ObjectKind::CacheMainMaterial);
    o->Excute(*cache);
    // Changes the look between the two cache events; if the second replaced the first, the reset
    // at the end would bring back this texture.
    r->SharedMaterial()->SetMainTexture(std::make_shared<engine::Texture2D>(4, 4, "later"));
    o->Excute(*cache);
    o->Excute(*ReplayObjectEvent::Create(30001, ObjectKind::Frozen,
                                         {Value::From(0), Value::From(0), Value::From(false)}));
    EXPECT_NE(r->SharedMaterial()->MainTexture(), first);
    o->Excute(*ReplayObjectEvent::Create(30001, ObjectKind::FrozenOver,
                                         {Value::From(0), Value::From(0), Value::From(false)}));
    EXPECT_NE(r->SharedMaterial()->MainTexture(), first) << "the end of a freeze restores nothing";
    EXPECT_TRUE(r->Enabled()) << "not merged: nothing changes";
    o->Excute(*ReplayObjectEvent::Create(30001, ObjectKind::ResetMainMaterial, {Value::From(true)}));
    EXPECT_EQ(r->SharedMaterial()->MainTexture(), first);
}

}  // namespace
}  // namespace replay_test
