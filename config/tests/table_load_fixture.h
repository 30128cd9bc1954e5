/*
 * Runs a whole table load against files in a scratch folder and records what the loader asks of
 * its services. SetUp writes a two-row file for each registered table and the map files, resets
 * the TableMgr singleton and gives it the spies. A test can then change or remove files, start the
 * load itself and call RunLoad to step frames until the work settles. TableMgr is shared by every
 * test in the process, so TearDown has to reset it. The fixture keeps its own shared pointers to
 * the spies, so their records can be read after the services are gone.
 */
#pragma once
// A folder of table files made through the generated writers, the loader's services as spies,
// and a fixed-delta player that runs the load for a bounded number of frames.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "config/data_manager.h"
#include "config/generated/table_registry.h"
#include "config/table_mgr.h"
#include "foundation/serialize/type_of.h"
#include "platform/base/main_thread.h"
#include "platform/core/player.h"
#include "platform/io/asset_folder.h"
#include "platform/testing/scratch_dir.h"

namespace loadtest {

// ScriptSpy counts how many of these ten tables are loaded at each message, so a recorded 10 means
// the full set was there.
inline constexpr TableID kMustWait[] = {
    TableID::constant,      TableID::fb,
    TableID::level,         TableID::hero,
    TableID::summoner,      TableID::skill,
    TableID::buff,          TableID::item,
    TableID::vip_subscribe, TableID::exclusive_skill_amendment,
};

// For "hero" this gives Assets/Art/TableAsset/heroSerialize.bytes. Every helper that writes or
// removes a table file goes through here, so the spelling must match what the loader requests.
inline std::string AssetPath(std::string_view table) {
    return "Assets/Art/TableAsset/" + std::string(table) + "Serialize.bytes";
}

// Rows of a table as the table compiler takes them: the key column numbered, every other column
// left at its default.
inline std::vector<std::uint8_t> TableBytes(const TableDescriptor& table, int rows) {
    nlohmann::json list = nlohmann::json::array();
    const auto& key = table.record->columns.front();
    for (int i = 0; i < rows; ++i) {
        nlohmann::json row = nlohmann::json::object();
        // Rows get the distinct keys 100, 101 and so on. A key column of another type stays at its
        // default, so in such a table the rows share one key.
        if (key.type == "int32") row[std::string(key.name)] = 100 + i;
        list.push_back(row);
    }
    return table.WriteJsonRows(list, table.name);
}

// Two packed 19-byte formation records (army counts 1 and 2).
inline std::string MapFormationBytes() {
    std::string bytes;
    // One byte for the army count, eight for x and y and ten flags make 19. For army 2 the bytes
    // are 02, then 06 and seven zeros, then two ones and eight zeros. x fits in its lowest byte,
    // so the remaining bytes of the pair stay zero.
    for (std::uint8_t army : {1, 2}) {
        bytes.push_back(static_cast<char>(army));
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<char>(i == 0 ? army * 3 : 0));  // x = 3 * army, y = 0
        for (int i = 0; i < 10; ++i)
            bytes.push_back(static_cast<char>(i < army ? 1 : 0));
    }
    return bytes;
}

// The three vectors grow together, one entry per message, so index i describes the same moment in
// each. The loader's state is sampled inside the call, because by the end of the load it would no
// longer show what was ready when the message went out.
struct ScriptSpy final : IScriptMessenger {
    std::vector<std::string> messages;
    // What the loader looked like when each message came.
    std::vector<bool> readyAtMessage;
    std::vector<int> mustWaitHeldAtMessage;
    void FirLuaMsg(std::string_view id, const Rw::Reflection::ValueList& args) override {
        messages.emplace_back(id);
        EXPECT_TRUE(args.empty());
        readyAtMessage.push_back(TableMgr::Instance().IsReady());
        int held = 0;
        for (TableID t : kMustWait)
            held += TableMgr::Instance().GetTableData(t) != nullptr;
        mustWaitHeldAtMessage.push_back(held);
    }
    std::size_t Count(std::string_view id) const {
        std::size_t n = 0;
        for (const auto& m : messages)
            n += m == id;
        return n;
    }
};

// Keeps every move and also works out where the bar should stand. A plain move replaces the target
// and an added one raises it: 0.5 followed by an added 0.25 leaves 0.75.
struct BarSpy final : ILoadingBar {
    struct Move {
        float progress;
        std::string tip;
        bool isAdd;
    };
    std::vector<Move> moves;
    float target = 0.0f;
    void fSetLoadPro(float progress, std::string_view tip, bool isAdd) override {
        moves.push_back({progress, std::string(tip), isAdd});
        target = isAdd ? target + progress : progress;
    }
};

struct ErrorSpy final : IErrorReporter {
    std::vector<std::string> reports;
    void ReportError(std::string_view message) override { reports.emplace_back(message); }
    // Counts reports and not occurrences: a report that holds the needle twice adds one.
    std::size_t CountContaining(std::string_view needle) const {
        std::size_t n = 0;
        for (const auto& r : reports)
            n += r.find(needle) != std::string::npos;
        return n;
    }
};

