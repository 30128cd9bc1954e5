/*
 * Gives boot procedure tests a whole small client: a player that steps a procedure machine frame
 * by frame, and doubles that record what the steps send to the loading bar, the network dialog and
 * the statistics. A test registers its procedures after SetUp, starts the machine, and runs frames
 * until a condition holds. Replies come from a real demo server process, which a test scripts by
 * path and then asks what it received. SetUp and TearDown put the process-wide state back, so the
 * order of tests does not matter to what they share here.
 */
#pragma once
// What the boot's procedure tests share: a player with an entry component and a procedure
// machine, the loading-bar and network-dialog doubles, the statistics points, and the demo server.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "boot/procedures/boot_services.h"
#include "boot/procedures/procedure_base.h"
#include "platform/base/settings.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/framework/component_registry.h"
#include "platform/framework/procedure_component.h"
#include "platform/http/http_client.h"
#include "platform/http/web_request_component.h"
#include "platform/testing/run_frames_until.h"
#include "platform/testing/server_process.h"
#include "platform/testing/test_paths.h"
#include "util/app_const.h"
#include "util/game_entry.h"
#include "util/game_utility.h"
#include "util/report_links.h"

namespace boot_test {

// One call to the bar, with the tip copied, since the caller's view may not outlive the call.
struct BarStep {
    float value;
    std::string tip;
    bool add;
};

class RecordingBar : public ILoadingBar {
public:
    void fSetLoadPro(float progress, std::string_view tip, bool isAdd) override {
        steps.push_back({progress, std::string(tip), isAdd});
    }
    std::vector<BarStep> steps;
};

class RecordingNetworkWindow : public INetworkWindow {
public:
    // Only stores the retry. Nothing is sent again until a test calls Press, so it can first check
    // that a step does not retry by itself.
    void Show(std::function<void()> action) override { actions.push_back(std::move(action)); }
    // Runs every waiting retry once (the dialog's button).
    void Press() {
        // The list is taken out before the callbacks run. A retry that fails at once may call Show
        // again, and its new action then waits for the next press instead of growing the vector
        // under the loop.
        auto waiting = std::move(actions);
        actions.clear();
        for (auto& a : waiting)
            a();
    }
    std::vector<std::function<void()>> actions;
};

class RecordingStatistics : public IDotStatistics {
public:
    // Written as id/sub:type, or id:type when the sub-activity is empty: 600003 with no sub and
    // type show gives 600003:show. The third argument is not recorded.
    void CVDotstatistics(std::string_view actentryid, std::string_view subactid, std::string_view,
                         std::string_view type) override {
        points.push_back(std::string(actentryid) + (subactid.empty() ? "" : "/" + std::string(subactid)) +
                         ":" + std::string(type));
    }
    std::vector<std::string> points;
};

// tools/demo_server on 127.0.0.1 with its boot route; `extraArgs` are its options (`--update
// FOLDER` serves an update folder).
class BootDemoServer {
public:
    explicit BootDemoServer(const std::vector<std::string>& extraArgs = {})
        : m_process(DemoServerArgs(extraArgs), true) {
        const std::string& line = m_process.FirstLine();
        const auto at = line.find("http=");
        if (at == std::string::npos) throw std::runtime_error("the demo server did not say where it listens");
        const auto end = line.find_first_of(" \n", at);
        m_base = "http://" + line.substr(at + 5, end - at - 5);
    }
    const std::string& Base() const { return m_base; }
    // Fetches the server's state anew at each call, so a count used as a RunUntil condition costs
    // one request per check.
    nlohmann::json BootRequests() const {
        const auto r = engine::HttpClient::Send(engine::HttpRequest::Get(m_base + "/sim/state"));
        return nlohmann::json::parse(r.Text())["boot"]["requests"];
    }
    std::size_t CountOf(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& r : BootRequests())
            if (r["path"] == path) ++n;
        return n;
    }
    // The next requests of path get these replies.
    void Script(const std::string& path, const nlohmann::json& replies) const {
        const nlohmann::json body = {{"path", path}, {"replies", replies}};
        engine::HttpClient::Send(
            engine::HttpRequest::Post(m_base + "/sim/boot/script", body.dump(), "application/json"));
    }

private:
    // Static because it runs while the first member is being initialised, before the rest of the
    // object exists.
    static std::vector<std::string> DemoServerArgs(const std::vector<std::string>& extraArgs) {
        std::vector<std::string> args{
            "python3", std::string(engine::test::SourceDir()) + "/tools/demo_server/demo_server.py"};
        args.insert(args.end(), extraArgs.begin(), extraArgs.end());
        return args;
    }

