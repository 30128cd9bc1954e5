// The model pool and its neighbours from Lua: a pop and push through CS.PoolManager, its fields,
// the spawn work queue, the template controls' entry points, the attachments and the enum tables.
#include <string>
#include <vector>

#include "assets/coroutine_manager.h"
#include "assets/pool_manager.h"
#include "assets/tests/pool_fixture.h"
#include "script/bindings/tests/binding_fixture.h"
#include "script/lua/lua_env.h"
#include "script/lua/lua_modules.h"

namespace {

// Drives the model pool, the spawn queue and the prefab controls from Lua on top of the asset pool
// fixture. That base is not the binding fixture, so the class owns its Lua state and has its own
// Eval and Run. Tests start work in Lua, run player frames so that loads can finish, then check
// the globals which the callbacks filled. Cases in one table run in order and share those globals,
// so their order matters.
class PoolBindingTest : public asset_test::PoolFixture {
public:
    PoolBindingTest() {
        lua::AddNativeModules(env);
        ScriptBindings::BindProto(env.Binder());
        ScriptBindings::BindConfig(env.Binder());
        ScriptBindings::BindAssets(env.Binder());
        ScriptBindings::BindPool(env.Binder());
    }
    // The text is placed inside a tostring call, so it must be a single expression; cases that
    // need statements wrap them in a function called on the spot. Results compare as text: a
    // missing value is "nil" and a float keeps its fraction, as in "300.0".
    std::string Eval(const std::string& expression) {
        return env.DoString("return tostring(" + expression + ")", "case").at(0).As<std::string>();
    }
    void Run(const std::vector<bindings_test::Case>& cases) {
        for (const auto& c : cases) {
            try {
                // A raising case runs as a chunk of its own, without the return wrapper, so it
                // must be a valid Lua statement such as a call or an assignment. Finishing without
                // an error is recorded as a failure, and the loop goes on to the next case.
                if (c.raises) {
                    env.DoString(c.expression, "case");
                    ADD_FAILURE() << c.expression << ": no error";
                } else {
                    EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
                }
            } catch (const lua::LuaException& e) {
                // The expected text of a raising case needs to be just a part of the message. An
                // error in an ordinary case is reported with its expression and does not stop the
                // remaining cases.
                if (!c.raises)
                    ADD_FAILURE() << c.expression << ": " << e.what();
                else
                    EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            }
        }
    }
    // As a member of the derived class, the state is destroyed before the members of the base
    // fixture.
    lua::LuaEnv env;
};

TEST_F(PoolBindingTest, APopAndAPushThroughTheScriptsReuseOneObject) {
    // These names are globals on purpose: each later case is a separate chunk and could not see
    // locals.
    env.DoString(R"(
      pool = CS.PoolManager.Instance
      first, second = nil, nil
      pool:Pop('X', function(go) first = go end)
    )",
                 "pop");
    // The first pop of X is answered after a frame; the later pops in the table get their object
    // within the same call.
    player.RunFrame();
    // The cases form one sequence: the push leaves 1 pooled object, the next pop takes that same
    // object, and the total count returns to 0. Among the rest, a key without a mapping comes back
    // unchanged as its path, and of two lines for the key a the later one wins, giving e. The
    // preload callback has not run when its case returns, hence 0.
    Run({
        {"first ~= nil", "true"},
        {"(function() pool:Push('X', first) return pool:PooledCount(CS.PoolManager.KeyHash('X')) end)()",
         "1"},
        {"(function() pool:Pop('X', '', function(go) second = go end, CS.ReLoadClassify.TemporaryCache,"
         " CS.eResCachePolicy.SceneCache) return second == first end)()",
         "true"},
        {"pool:PooledCount()", "0"},
        {"(function() pool:PushModelAndForbidUse('X', second, 5) return 'parked' end)()", "parked"},
        {"(function() local got = 'none'; pool:Pop('X', function(go) got = go end); return got == second "
         "end)()",
         "false"},  // barred from reuse: a new one is made
        {"pool:GetEntityPath('X')", "Assets/Art/Model/X.prefab"},
        {"pool:GetEntityPath('nope')", "nope"},
        {"CS.PoolManager.GetModelCacheKey('Hero', 'Red')", "HeroRed"},
        {"CS.PoolManager.ParseEntityPath('a=b\\nc=d\\na=e\\n').a", "e"},
        {"pool.gcTime", "300.0"},
        {"(function() pool.IsNeedMerger = true return pool.IsNeedMerger end)()", "true"},
        {"pool.mToggleSceneCollectMaxCount", "5"},
        {"CS.PoolManager.CheckInterval", "60.0"},
        {"CS.PoolManager.templeteScene_Map_ZSName", "Map_ZS"},
        {"pool.NeedReleaseResCacheKeys.Count", "0"},
        {"pool.temporaryRoot ~= nil and pool.preDieRoot ~= nil", "true"},
        {"pool:GetRoot(CS.ReLoadClassify.PreDieCache) == pool.preDieRoot", "true"},
        {"pool:GetMerger('X').ReLoadObj ~= nil", "true"},
        {"pool:GetMerger('nope')", "nil"},
        {"pool.mMap_ZS", "nil"},
        {"(function() pool.awardItemTemplete = first return pool.awardItemTemplete == first end)()", "true"},
        {"(function() local n = 0; pool:PreLoadEntityConfig(function() n = n + 1 end) return n end)()", "0"},
        {"CS.ReLoadClassify.SpecifyTemplateCache", "4"},
        {"CS.ReLoadClassify.Nope", "nil"},
        {"CS.eResCachePolicy.UIWindow", "4"},
        {"pool:Pop('X', 'not a function')", "Pop", true},
    });
    pool->IsNeedMerger = false;
    player.RunFrame();
    EXPECT_EQ(pool->GetEntityPath("X"), "Assets/Art/Model/X.prefab") << "the map was read again";
}