// DataManager's binding, recording what it was asked; `takes` lists extra tables it takes.
struct BinderSpy final : IDataManager {
    DataManager dm;
    std::vector<TableID> takes;
    int initDataCalls = 0;
    std::vector<TableID> asked;
    void InitData() override {
        ++initDataCalls;
        dm.InitData();
    }
    // The request is recorded before it is decided, so asked also lists tables that nobody takes.
    // A table in takes is answered with true without reaching the real DataManager; the rest get
    // its own answer.
    bool InitTableData(TableID table) override {
        asked.push_back(table);
        for (TableID t : takes)
            if (t == table) return true;
        return dm.InitTableData(table);
    }
    void SetMapFormationData(std::shared_ptr<const Game::DB::map_formation_tb> table) override {
        dm.SetMapFormationData(std::move(table));
    }
};

// The handler pointer does not own its target. Unsubscribing a handler other than the current one
// leaves the pointer alone but still counts, so uneven calls can be seen in the two counters.
struct WebEventsSpy final : IWebRequestEvents {
    IWebRequestHandler* handler = nullptr;
    int subscribes = 0;
    int unsubscribes = 0;
    void Subscribe(IWebRequestHandler& h) override {
        handler = &h;
        ++subscribes;
    }
    void Unsubscribe(IWebRequestHandler& h) override {
        if (handler == &h) handler = nullptr;
        ++unsubscribes;
    }
};

class TableLoadTest : public ::testing::Test {
protected:
    TableLoadTest() : player(Settings()) {}

    // Static because the constructor uses it to build player, before the fixture is complete.
    static engine::Player::Settings Settings() {
        engine::Player::Settings s;
        s.mode = engine::Player::Mode::FixedDelta;
        return s;
    }

    // Files are written before the manager gets its services, so the loader cannot see a
    // half-filled folder. InstallServices belongs here and not in the constructor, where the
    // virtual MakeAssets would not reach a derived fixture's override.
    void SetUp() override {
        for (const TableDescriptor& t : AllTables())
            WriteTable(t.id, 2);
        scratch.Write("Assets/Configs/map_formation.txt", MapFormationBytes());
        scratch.Write("Assets/Configs/boundaryPointJson.area",
                      R"({"areas": [{"id": 1, "points": [[0, 0], [4, 0], [4, 3]]}]})");
        scratch.Write("Assets/Configs/boundaryPointJson_v3.area", R"({"areas": []})");
        scratch.Write("Assets/Configs/intersectJson.txt", R"({"3": [1, 2]})");
        TableMgr::Instance().Init();
        InstallServices();
    }
    // Init clears the load first, then the empty services make the manager let go of the spies and
    // the asset loader. The main-thread queue is drained last, so work posted by one test does not
    // run in the next.
    void TearDown() override {
        TableMgr::Instance().Init();
        TableMgr::Instance().SetServices(TableLoadServices{});
        engine::MainThread::Drain();
    }

    virtual std::shared_ptr<ITableAssetLoader> MakeAssets() {
        return std::make_shared<AssetFolderTableLoader>(
            engine::AssetFolder(scratch.Path(), engine::AssetFolder::ReadOn::Caller));
    }

    void InstallServices() {
        TableLoadServices s;
        s.assets = MakeAssets();
        s.dataManager = binder;
        s.scripts = scripts;
        s.loadingBar = bar;
        s.errors = errors;
        s.webEvents = web;
        TableMgr::Instance().SetServices(std::move(s));
    }

    void WriteTable(TableID id, int rows) {
        const TableDescriptor* t = FindTable(id);
        ASSERT_NE(t, nullptr);
        const auto bytes = TableBytes(*t, rows);
        scratch.Write(AssetPath(t->name), std::string(bytes.begin(), bytes.end()));
    }
    // Skips the table compiler, so a test can plant bytes that the Reader must refuse. The id has
    // to be registered, as the lookup result is used directly.
    void WriteRaw(TableID id, const std::string& bytes) {
        scratch.Write(AssetPath(FindTable(id)->name), bytes);
    }
    // Removing a file that is already gone is not an error for std::filesystem::remove.
    void Remove(TableID id) { std::filesystem::remove(scratch / AssetPath(FindTable(id)->name)); }

    // Frames until every request has called back and the load is no longer under way, at most
    // `cap`; answers the frames run.
    int RunLoad(int cap = 30) {
        TableMgr& mgr = TableMgr::Instance();
        int frames = 0;
        // Three separate things can keep a load alive: requests without a callback, the loading
        // state itself, and work queued for the main thread. If none holds at the start, the
        // answer is 0 frames, so the load must be started before this call. An answer equal to cap
        // can mean that the load did not settle.
        while (frames < cap && (mgr.PendingLoads() > 0 || mgr.State() == TableMgr::LoadState::Loading ||
                                engine::MainThread::Pending() > 0)) {
            player.RunFrame();
            ++frames;
        }
        return frames;
    }

    engine::test::ScratchDir scratch;
    engine::Player player;
    std::shared_ptr<BinderSpy> binder = std::make_shared<BinderSpy>();
    std::shared_ptr<ScriptSpy> scripts = std::make_shared<ScriptSpy>();
    std::shared_ptr<BarSpy> bar = std::make_shared<BarSpy>();
    std::shared_ptr<ErrorSpy> errors = std::make_shared<ErrorSpy>();
    std::shared_ptr<WebEventsSpy> web = std::make_shared<WebEventsSpy>();
};

}  // namespace loadtest