    engine::test::ServerProcess m_process;
    std::string m_base;
};

class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Leftovers of an earlier test are dropped before the player exists, so the entry
        // component below registers into an empty registry.
        GameEntry::ResetForTests();
        engine::ComponentRegistry::Reset();
        player = std::make_unique<engine::Player>();
        machine = std::make_shared<engine::ProcedureComponent>();
        GameEntry::SetProcedure(machine);
        web = std::make_shared<engine::WebRequestComponent>();
        GameEntry::SetWebRequest(web);
        entry = engine::GameObject::Create("GameEntry")->AddComponent<GameEntry>();
        // From here on each player frame also steps the machine. Without this a started procedure
        // would never advance.
        player->GetService<engine::ProcedureStepper>().Step(machine.get());
        Vornis::BootServices::SetLoadingBar(bar);
        Vornis::BootServices::SetNetworkWindow(dialog);
        ReportLinks::SetStatistics(statistics);
        GameEntry::Base().EditorResourceMode = false;
        // The version read from a version list is kept for the process: each test reads its own.
        GameUtility::SetInternelResourceVersion(0);
    }
    void TearDown() override {
        // The machine is taken off the frame loop before it shuts down. The doubles stay installed
        // until after Shutdown, so a step that reports while leaving still reaches them.
        player->GetService<engine::ProcedureStepper>().Step(nullptr);
        machine->Shutdown();
        Vornis::BootServices::SetLoadingBar(nullptr);
        Vornis::BootServices::SetNetworkWindow(nullptr);
        ReportLinks::SetStatistics(nullptr);
        GameEntry::ResetForTests();
        GameEntry::SetWebRequest(nullptr);
        // The player goes after the entry's references are reset, and the component registry is
        // emptied once the player's objects are gone.
        player.reset();
        engine::ComponentRegistry::Reset();
        GameEntry::Base().EditorResourceMode = false;
        GameUtility::SetInternelResourceVersion(0);
    }
    // Runs frames until done(); false when it never held (the cap only stops a broken build).
    bool RunUntil(const std::function<bool()>& done) { return engine::test::RunFramesUntil(*player, done); }

    std::unique_ptr<engine::Player> player;
    std::shared_ptr<engine::ProcedureComponent> machine;
    std::shared_ptr<engine::WebRequestComponent> web;
    GameEntry* entry = nullptr;
    // The doubles are built with the fixture, and the test framework makes a new fixture for each
    // test, so every recording starts empty.
    std::shared_ptr<RecordingBar> bar = std::make_shared<RecordingBar>();
    std::shared_ptr<RecordingNetworkWindow> dialog = std::make_shared<RecordingNetworkWindow>();
    std::shared_ptr<RecordingStatistics> statistics = std::make_shared<RecordingStatistics>();
};

// A procedure that only marks where the chain arrived.
class Arrived : public Vornis::ProcedureBase {
public:
    // Takes the registered name of any step. Under "Vornis.ProcedurePreload" it receives the
    // change meant for the real preload step and then stays put, as it never asks for another
    // change.
    explicit Arrived(std::string name) : m_name(std::move(name)) {}
    std::string TypeName() const override { return m_name; }
    bool UseNativeDialog() const override { return true; }

private:
    std::string m_name;
};

}  // namespace boot_test