TEST_F(PoolBindingTest, SpawnWorkControlsAndAttachments) {
    // The queue is kept as a C++ pointer so that its count can be compared at the end with what
    // Lua did through Instance().
    auto* queue = engine::GameObject::Create("spawn")->AddComponent<CoroutineManager>();
    player.RunFrame();
    // Three items wait, fewer than the limit of 5 read by the next case, and one start takes them
    // all off the queue, giving "3,0". Their callbacks come later, so got is checked after the
    // frames below. An attachment row must be a projectile; its target is a plain Lua table whose
    // gameObject and position functions stand for an object.
    Run({
        {"(function() got = {}; local q = CS.CoroutineManager.Instance();"
         " for i = 1, 3 do q:EnqueueSpawnWork('X', '', function(go) got[#got + 1] = go end) end;"
         " local waiting = q.WaitingCount; q:StartCoroutineF(); return waiting .. ',' .. q.WaitingCount "
         "end)()",
         "3,0"},
        {"CS.CoroutineManager.Instance().MaxCoroutineCount", "5"},
        {"#CS.PrefabPoolController.CreateCls() >= 1", "true"},
        {"(function() CS.PrefabPoolController.Release('Assets/none.prefab', 1);"
         " return CS.PrefabPoolController.Instance():ControlCount('Assets/none.prefab') end)()",
         "0"},
        {"(function() CS.PrefabPoolController.ReleaseType('CityLocateArrowControl', 3);"
         " CS.PrefabPoolController.ReleaseTypeAll('BasePrefabControl') return 'released' end)()",
         "released"},
        {"CS.PrefabPoolController.CreateType(1, 'Nowhere', nil, nil, nil)",
         "PrefabPoolController not register Type Nowhere to CreateCls", true},
        {"CS.PreLoadIcon.Instance", "nil"},
        {"CS.PoolManager.Instance:AddAttachment(CS.TableData.Create('hero'), CS.engine.Vector3(), {})",
         "takes a projectile row, not a hero row", true},
        {"(function() CS.PoolManager.Instance:AddAttachment(CS.TableData.Create('projectile'),"
         " CS.engine.Vector3(1, 2, 3), {gameObject = function() return nil end,"
         " position = function() return CS.engine.Vector3() end}) return 'ok' end)()",
         "ok"},
    });
    for (int i = 0; i < 3; ++i)
        player.RunFrame();  // the template loads, the pops call back
    Run({{"#got", "3"}, {"got[1] ~= got[2]", "true"}});
    EXPECT_EQ(queue->WaitingCount(), 0u);
}

}  // namespace
