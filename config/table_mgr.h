#pragma once
// Loads every config table once at start-up. All requests go out at once, through the asset
// store; the ten must-wait tables decide readiness: when they are in, DataManager binds them, the
// loader becomes ready and the scripts get "TableLoadFinished". The other tables go on arriving
// after that; those DataManager takes move there, the others stay here for GetTableData.
//
// A must-wait table that cannot be loaded or read is reported (P and the error report) and asked
// for again, at most "tables.retries" times (setting, default 3); then the load stops in the
// Failed state with a message naming the table, instead of never becoming ready. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "config/preload_inter_face.h"
#include "config/table_data.h"
#include "config/table_id.h"
#include "config/table_load_services.h"
#include "foundation/mono/singleton_cs.h"
#include "platform/io/text_asset.h"

class TableMgr : public SingletonCS<TableMgr>, public PreloadInterFace, public IWebRequestHandler {
public:
    enum class LoadState { Idle, Loading, Ready, Failed };

    // One table file that arrived (or failed), for the start-up summary and the benchmarks.
    struct TableLoadRecord {
        TableID table{};
        bool loaded = false;  // read and taken by the loader or DataManager
        bool mustWait = false;
        std::size_t rows = 0;
        std::size_t bytes = 0;     // of the file
        double readSeconds = 0.0;  // reading the file into its table on the main thread
        std::string error;         // why it did not load
    };

    static constexpr std::string_view kRetriesSetting = "tables.retries";
    static constexpr int kDefaultRetries = 3;

    TableMgr();

    // Not ready, nothing held; loads still under way are forgotten. Starts no new load.
    void Init() override;
    bool IsReady() const override;
    // Starts the whole load and returns before any table is in. Ignored (with a warning) while a
    // load is under way or done; after Init or a failure it starts again from nothing.
    void StartLoad() override;

    // The held table, or null when it is not held (not loaded yet, missing, or DataManager's).
    std::shared_ptr<TableDataBase> GetTableData(TableID table) const;
    // Always null; it only looks whether the table is held.
    const TableData* GetTableData(TableID table, std::int32_t id) const;
    // One table object from a table file, with its DM hook run. Throws on a bad file or hook.
    std::shared_ptr<TableDataBase> LoadTable(const engine::TextAsset& asset, TableID key);
    // Loads the map formation file for DataManager; returns at once.
    void LoadAllTb();
    // "Assets/Configs/" + fileName + ".txt".
    static std::string VerifyTbFile(std::string_view fileName);
    // "Assets/Art/TableAsset/" + name + ".bytes".
    static std::string GetTableAsset(std::string_view name);

    // A table arriving whole over the web between StartLoad and FinishLoad. Only a known table's
    // own byte form is accepted; it is stored at that table's fixed path in the persistent data
    // folder, and only a must-wait table counts toward readiness.
    void OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) override;
    // Shows the network dialog; its retry asks for the same table again.
    void OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) override;
    void FinishLoad();

    // The services of the layers above (do-nothing defaults until set). Set before StartLoad.
    void SetServices(TableLoadServices services);
    const TableLoadServices& Services() const { return m_services; }

    LoadState State() const { return m_state; }
    // Why the load stopped; empty unless State() is Failed.
    const std::string& FailureMessage() const { return m_failure; }
    // Requests of the current load (the tables and the map formation file) that have not called
    // back yet.
    std::size_t PendingLoads() const { return m_pending; }
    // Every table of the current load that called back, in arrival order.
    const std::vector<TableLoadRecord>& LoadRecords() const { return m_records; }
    const std::vector<TableID>& TableIDs() const { return mTableIDs; }
    const std::vector<TableID>& TableIDNeedWaits() const { return mTableIDNeedWaits; }

private:
    void StartLocalLoad();
    void RequestTable(TableID table, bool mustWait);
    void OnMustWaitLoaded(const std::shared_ptr<const engine::TextAsset>& asset, TableID table);
    void OnOtherLoaded(const std::shared_ptr<const engine::TextAsset>& asset, TableID table);
    void MustWaitFailed(TableID table, const std::string& reason);
    bool ReadAndHold(const std::shared_ptr<const engine::TextAsset>& asset, TableID table,
                     TableLoadRecord& record, const std::function<void(const std::string&)>& readFailed);
    void Fail(const std::string& message);
    void Report(const std::string& message);
    bool Hold(TableID table, std::shared_ptr<TableDataBase> data);
    bool IsMustWait(TableID table) const;
    void Unsubscribe();
    void Forget();
    class RecordOnExit;
    void Unload(const std::shared_ptr<const engine::TextAsset>& asset);

    std::unordered_map<TableID, std::shared_ptr<TableDataBase>> mData;
    std::vector<TableID> mTableIDs;
    std::vector<TableID> mTableIDNeedWaits;
    bool isReady = false;
    std::int32_t count = 0;
    std::int32_t duration = 0;

    TableLoadServices m_services;
    LoadState m_state = LoadState::Idle;
    std::string m_failure;
    // Callbacks of a load that Init (or a restart) has forgotten carry an older number.
    std::uint64_t m_generation = 0;
    std::size_t m_pending = 0;
    int m_retries = kDefaultRetries;
    std::unordered_map<TableID, int> m_failures;  // failed attempts per must-wait table
    std::unordered_set<TableID> m_arrived;        // must-wait tables that are in
    bool m_subscribed = false;
    std::vector<TableLoadRecord> m_records;
};
