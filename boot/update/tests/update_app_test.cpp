// The app update's answer, request body and dialog choices.
#include "boot/update/procedure_update_app.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "boot/procedures/tests/boot_fixture.h"
#include "platform/io/player_prefs.h"

namespace {

using boot_test::Arrived;
using boot_test::BootTest;
using Vornis::ProcedureUpdateApp;
using Vornis::UpdateConf;

TEST(UpdateConfTest, AnswersThatDoNotReadAreAskedAgain) {
    // A complete app entry. The refused short one below has the same type but stops after dlurl.
    const char* app = R"({"type":"1","isforce":"0","dlurl":"https://h/a.apk","notice":"n","newver":"2",
                          "rewardtext":"","rewardpic":""})";
    // Code 10 reads without any data, while code 0 needs its data object. An empty object will do,
    // since neither mode nor list has to be there, but whatever is present must have the right
    // type.
    struct Case {
        std::string body;
        bool reads;
    } cases[] = {
        {R"({"code":10})", true},
        {R"({"code":0,"data":{}})", true},
        {R"({"code":0,"data":{"mode":0,"list":[]}})", true},
        {std::string(R"({"code":0,"data":{"list":[)") + app + "]}}", true},
        {R"({"code":0})", false},                                 // code 0 without data
        {R"({"code":3})", false},                                 // another code
        {R"({"code":"10"})", false},                              // not an integer
        {R"({"data":{}})", false},                                // no code
        {R"([1])", false},                                        // not an object
        {R"({"code":0,"data":{"mode":"1"}})", false},             // mode not an integer
        {R"({"code":0,"data":{"list":{}}})", false},              // list not an array
        {R"({"code":0,"data":{"list":[{"type":"2"}]}})", false},  // no isforce
        {R"({"code":0,"data":{"list":[{"type":"1","isforce":"1","dlurl":"u"}]}})", false},  // app entry short
        {R"({"code":0,"data":{"list":[{"type":"2","isforce":"0","hashpath":7}]}})", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateConf::Parse(c.body).has_value(), c.reads) << c.body;
}

TEST(UpdateConfTest, TheRequestBodyKeepsItsKeysInOrder) {
    // Parsed as ordered_json because the plain json type sorts its keys, which would put
    // "apptypeid" before "param" whatever the body's order was.
    const auto body = nlohmann::ordered_json::parse(ProcedureUpdateApp::RequestBody("acc", 3, "full"));
    EXPECT_EQ(body.begin().key(), "param");
    EXPECT_EQ(body["apptypeid"], "100059");
    // "param" is itself JSON carried as a text, so it is compared character by character. The
    // number 3 goes out as the text "3".
    EXPECT_EQ(body["param"].get<std::string>(),
              R"({"apptypeid":"100059","accid":"acc","resver":"3","packtype":"full"})");
}

// Starts the real step at once, and tests then act on it while it is running. Without a host its
// own requests get no answer, so the answers come from the tests alone.
class UpdateAppTest : public BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        // Preferences stay in memory, so the refusal date written here does not reach the stored
        // ones.
        engine::PlayerPrefs::SetMemoryOnly(true);
        machine->RegisterProcedure(std::make_unique<ProcedureUpdateApp>());
        machine->RegisterProcedure(std::make_unique<Arrived>("Vornis.ProcedureCheckVersion"));
        machine->SetEntranceProcedureName("Vornis.ProcedureUpdateApp");
        machine->StartProcedure();
        // A borrowed pointer: the machine took ownership of the step when it was registered.
        app = machine->GetProcedure<ProcedureUpdateApp>();
    }
    void TearDown() override {
        BootTest::TearDown();
        engine::PlayerPrefs::SetMemoryOnly(false);
    }
    // Two entries, a type 2 and then an app entry, each with its own hashpath, so a test can see
    // which of them decides the version URL. The \n in the notice is a JSON escape, as the raw
    // string keeps the backslash.
    static std::string Answer(const std::string& isforce, const std::string& dlurl = "https://h/new.apk") {
        return R"({"code":0,"data":{"mode":0,"list":[{"type":"2","isforce":"0","hashpath":"http://h/v1.json"},
            {"type":"1","isforce":")" +
               isforce + R"(","dlurl":")" + dlurl +
               R"(","notice":"a\nb","newver":"2.0","rewardtext":"","rewardpic":"",
             "hashpath":"http://h/v2.json"}]}})";
    }
    ProcedureUpdateApp* app = nullptr;
};

