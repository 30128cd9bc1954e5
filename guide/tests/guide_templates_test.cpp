// The guide's components made from templates, as window templates and the guide canvas hold them:
// the guide window's panel and mask with their fields, reporting its tap to the scripts; a window's
// two guide queues queued in one call; a tag registering under its name with the element it names;
// the presenter wired to its mask.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "guide/framework/default_guide_mgr.h"
#include "guide/framework/guide_manager.h"
#include "guide/framework/guide_mask.h"
#include "guide/framework/guide_tag.h"
#include "guide/guide_mask_panel.h"
#include "guide/guide_startup.h"
#include "guide/lua_guide_perform.h"
#include "guide/yindao_collect.h"
#include "guide/yindao_mask_component.h"
#include "platform/input/input.h"
#include "platform/resource/resources.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/test_paths.h"
#include "platform/types/component_types.h"
#include "platform/ui/button.h"
#include "script/lua/lua_ref.h"
#include "script/zlua_mgr.h"
#include "ui/framework/windows/tests/window_fixture.h"

namespace {

using nlohmann::json;

class GuideTemplatesTest : public window_test::WindowFixture {
protected:
    GuideTemplatesTest() {
        // Templates name their components by type, so the guide's types have to be registered
        // before a test loads one.
        Game::Guide::GuideStartup::RegisterTemplateTypes();
        ZluaMgr::Instance().Init();
    }
    ~GuideTemplatesTest() override {
        // Queued touches and the guide manager are shared by the whole process, so they are reset
        // here to keep one test's state out of the next.
        engine::Input::Reset();
        VexaLib::Guide::GuideManager::ResetForTests();
    }
    // A window template of the exact id with these children below its root.
    void WindowWith(const std::string& id, json children, json fields = json::object()) {
        // fields is a copy, so changing it leaves the caller's object alone. The type is fixed,
        // while IsFullWindow becomes false only when the caller gave no value; the queue test
        // passes true and keeps it.
        fields["type"] = "RecordingWindow";
        if (!fields.contains("IsFullWindow")) fields["IsFullWindow"] = false;
        json t = {{"name", id},
                  {"components", json::array({{{"type", "RectTransform"}}, fields})},
                  {"children", std::move(children)}};
        dir.Write(WindowManager::WindowTemplatePath(id), t.dump());
    }
    WindowBase* OpenSub(const std::string& id, WindowBase* parent) {
        WindowBase* result = nullptr;
        // answered is kept apart from result because the callback may deliver null; the wait then
        // ends at that answer instead of running all five frames.
        bool answered = false;
        WindowManager::OpenSubWindowAsync(id, parent, [&](WindowBase* w) {
            answered = true;
            result = w;
        });
        for (int i = 0; i < 5 && !answered; ++i)
            player.RunFrame();
        return result;
    }
};

TEST_F(GuideTemplatesTest, TheGuideWindowsPanelAndMaskComeFromItsTemplateAndItsTapReachesTheScripts) {
    std::vector<std::string> messages;
    Rw::Patch::SlotBase* fire = Rw::Patch::Registry::Instance().Find("ZluaMgr", "FirLuaMsg");
    ASSERT_NE(fire, nullptr);
    // The handler stands in for the message call to the scripts and notes the id with the number
    // of arguments, so a reported tap reads "OnGuideMaskClick 2", for the panel and the pointer.
    fire->Set<void(ZluaMgr*, std::string_view, std::span<const lua::LuaRef>)>(
        [&messages](ZluaMgr*, std::string_view id, std::span<const lua::LuaRef> args) {
            messages.push_back(std::string(id) + " " + std::to_string(args.size()));
        });
    Template("Home");
    // guideImg1 holds a child's name and has to come out as a reference to that child's Image.
    // canPassClick starts true because the panel reports a tap only while clicks may pass. The id
    // carries no suffix, since the panel reports only while the last sub-window is called exactly
    // GuideWindow.
    WindowWith(
        "GuideWindow",
        json::array(
            {{{"name", "Panel"},
              {"components",
               json::array(
                   {{{"type", "RectTransform"}},
                    {{"type", "GuideMaskPanel"}, {"guideImg1", "Img"}, {"gap", 3}, {"canPassClick", true}}})},
              {"children", json::array({{{"name", "Img"},
                                         {"components", json::array({{{"type", "RectTransform"}},
                                                                     {{"type", "Image"}}})}}})}},
             {{"name", "Mask"},
              {"components",
               json::array({{{"type", "RectTransform"}},
                            {{"type", "YindaoMaskComponent"}, {"maskType", 2}, {"segements", 24}}})}}}));
    MakeScene();
    WindowBase* home = Open("Home");
    player.RunFrame();
    WindowBase* guide = OpenSub("GuideWindow", home);
    ASSERT_NE(guide, nullptr);
    auto* panel = guide->GetComponentInChildren<GuideMaskPanel>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->gap, 3);
    ASSERT_NE(panel->guideImg1.Get(), nullptr);
    EXPECT_EQ(panel->guideImg1->GetGameObject()->Name(), "Img");
    auto* mask = guide->GetComponentInChildren<YindaoMaskComponent>(true);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->maskType, 2);
    // A mask draws 40 segments when nothing is set, so 24 can only have come from the template.
    EXPECT_EQ(mask->segements, 24);

    // Press and release are queued for separate frames, so the panel sees a touch go down and then
    // up. The extra frames after the release give the report time to arrive, and a wrong second
    // one time to show.
    engine::Input::QueueTouches({{0, {10.0f, 10.0f}, {}, engine::TouchPhase::Began}});
    player.RunFrame();
    engine::Input::QueueTouches({{0, {10.0f, 10.0f}, {}, engine::TouchPhase::Ended}});
    player.RunFrames(3);
    EXPECT_EQ(messages, (std::vector<std::string>{"OnGuideMaskClick 2"}));
    // The handler refers to the local messages, so it is taken out before they go out of scope.
    fire->Clear();
}

