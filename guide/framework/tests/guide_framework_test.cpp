// The guide facade and default manager: triggers, the waiting step, progress, the tag registry
// and the tag component's life cycle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "guide/framework/default_guide_mgr.h"
#include "guide/framework/dictionary_ex.h"
#include "guide/framework/guide_exception.h"
#include "guide/framework/guide_manager.h"
#include "guide/framework/guide_tag.h"
#include "guide/framework/tests/guide_test_cfg.h"
#include "platform/base/debug_log.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"

namespace {

using namespace VexaLib::Guide;
using guide_testing::Step;

class RecordingPerform : public IGuidePerform {
public:
    void Begin(const GuideCfgPtr& cfg) override { calls.push_back("begin " + std::to_string(cfg->ID())); }
    void Accomplish() override { calls.push_back("accomplish"); }
    void Suspend() override { calls.push_back("suspend"); }
    void End() override { calls.push_back("end"); }
    std::vector<std::string> calls;
};

class PlainTag : public VexaLib::Guide::IGuideTag {
public:
    explicit PlainTag(std::string tag) : m_tag(std::move(tag)) {}
    std::string Tag() const override { return m_tag; }
    void SetTag(const std::string& tag) override { m_tag = tag; }
    engine::Component* Component() const override { return nullptr; }
    void UnRegisterTag() override { GuideManager::Instance().Remove(m_tag); }
    void RegisterTag() override { GuideManager::Instance().Add(m_tag, this); }

private:
    std::string m_tag;
};

class GuideFrameworkTest : public ::testing::Test {
protected:
    GuideFrameworkTest() {
        GuideManager::ResetForTests();
        mgr = std::make_shared<DefaultGuideMgr>(
            std::vector<GuideCfgPtr>{Step(101, 1), Step(102, 1, "btn2", "img"), Step(201, 2, "btn", "none")});
        mgr->SetPerform(&perform);
        mgr->SetCkeckHandle(check);
        GuideManager::Init(mgr);
        EXPECT_EQ(perform.calls, (std::vector<std::string>{"end"}))
            << "made by Init, the facade stops execution";
        perform.calls.clear();
    }
    ~GuideFrameworkTest() override { GuideManager::ResetForTests(); }

    GuideManager& facade() { return GuideManager::Instance(); }

