// The simulator's on-screen log and debug panel on scene objects at their paths.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/application.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/core/transform.h"
#include "platform/io/player_prefs.h"
#include "platform/testing/scratch_dir.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "simulation/game_auto_ai_data_mgr.h"
#include "simulation/game_auto_ai_script.h"
#include "simulation/game_auto_loop_script.h"
#include "simulation/test_log.h"

namespace {

// The object at `path` below root, made with its parents when missing.
engine::GameObject* PanelPath(engine::GameObject* root, const std::string& path) {
    // Goes down one name at a time and creates what is missing, so paths with a common beginning
    // share their parents. "Scroll View/Text (1)" has its slash at index 11: the first name is
    // "Scroll View" and the next search starts at 12.
    engine::Transform* at = root->GetTransform();
    std::size_t from = 0;
    while (from <= path.size()) {
        const std::size_t slash = path.find('/', from);
        const std::string name =
            path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        engine::Transform* next = at->Find(name);
        if (!next) {
            engine::GameObject* made = engine::GameObject::Create(name);
            made->GetTransform()->SetParent(at, false);
            next = made->GetTransform();
        }
        at = next;
        // No further slash means that the last name has been handled and at is the object asked
        // for.
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at->GetGameObject();
}

TEST(SimulatorPanels, TheOnScreenLogShowsLinesOnlyWhileOpen) {
    engine::Player player;
    engine::GameObject* root = engine::GameObject::Create("GameAutoAiLog");
    PanelPath(root, "Scroll View/Text (1)")->AddComponent<engine::Text>();
    PanelPath(root, "Scroll View/Viewport/Content");
    engine::Button* button = PanelPath(root, "Scroll View/Button")->AddComponent<engine::Button>();
    // Added after its children exist, because it takes effect at once: the checks below, made
    // without running a frame, already find the instance set and the scroll view hidden.
    test_log* log = root->AddComponent<test_log>();
    EXPECT_EQ(test_log::Inst(), log);
    EXPECT_FALSE(log->IsActive());
    EXPECT_FALSE(root->GetTransform()->Find("Scroll View")->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(log->IsCloseTime(), 3.0f);
    // A line written while the log is closed is dropped, not kept for later. That is why the count
    // is still 1 after the log is opened and a second line written.
    GameAutoAIDataMgr::ScreenLog("before the log is opened");
    engine::Transform* content = root->GetTransform()->Find("Scroll View/Viewport/Content");
    EXPECT_EQ(content->ChildCount(), 0);
    // The button sits inside the hidden scroll view. Invoking the event directly runs its handlers
    // without a real click.
    button->onClick.Invoke();
    EXPECT_TRUE(log->IsActive());
    EXPECT_TRUE(root->GetTransform()->Find("Scroll View")->GetGameObject()->ActiveSelf());
    // Goes through the data manager and not test_log, which shows that its screen output ends up
    // in this log.
    GameAutoAIDataMgr::ScreenLog("开始拉取AI数据");
    ASSERT_EQ(content->ChildCount(), 1);
    EXPECT_EQ(content->GetChild(0)->GetGameObject()->GetComponent<engine::Text>()->text(), "开始拉取AI数据");
    button->onClick.Invoke();
    test_log::Write("hidden again");
    // Closing keeps the line that was already there and adds nothing for the one written
    // afterwards.
    EXPECT_EQ(content->ChildCount(), 1);
    engine::Object::Destroy(root);
    // Runs a frame after Destroy so that the log is gone before the last write, which must cope
    // with there being no instance.
    player.RunFrame();
    test_log::Write("no log in the scene");  // nothing happens
}

TEST(SimulatorPanels, ThePanelsButtonsAndFields) {
    engine::Player player;
    engine::test::ScratchDir scratch;
    // Set before the panel touches any preference, so the stored server choice goes to the scratch
    // directory and the test starts without one.
    engine::Application::SetPersistentDataPath(scratch.Path().string());
    GameAutoAIDataMgr& mgr = GameAutoAIDataMgr::Instance();
    // The manager is shared by the whole process. It is reset here and again at the end so that no
    // state passes between tests.
    mgr.ResetState();
    // Set before the panel is added, since the panel copies the key into its input field and shows
    // one star for each character.
    mgr.m_SecretKey = "k123";
    engine::GameObject* loopHost = engine::GameObject::Create("Loop");
    GameAutoLoopScript* loop = loopHost->AddComponent<GameAutoLoopScript>();
    loop->startRun = false;  // no pulls from this test

    engine::GameObject* root = engine::GameObject::Create("GameAutoAIMain");
    engine::Button* autoRun = PanelPath(root, "Image/GameAutoAIGroup/Button")->AddComponent<engine::Button>();
    engine::Text* text1 = PanelPath(root, "Image/GameAutoAIGroup/Button/Text")->AddComponent<engine::Text>();
    // Creates "Button (1)" as a plain parent object; the next statement finds that same object and
    // gives it the button component.
    engine::Text* text2 =
        PanelPath(root, "Image/GameAutoAIGroup/Button (1)/Text")->AddComponent<engine::Text>();
    engine::Button* keyButton =
        PanelPath(root, "Image/GameAutoAIGroup/Button (1)")->AddComponent<engine::Button>();
    engine::Button* manual = PanelPath(root, "Image/GameAutoAIGroup/Button2")->AddComponent<engine::Button>();
    PanelPath(root, "BtnTest3")->AddComponent<engine::Button>();
    engine::Text* pro = PanelPath(root, "BtnTest3/Text")->AddComponent<engine::Text>();
    // In order: attacker, defender, rate, number of fights, area and secret key. The first sits
    // under "GameObject", the others under "GameObject (1)" to "GameObject (5)".
    engine::InputField* fields[6];
    fields[0] =
        PanelPath(root, "Image/GameAutoAIGroup/GameObject/InputField")->AddComponent<engine::InputField>();
    for (int i = 1; i <= 5; ++i)
        fields[i] = PanelPath(root, "Image/GameAutoAIGroup/GameObject (" + std::to_string(i) + ")/InputField")
                        ->AddComponent<engine::InputField>();
    // Comes last because the texts are checked straight after it, so the panel has to find its
    // children and the loop as it is added.
    GameAutoAIScript* panel = root->AddComponent<GameAutoAIScript>();
    EXPECT_EQ(GameAutoAIScript::Panel(), panel);
    EXPECT_EQ(text2->text(), "****");
    EXPECT_EQ(fields[5]->Text(), "k123");
    EXPECT_EQ(text1->text(), "自动运行");
    // The label names the server in use and what a click would switch to. With no stored choice
    // the panel starts on the live server.
    EXPECT_EQ(pro->text(), "正式环境-->点击切换测试");

    autoRun->onClick.Invoke();
    EXPECT_TRUE(loop->startRun);
    EXPECT_EQ(text1->text(), "停止自动运行");
    autoRun->onClick.Invoke();
    EXPECT_FALSE(loop->startRun);

    // Every row but the last has one bad field: zero fights, no area, a rate or a fight count that
    // is not a number, or no attacker. One bad field is enough to refuse the manual task.
    const struct {
        const char* atk;
        const char* def;
        const char* rate;
        const char* fights;
        const char* area;
        bool taken;
    } tasks[] = {
        {"a", "d", "1", "0", "3", false},   {"a", "d", "1", "2", "", false}, {"a", "d", "x", "2", "3", false},
        {"a", "d", "1", "two", "3", false}, {"", "d", "1", "2", "3", false}, {"a", "d", "1", "2", "3", true},
    };
    for (const auto& t : tasks) {
        // Cleared before each click, so the flag shows what this click did and not an earlier one.
        mgr.m_IsManual = false;
        mgr.m_IsData = false;
        fields[0]->SetText(t.atk);
        fields[1]->SetText(t.def);
        fields[2]->SetText(t.rate);
        fields[3]->SetText(t.fights);
        fields[4]->SetText(t.area);
        manual->onClick.Invoke();
        EXPECT_EQ(mgr.m_IsManual, t.taken) << t.atk << " " << t.fights << " " << t.area;
    }
    // The last row is the one that was taken, and its "2" is now a number.
    EXPECT_EQ(mgr.m_FightLoopNum, 2);

    fields[5]->SetText("newkey");
    // The area field has a second use: the key button stores its text as the task type, together
    // with the new key.
    fields[4]->SetText("boss");
    keyButton->onClick.Invoke();
    EXPECT_EQ(text2->text(), "******");
    EXPECT_EQ(mgr.m_SecretKey, "newkey");
    EXPECT_EQ(mgr.mTaskType, "boss");

    // The server switch stores the choice, pulls at once and relabels itself, both ways.
    std::vector<std::string> screen;
    // The hook holds a reference to the local list, so it has to be removed before the list goes
    // out of scope.
    GameAutoAIDataMgr::screenLine = [&screen](const std::string& line) { screen.push_back(line); };
    engine::Button* serverSwitch =
        root->GetTransform()->Find("BtnTest3")->GetGameObject()->GetComponent<engine::Button>();
    // The rows depend on their order: the first click leaves the live server, the second returns
    // to it.
    const struct {
        const char* stored;
        const char* screened;
        const char* label;
    } switches[] = {{"1", "当前环境--->测试环境", "测试环境-->点击切换正式"},
                    {"0", "当前环境--->正式环境", "正式环境-->点击切换测试"}};
    for (const auto& w : switches) {
        screen.clear();
        // Cleared so that finding it true after the click proves that the switch itself started a
        // pull.
        mgr.m_IsData = false;
        serverSwitch->onClick.Invoke();
        EXPECT_EQ(engine::PlayerPrefs::GetString("isurltest"), w.stored);
        EXPECT_EQ(GameAutoAIDataMgr::isUrlTest(), std::string(w.stored) == "1");
        EXPECT_TRUE(mgr.m_IsData) << w.stored << ": a pull at once";
        ASSERT_FALSE(screen.empty());
        // Compares the first line, so the switch must announce the new server before anything else
        // is written to the screen.
        EXPECT_EQ(screen.front(), w.screened);
        EXPECT_EQ(pro->text(), w.label);
    }
    GameAutoAIDataMgr::screenLine = nullptr;
    mgr.m_IsData = false;

    panel->OnRun();
    EXPECT_TRUE(loop->IsGameReady);
    engine::Object::Destroy(root);
    engine::Object::Destroy(loopHost);
    player.RunFrame();
    mgr.ResetState();
    // Closes the preferences while the scratch directory still exists; the directory object is
    // destroyed when the test returns.
    engine::PlayerPrefs::Close();
}

TEST(SimulatorPanels, TheHolderBeforeAndAfterItWakes) {
    engine::Player player;
    // Asking before a holder exists gives nullptr and does not create one.
    EXPECT_EQ(GameAutoEnableScript::Instance(), nullptr);
    engine::GameObject* host = engine::GameObject::Create("GameAutoEnable");
    GameAutoEnableScript* holder = host->AddComponent<GameAutoEnableScript>();
    // No frame has run in between, so adding the component is enough to register it.
    EXPECT_EQ(GameAutoEnableScript::Instance(), holder);
}

}  // namespace