TEST_F(GuideTemplatesTest, AWindowsTwoGuideQueuesAreQueuedInOneCall) {
    // The stub takes the place of the scripts' YindaoMgr and keeps the argument of each call, so
    // the length of shown is the number of calls and its entries are the id lists.
    ZluaMgr::Instance().LoadString(R"(
        shown = {}
        YindaoMgr = { ShowQueueYindao = function(ids) shown[#shown + 1] = ids end })");
    const auto collect = [](const char* name, const char* ids, const char* filter) {
        return json{{"name", name},
                    {"components", json::array({{{"type", "YindaoCollect"},
                                                 {"yindaoIds", ids},
                                                 {"filterIds", filter},
                                                 {"SelfCheck", false}}})}};
    };
    // The window's yindaoIds names its two children in the order their queues are joined. A's
    // filter removes 103 from 101,102,103, B adds 201 with nothing filtered, and the one list is
    // 101,102,201. The suffixed name is spelled out with N because WindowWith writes the id as
    // given.
    WindowWith(N("Queued"), json::array({collect("A", "101,102,103", "103"), collect("B", "201", "")}),
               {{"yindaoIds", json::array({"A", "B"})}, {"IsFullWindow", true}});
    MakeScene();
    WindowBase* w = Open("Queued");
    ASSERT_NE(w, nullptr);
    // The queues are not shown at a fixed frame after opening, so the test waits for the first
    // call.
    ASSERT_TRUE(engine::test::RunFramesUntil(player, [] {
        return ZluaMgr::Instance().LuaEnv()->DoString("return #shown", "n")[0].As<int>() > 0;
    }));
    // A separate call for the second queue would turn up in these frames and make the count before
    // the colon 2.
    player.RunFrames(5);
    EXPECT_EQ(
        ZluaMgr::Instance().LuaEnv()->DoString("return #shown .. ':' .. shown[1]", "s")[0].As<std::string>(),
        "1:101,102,201");
}

// A tag made by a template registers under its name while enabled, standing for the element its
// "path:Type" names; the presenter of the client's guide canvas template is wired to its mask.
TEST_F(GuideTemplatesTest, ATagAndThePresenterComeFromTemplates) {
    // The tag registers with the guide manager when it is enabled, so a manager has to be set up
    // before the template is loaded. It needs no steps for that.
    auto mgr = std::make_shared<VexaLib::Guide::DefaultGuideMgr>(std::vector<VexaLib::Guide::GuideCfgPtr>{});
    VexaLib::Guide::GuideManager::Init(mgr);
    // The path before the colon in ":Button" is empty, so the tag stands for the Button on its own
    // object, btn.
    dir.Write("Assets/Art/Prefab/Tagged.prefab",
              json{{"name", "Tagged"},
                   {"components", json::array({{{"type", "RectTransform"}}})},
                   {"children", json::array({{{"name", "btn"},
                                              {"components", json::array({
                                                                 {{"type", "RectTransform"}},
                                                                 {{"type", "Button"}},
                                                                 {{"type", "GuideTag"},
                                                                  {"m_tag", "start"},
                                                                  {"m_component", ":Button"},
                                                                  {"m_auto", true},
                                                                  {"m_normal", true}},
                                                             })}}})}}
                  .dump());
    // The client's own guide canvas, as the demo content holds it.
    std::ifstream canvasFile(std::string(engine::test::SourceDir()) +
                             "/demo/Assets/Art/Prefab/UI/GuideCanvas.prefab");
    // A failed open would otherwise write an empty template and surface later as a loading error.
    ASSERT_TRUE(canvasFile);
    dir.Write("Assets/Art/Prefab/UI/GuideCanvas.prefab",
              std::string(std::istreambuf_iterator<char>(canvasFile), std::istreambuf_iterator<char>()));
    MakeScene(false);
    // Loading answers through callbacks, so the helper runs up to five frames until the copy
    // exists. It returns an instance of the loaded asset, not the asset itself; a failed load is
    // recorded with its name and message and comes back as null, which the caller's ASSERT stops
    // on.
    const auto load = [&](const char* path) -> engine::GameObject* {
        engine::GameObject* made = nullptr;
        engine::LoadAssetCallbacks callbacks;
        callbacks.success = [&made](const std::string&, engine::Object* asset, float, const std::any&) {
            made = engine::Object::Instantiate(dynamic_cast<engine::GameObject*>(asset));
        };
        callbacks.failure = [](const std::string& name, engine::LoadResourceStatus,
                               const std::string& message,
                               const std::any&) { ADD_FAILURE() << name << ": " << message; };
        resource->LoadAsset(path, callbacks);
        for (int i = 0; i < 5 && !made; ++i)
            player.RunFrame();
        return made;
    };
    engine::GameObject* tagged = load("Assets/Art/Prefab/Tagged.prefab");
    ASSERT_NE(tagged, nullptr);
    player.RunFrame();
    auto& facade = VexaLib::Guide::GuideManager::Instance();
    ASSERT_TRUE(facade.ContainsKey("start"));
    EXPECT_EQ(facade.Get("start")->Component(),
              tagged->GetTransform()->Find("btn")->GetGameObject()->GetComponent<engine::Button>());
    // No frame runs between switching the object off and the next check, so the tag has to leave
    // the registry during SetActive itself.
    tagged->SetActive(false);
    EXPECT_FALSE(facade.ContainsKey("start")) << "m_auto: off while disabled";

    engine::GameObject* canvas = load("Assets/Art/Prefab/UI/GuideCanvas.prefab");
    ASSERT_NE(canvas, nullptr);
    auto* perform = canvas->GetComponent<Game::Guide::LuaGuidePerform>();
    ASSERT_NE(perform, nullptr);
    auto* mask =
        canvas->GetTransform()->Find("Mask")->GetGameObject()->GetComponent<VexaLib::Guide::GuideMask>();
    // The presenter must refer to the very GuideMask on the copy's child "Mask", so references
    // inside a template have to lead to the objects of the same instance.
    EXPECT_EQ(perform->m_EventMask.Get(), mask);
    EXPECT_EQ(perform->thisCavnas.Get(), canvas->GetComponent<engine::Canvas>());
    // Stops the test before m_clip is dereferenced. The mask and the presenter refer to the clip
    // separately, one by its RectTransform and one by another component, and both have to sit on
    // the same object.
    ASSERT_NE(perform->m_clip.Get(), nullptr);
    EXPECT_EQ(mask->clip_rectTransform.Get(),
              perform->m_clip->GetGameObject()->GetComponent<engine::RectTransform>());
    EXPECT_NE(perform->m_tips.Get(), nullptr);
    // These strings are what templates store as component types, so a class renamed without
    // keeping its registered name would no longer be found by existing templates.
    for (const char* name : {"GuideTag", "GuideMask", "ClickObservable", "DefaultGuidePerform",
                             "LuaGuidePerform", "GuideMaskPanel", "YindaoMaskComponent", "YindaoCollect"})
        EXPECT_NE(engine::ComponentTypes::Find(name), nullptr) << name;
}

}  // namespace