    RecordingPerform perform;
    std::shared_ptr<DefaultGuideTriggerCkeck> check = std::make_shared<DefaultGuideTriggerCkeck>();
    std::shared_ptr<DefaultGuideMgr> mgr;
    PlainTag btn{"btn"}, img{"img"}, btn2{"btn2"};
};

TEST_F(GuideFrameworkTest, ALateTagStartsTheWaitingStepAndStopExecuteForgetsIt) {
    btn.RegisterTag();
    EXPECT_FALSE(facade().TryTrigger(101, false)) << "the mask tag is missing";
    EXPECT_EQ(mgr->awaitCfg->ID(), 101) << "kept although the check failed";
    img.RegisterTag();
    EXPECT_EQ(perform.calls, (std::vector<std::string>{"begin 101"}));

    perform.calls.clear();
    btn2.RegisterTag();  // the waiting step is offered again on every tag
    EXPECT_EQ(perform.calls, (std::vector<std::string>{"begin 101"}));

    facade().StopExecute();
    EXPECT_EQ(mgr->awaitCfg, nullptr);
    perform.calls.clear();
    PlainTag("late").RegisterTag();
    EXPECT_EQ(perform.calls, (std::vector<std::string>{})) << "nothing waits after a stop";
}

TEST_F(GuideFrameworkTest, CompletedGroupsBlockUnlessForcedAndTheLastStepSavesItsGroupOnce) {
    btn.RegisterTag();
    img.RegisterTag();
    btn2.RegisterTag();
    EXPECT_TRUE(facade().AddAccomplish(101));
    EXPECT_FALSE(facade().ContainsGroup(1));
    EXPECT_TRUE(facade().AddAccomplish(102));
    EXPECT_TRUE(facade().ContainsGroup(1));
    EXPECT_FALSE(facade().AddAccomplish(102)) << "already recorded";

    perform.calls.clear();
    EXPECT_FALSE(facade().TryTrigger(101, false));
    EXPECT_TRUE(facade().TryTrigger(101, true));
    EXPECT_EQ(perform.calls, (std::vector<std::string>{"begin 101"}));
    EXPECT_TRUE(facade().TryTrigger(102, false) == false);
}

TEST_F(GuideFrameworkTest, InitGroupReplacesBothSetsAndRemovalsLeaveGroups) {
    facade().AddAccomplish(201);
    facade().InitGroup({1});
    EXPECT_TRUE(facade().ContainsAccomplish(101));
    EXPECT_TRUE(facade().ContainsAccomplish(102));
    EXPECT_FALSE(facade().ContainsAccomplish(201)) << "earlier ids are dropped";
    facade().RmAccomplishs({101, 102});
    EXPECT_FALSE(facade().ContainsAccomplish(101));
    EXPECT_TRUE(facade().ContainsGroup(1));
    facade().InitGroup({});
    EXPECT_FALSE(facade().ContainsGroup(1));
    EXPECT_FALSE(facade().ContainsAccomplish(102));
}

TEST_F(GuideFrameworkTest, IsRunFalseBlocksCheckAndExecuteButNotRecording) {
    btn.RegisterTag();
    img.RegisterTag();
    perform.calls.clear();
    GuideManager::SetIsRun(false);
    EXPECT_FALSE(facade().TryTrigger(101, false));
    EXPECT_FALSE(facade().Ckeck(mgr->GetCfg(101)));
    facade().Execute(mgr->GetCfg(101));
    EXPECT_TRUE(perform.calls.empty());
    EXPECT_TRUE(facade().AddAccomplish(101));
    EXPECT_TRUE(facade().ContainsAccomplish(101));
}

TEST_F(GuideFrameworkTest, TheTriggerCheckNeedsBothTags) {
    btn.RegisterTag();
    EXPECT_FALSE(check->Ckeck(mgr->GetCfg(201))) << "click tag without mask tag";
    img.RegisterTag();
    EXPECT_TRUE(check->Ckeck(mgr->GetCfg(101)));
}

TEST_F(GuideFrameworkTest, ErrorsAreLoggedAndChangeNothing) {
    engine::LogCapture log;
    EXPECT_FALSE(facade().TryTrigger(999, false));
    EXPECT_TRUE(log.Contains("找策划没有引导:999"));

    btn.RegisterTag();
    PlainTag other("btn");
    other.RegisterTag();
    EXPECT_TRUE(log.Contains("重复添加GuideTag" + std::string("btn")));
    EXPECT_EQ(facade().Get("btn"), static_cast<VexaLib::Guide::IGuideTag*>(&btn))
        << "the first registration stays";

    log.Clear();
    EXPECT_FALSE(facade().AddAccomplish(777)) << "an unknown step records nothing";
    EXPECT_FALSE(facade().ContainsAccomplish(777));
    EXPECT_TRUE(log.Contains("找策划没有引导:777"));

    try {
        GuideManager::Init(mgr);
        FAIL() << "a second Init";
    } catch (const GuideException& e) {
        EXPECT_STREQ(e.what(), "重复初始化");
    }
    EXPECT_EQ(GuideManager::Installed(), mgr.get());
    EXPECT_THROW(facade().Get("nope"), GuideException);
    std::vector<GuideManager::Pair> pairs;
    EXPECT_THROW(facade().CopyTo(pairs, 0), GuideException);
}

TEST_F(GuideFrameworkTest, ClearEmptiesStepsButKeepsTags) {
    btn.RegisterTag();
    facade().AddAccomplish(101);
    facade().Clear();
    EXPECT_FALSE(facade().ContainsAccomplish(101));
    EXPECT_TRUE(facade().ContainsKey("btn"));
}

TEST(GuideFrameworkSetup, RepeatedStepIdsKeepTheFirstAndTagsBeforeInitAreDropped) {
    GuideManager::ResetForTests();
    PlainTag early("btn");
    early.RegisterTag();  // no manager: dropped
    engine::LogCapture log;
    auto first = Step(5, 1);
    auto mgr = std::make_shared<DefaultGuideMgr>(std::vector<GuideCfgPtr>{first, Step(5, 2)});
    EXPECT_TRUE(log.Contains("step id 5 is repeated"));
    EXPECT_EQ(mgr->GetCfg(5), first);
    RecordingPerform perform;
    mgr->SetPerform(&perform);
    GuideManager::Init(mgr);
    EXPECT_TRUE(perform.calls.empty()) << "the facade was made by the early tag, not by Init";
    EXPECT_FALSE(GuideManager::Instance().ContainsKey("btn"));
    GuideManager::ResetForTests();
}

TEST(GuideFrameworkSetup, DictionaryTryFindTakesTheFirstMatchInOrder) {
    tsl::ordered_map<int, int> values{{3, 30}, {1, 10}, {2, 20}};
    int found = -1;
    EXPECT_TRUE(Dictionary_Ex::TryFind(
        values, [](int v) { return v < 25; }, found));
    EXPECT_EQ(found, 10);
    EXPECT_FALSE(Dictionary_Ex::TryFind(
        values, [](int v) { return v > 99; }, found));
    EXPECT_EQ(found, 0);
}

TEST(GuideTagComponent, RegistersWhileEnabledAndLeavesNoEntryWhenFreed) {
    GuideManager::ResetForTests();
    engine::Player player;
    GuideManager::Init(std::make_shared<DefaultGuideMgr>(std::vector<GuideCfgPtr>{}));
    engine::GameObject* go = engine::GameObject::Create("Btn");
    go->SetActive(false);
    auto* tag = go->AddComponent<GuideTag>();
    tag->m_tag = "btn";
    tag->m_auto = true;
    go->SetActive(true);
    EXPECT_EQ(GuideManager::Instance().Get("btn"), static_cast<VexaLib::Guide::IGuideTag*>(tag));
    go->SetActive(false);
    EXPECT_FALSE(GuideManager::Instance().ContainsKey("btn"));

    // A tag registered by a widget (no m_auto) and then freed without m_normal.
    ::IGuideTag* ui = tag;
    tag->m_auto = false;
    ui->RegisterTag();
    EXPECT_TRUE(GuideManager::Instance().ContainsKey("btn"));
    engine::DestroyImmediate(go);
    EXPECT_FALSE(GuideManager::Instance().ContainsKey("btn"));
    GuideManager::ResetForTests();
}

class ThrowingPerform : public IGuidePerform {
public:
    void Begin(const GuideCfgPtr&) override { throw GuideException("the step's tag is gone"); }
    void Accomplish() override {}
    void Suspend() override {}
    void End() override {}
};

class AlwaysCheck : public IGuideTriggerCkeck {
public:
    bool Ckeck(const GuideCfgPtr&) override { return true; }
};

TEST(GuideTagComponent, AFailureInsideTheFacadeIsLoggedWithTheTagAndItsObject) {
    GuideManager::ResetForTests();
    engine::Player player;
    ThrowingPerform perform;
    auto mgr = std::make_shared<DefaultGuideMgr>(std::vector<GuideCfgPtr>{Step(1, 1)});
    mgr->SetPerform(&perform);
    mgr->SetCkeckHandle(std::make_shared<AlwaysCheck>());
    GuideManager::Init(mgr);
    EXPECT_THROW(GuideManager::Instance().TryTrigger(1, false), GuideException);
    auto* tag = engine::GameObject::Create("Btn")->AddComponent<GuideTag>();
    tag->m_tag = "btn";
    engine::LogCapture log;
    tag->RegisterTag();  // the waiting step is retried and fails
    EXPECT_TRUE(log.Contains("GuideTag:RegisterTag btn Error!Btn"));
    EXPECT_TRUE(log.Contains("the step's tag is gone"));
    EXPECT_TRUE(GuideManager::Instance().ContainsKey("btn")) << "registered before the retry";
    GuideManager::ResetForTests();
}

}  // namespace
