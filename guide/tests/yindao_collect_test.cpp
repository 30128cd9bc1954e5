// The guide queues of windows: the ids a collector gives and the script call it makes.
#include <gtest/gtest.h>

#include <string>

#include "guide/yindao_collect.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "script/lua/lua_env.h"
#include "script/zlua_mgr.h"

namespace {

TEST(YindaoCollectIds, FilteredIdsLeaveWithTheirSeparators) {
    struct Case {
        const char* ids;
        const char* filter;
        const char* expected;
    };
    // The filter's order does not matter, and neither list being empty is an error. The last case
    // guards against matching by substring: 101 must not remove 1011 or a part of it.
    const Case cases[] = {
        {"101,102,103", "101", "102,103"},
        {"101,102,103", "102", "101,103"},
        {"101,102,103", "103,101,102", ""},
        {"101,102", "", "101,102"},
        {"", "101", ""},
        {"1011,101", "101", "1011"},
    };
    for (const Case& c : cases) {
        YindaoCollect collect;
        collect.yindaoIds = c.ids;
        collect.filterIds = c.filter;
        EXPECT_EQ(collect.getCollectIds(), c.expected) << c.ids << " without " << c.filter;
    }
}

// Joins the id lists the fake queue has received with ";", so a second call would show as
// "102,103;...".
std::string YindaoShown() {
    return ZluaMgr::Instance()
        .LuaEnv()
        ->DoString("return table.concat(shown, ';')", "shown")[0]
        .As<std::string>();
}

TEST(YindaoCollectQueue, EnablingWithSelfCheckQueuesTheIdsAndNothingWhenAllAreFiltered) {
    engine::Player player;
    ZluaMgr::Instance().Init();
    ZluaMgr::Instance().LoadString(R"(
        shown = {}
        YindaoMgr = { ShowQueueYindao = function(ids) shown[#shown + 1] = ids end })");
    engine::GameObject* go = engine::GameObject::Create("Window");
    // Inactive while the component is added and filled in; otherwise OnEnable would run before the
    // ids and SelfCheck are set.
    go->SetActive(false);
    auto* collect = go->AddComponent<YindaoCollect>();
    collect->yindaoIds = "101,102,103";
    collect->filterIds = "101";
    collect->SelfCheck = true;
    go->SetActive(true);
    EXPECT_EQ(YindaoShown(), "102,103");

    collect->filterIds = "101,102,103";
    // Called directly, without enabling again, so that only the empty list can be the reason for
    // the missing call.
    collect->initLogic();
    EXPECT_EQ(YindaoShown(), "102,103") << "no call for an empty list";

    // The ids are unfiltered again, so only SelfCheck being false stops the queueing when the
    // window is enabled again.
    collect->SelfCheck = false;
    collect->filterIds = "";
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(YindaoShown(), "102,103");

    // Replaces the table by one without ShowQueueYindao.
    ZluaMgr::Instance().LoadString("YindaoMgr = {}");
    collect->initLogic();  // a missing function is skipped silently
    EXPECT_EQ(YindaoShown(), "102,103");
}

}  // namespace
