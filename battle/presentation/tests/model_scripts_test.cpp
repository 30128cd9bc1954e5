// The models' look as the scripts reach it in a real Lua VM: each component's members read and
// written by name (one table of cases per class), and a call of each kind of operation.
#include <gtest/gtest.h>

#include <string>

#include "battle/presentation/animation_instancing.h"
#include "battle/presentation/dissolve_effect_controller.h"
#include "battle/presentation/ex_sprite_shader_paramer.h"
#include "battle/presentation/model_delay_scale_controller.h"
#include "battle/presentation/model_enter_anim_partical_info.h"
#include "battle/presentation/model_shape_controller.h"
#include "battle/presentation/tests/camera_fixture.h"
#include "battle/units/tests/field_probe.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"
#include "script/lua/lua_env.h"

namespace camera_test {
namespace {

// The script VM is one shared instance reached through ZluaMgr, so what a helper sets as a global
// is visible to later chunks. A test first adds its components under global names, then passes Lua
// source that uses those names. Checks happen on both sides: Lua returns one string, and C++ can
// look at the same component through the pointer kept from Add.
class ModelScriptsTest : public CameraFixture {
protected:
    ModelScriptsTest() {
        ZluaMgr::Instance().Init();
        ZluaMgr::Instance().LoadString(units_test::kManagers);
        lua::LuaEnv& env = *ZluaMgr::Instance().LuaEnv();
        env.DoString(units_test::kFieldProbe, "probe");
        model = engine::GameObject::Create("model");
        bone = engine::GameObject::Create("bone");
        // t2 and proto below come from the same game object, bone: one is its Transform, the other
        // the object itself. Members of either kind can so be written, and each value has its own
        // label.
        env.SetGlobal("t1", model->GetTransform());
        env.SetGlobal("t2", bone->GetTransform());
        // As the renderer the members hold: the engine classes carry no base links in the scripts.
        env.SetGlobal("r1", static_cast<engine::Renderer*>(model->AddComponent<engine::MeshRenderer>()));
        env.SetGlobal("proto", bone);
        // This has to follow the SetGlobal calls: the globals serve as table keys here, and Lua
        // raises an error on a nil key. The labels are the ones the expected texts use, such as
        // "[t1,t2]".
        env.DoString("names = { [t1] = 't1', [t2] = 't2', [r1] = 'r1', [proto] = 'proto' }", "names");
    }
    // Both arguments are pasted into the chunk as Lua source: object is the name of a global,
    // cases a table constructor. Only the first returned value is read, and "ok" is what the tests
    // expect.
    std::string Probe(const std::string& object, const std::string& cases) {
        return ZluaMgr::Instance()
            .LuaEnv()
            ->DoString("return probe(" + object + ", " + cases + ")", "cases")[0]
            .As<std::string>();
    }
    // The chunk must end with a return of a string, because the first result is read without a
    // check that there is one.
    std::string Run(const std::string& chunk) {
        return ZluaMgr::Instance().LuaEnv()->DoString(chunk, "model scripts")[0].As<std::string>();
    }
    // Each component goes on the one shared model, and the global is set from the typed pointer.
    // The caller can ignore the returned pointer or use it to read in C++ what a script wrote.
    template <class T>
    T* Add(const char* global) {
        T* c = model->AddComponent<T>();
        ZluaMgr::Instance().LuaEnv()->SetGlobal(global, c);
        return c;
    }

    engine::GameObject* model = nullptr;
    engine::GameObject* bone = nullptr;
};

TEST_F(ModelScriptsTest, EachComponentsMembersByName) {
    // The global names given here must match the object column of the table below.
    Add<DissolveEffectController>("dissolve");
    Add<ExSpriteShaderParamer>("sprite");
    Add<ModelShapeController>("shape");
    Add<ModelDelayScaleController>("delay");
    Add<ModelEnterAnimParticalInfo>("enter");
    Add<AnimationInstancing::AnimationInstancing>("instancing");
    struct Case {
        const char* object;
        const char* cases;
    };
    // Each inner row holds a member name, the value to write and the text expected when it is read
    // back. TargetTransform appears twice, first with t1 and then with NIL, so that clearing a
    // reference is covered as well as setting one.
    const Case cases[] = {
        {"dissolve",
         R"({ { "TargetTransform", t1, "t1" }, { "TargetTransform", NIL, "nil" }, { "tRenderer", r1, "r1" },
                          { "DelayShowEffect", 0.5, "0.5" }, { "DissolveDuration", 2, "2" },
                          { "DissolveStarValue", 0.75, "0.75" }, { "DissolveEndValue", 0.25, "0.25" },
                          { "EdgeLength", 0.125, "0.125" }, { "UseDissove", true, "true" },
                          { "DefaultThresholdValue", 0.3, "0.3" }, { "EaseType", 1, "1" } })"},
        {"sprite", R"({ { "mRender", r1, "r1" }, { "StartIndex", 4, "4" }, { "isStop", true, "true" } })"},
        {"shape", R"({ { "scaleChildTF", t2, "t2" }, { "weaponBoneNodeList", { t1, t2 }, "[t1,t2]" },
                       { "modelVertexZoom", NIL, "nil" } })"},
        {"delay", R"({ { "delayTime", 2.5, "2.5" } })"},
        {"enter", R"({ { "bindBones", { t2 }, "[t2]" }, { "bindLevBones", {}, "[]" },
                       { "bindParticleNames", { "p1", "p2" }, "[p1,p2]" }, { "UseRTparticleScale", true, "true" } })"},
        {"instancing",
         R"({ { "prototype", proto, "proto" }, { "soldierKind", 3, "3" }, { "registered", false, "false" } })"},
    };
    // EXPECT lets the loop go on after a failure, so one run reports on all six classes.
    for (const Case& c : cases)
        EXPECT_EQ(Probe(c.object, c.cases), "ok") << c.object;
}

TEST_F(ModelScriptsTest, TheOperationsByTheirNames) {
    auto* sprite = Add<ExSpriteShaderParamer>("sprite");
    auto* delay = Add<ModelDelayScaleController>("delay");
    // The format string fixes the order of the answers: frame count, exclusion, instancing flag,
    // id present. The count stays 32 because a count of -1 changes only the start index. The id is
    // just compared with nil, since its number is not part of the check.
    EXPECT_EQ(Run(R"(
        sprite:SetStartIndex(3, -1)
        sprite:SetStopState(true)
        delay:SetDelayTime(4)
        local excluded = CS.CombineSkinned.IsExcluded("no such model")
        CS.AnimationInstancing.AnimationInstancingMgr.Instance:SetUseInstancing(true)
        return string.format("%d %s %s %s", sprite:GetFrameCount(), tostring(excluded),
                             tostring(CS.AnimationInstancing.AnimationInstancingMgr.Instance:UseInstancing()),
                             tostring(CS.DissolveEffectController.Threshold_Id() ~= nil))
    )"),
              "32 false true true");
    // These pointers refer to the components the script called, so the values show that the Lua
    // calls changed the C++ objects themselves.
    EXPECT_EQ(sprite->StartIndex, 3);
    EXPECT_TRUE(sprite->isStop);
    EXPECT_FLOAT_EQ(delay->delayTime, 4.0f);
}

}  // namespace
}  // namespace camera_test