TEST_F(UpdateAppTest, NoAppEntryCompletesWithTheVersionUrlAndMode) {
    app->ProcessUpdateConf(
        R"({"code":0,"data":{"mode":0,"list":[{"type":"2","isforce":"0","hashpath":"http://h/v.json"}]}})");
    // With no app entry there is nothing to ask the user, so the step moves on without a dialog.
    ASSERT_TRUE(RunUntil([&] { return machine->CurrentProcedureName() == "Vornis.ProcedureCheckVersion"; }));
    EXPECT_EQ(machine->Data().GetString("VersionUrl"), "http://h/v.json");
    EXPECT_EQ(machine->Data().GetInt("DownloadNotifyMode"), 0);
}

TEST_F(UpdateAppTest, AnOptionalUpdateRefusedTodayIsNotOfferedAgain) {
    app->ProcessUpdateConf(Answer("0"));
    // An isforce of "0" shows as type 1, and "1" as type 2.
    EXPECT_EQ(app->shownUpdateType, 1);
    EXPECT_EQ(app->m_versionUrl, "http://h/v2.json") << "later entries win";
    EXPECT_FALSE(app->m_UpdateAllComplete);
    app->Refuse();
    EXPECT_TRUE(app->m_UpdateAllComplete);
    EXPECT_EQ(engine::PlayerPrefs::GetString("versionTime"), ProcedureUpdateApp::TodayShortDate());
    // The step's fields are reset by hand as if it ran anew. The stored date stays, and it alone
    // must suppress the second offer.
    app->m_UpdateAllComplete = false;
    app->shownUpdateType = 0;
    app->ProcessUpdateConf(Answer("0"));
    EXPECT_TRUE(app->m_UpdateAllComplete);
    EXPECT_EQ(app->shownUpdateType, 0) << "no dialog today";
    // A forced one is offered whatever the date.
    app->m_UpdateAllComplete = false;
    app->ProcessUpdateConf(Answer("1"));
    EXPECT_EQ(app->shownUpdateType, 2);
    // A forced update does not complete the step, so the boot waits at the dialog.
    EXPECT_FALSE(app->m_UpdateAllComplete);
    EXPECT_NE(std::find(statistics->points.begin(), statistics->points.end(), "2300002:show"),
              statistics->points.end());
}

TEST_F(UpdateAppTest, OnlyHttpAddressesAreOpened) {
    Vornis::UpdateConfEntry entry;
    entry.isforce = "1";
    for (const char* url : {"javascript:x", "file:///etc/passwd", "", "intent://x"}) {
        entry.dlurl = url;
        app->Update(entry);
    }
    EXPECT_TRUE(app->openedUrls.empty());
    // The spaces around the address are trimmed before it is checked and opened.
    entry.dlurl = "  https://store/app  ";
    app->Update(entry);
    EXPECT_EQ(app->openedUrls, (std::vector<std::string>{"https://store/app"}));
}

TEST_F(UpdateAppTest, EveryFifthRequestIsTheNetworkDialog) {
    // Without a host every request waits and asks again; the fifth is the dialog.
    ASSERT_TRUE(RunUntil([&] { return !dialog->actions.empty(); }));
    // The count starts again at 0 with the dialog, so the next one takes another five requests.
    EXPECT_EQ(app->m_retryCount, 0);
    EXPECT_EQ(machine->CurrentProcedureName(), "Vornis.ProcedureUpdateApp");
}

}  // namespace
