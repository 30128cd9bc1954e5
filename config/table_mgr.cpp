/*
 * Loads the config tables at start-up, holds them by id and decides when the game may go on.
 * StartLoad resets the bookkeeping and requests the must-wait tables, then the others and the map
 * formation file; each arrival is read, checked and held. Must-wait tables lower `count`, whether
 * they come from the asset store or the web, and at zero FinishLoad binds them and announces
 * readiness. Each callback carries the generation it was requested under, so results of a
 * forgotten load are dropped. The shared state has no lock, so callbacks must arrive on one
 * thread.
 */
#include "config/table_mgr.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <system_error>
#include <utility>

#include "config/dm_hooks.h"
#include "config/generated/table_registry.h"
#include "config/map_formation.h"
#include "config/row_checks.h"
#include "foundation/serialize/type_of.h"
#include "platform/base/application.h"
#include "platform/base/debug_log.h"
#include "platform/base/exception_message.h"
#include "platform/base/settings.h"
#include "util/enum_reflection_extend.h"
#include "util/p.h"

namespace {

constexpr std::string_view kLoadTip = "加载配置文件(加载不消耗流量)...";

// The ten tables start-up waits for, in the order they are listed and requested.
constexpr TableID kMustWait[] = {
    TableID::constant,      TableID::fb,
    TableID::level,         TableID::hero,
    TableID::summoner,      TableID::skill,
    TableID::buff,          TableID::item,
    TableID::vip_subscribe, TableID::exclusive_skill_amendment,
};

// Returns a reference, so the fallback for an id without a name has to be a static rather than a
// temporary.
const std::string& TableName(TableID table) {
    const auto& names = EnumReflectionExtend::EnumToName<TableID>(&Rw::Reflection::TypeOf<TableID>());
    static const std::string unknown = "?";
    auto it = names.find(table);
    return it != names.end() ? it->second : unknown;
}

// Reads how often a must-wait table is tried again. The whole text must be a non-negative int: "3"
// gives 3 and "250" is capped to 100, while "3x", "-1" or a number too big for int is logged and
// gives the default. Empty text gives the default silently.
int RetriesFromSettings() {
    const std::string text = engine::Settings::Get(TableMgr::kRetriesSetting);
    int value = TableMgr::kDefaultRetries;
    if (text.empty()) return value;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        P::LogError("setting " + std::string(TableMgr::kRetriesSetting) +
                    " is not a count of retries; using " + std::to_string(TableMgr::kDefaultRetries));
        return TableMgr::kDefaultRetries;
    }
    return std::min(value, 100);
}

// A name from outside, fit for a log line: control bytes replaced, at most 64 bytes.
std::string Printable(std::string_view name) {
    std::string out;
    // The cast matters where char is signed: without it bytes from 0x80 up, as in UTF-8 text,
    // would compare below 0x20 and turn into '?'. A 70-byte name becomes its first 64 bytes plus
    // "...".
    for (char c : name.substr(0, 64))
        out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c);
    if (name.size() > 64) out += "...";
    return out;
}

}  // namespace

TableMgr::TableMgr() {
    RW_PATCH_CTOR(TableMgr);
    mTableIDs = EnumReflectionExtend::ToEnum<TableID>(&Rw::Reflection::TypeOf<TableID>());
}

// Returns to Idle from any state. Callbacks still under way find a newer generation and do
// nothing.
void TableMgr::Init() {
    RW_PATCH(TableMgr, Init);
    Unsubscribe();
    Forget();
    m_state = LoadState::Idle;
    m_failure.clear();
}

bool TableMgr::IsReady() const {
    RW_PATCH(TableMgr, IsReady);
    return isReady;
}

void TableMgr::SetServices(TableLoadServices services) {
    RW_PATCH(TableMgr, SetServices, services);
    // Remembered because Unsubscribe clears the flag. Unsubscribing must come before m_services is
    // replaced, or the old event source would keep a reference to this object and the new one
    // would be asked to remove a listener it never had.
    const bool subscribed = m_subscribed;
    Unsubscribe();  // from the old event source
    services.FillDefaults();
    m_services = std::move(services);
    if (subscribed) {
        m_services.webEvents->Subscribe(*this);
        m_subscribed = true;
    }
}

void TableMgr::StartLoad() {
    RW_PATCH(TableMgr, StartLoad);
    if (m_state == LoadState::Loading || m_state == LoadState::Ready) {
        engine::Debug::LogWarning("TableMgr.StartLoad: the tables are already loading or loaded");
        return;
    }
    // Forgetting first also lets the tables be held anew, since Hold refuses an id that is already
    // present.
    if (m_state == LoadState::Failed) Forget();  // a fresh start: nothing of the failed load is kept
    ++m_generation;
    m_state = LoadState::Loading;
    m_failure.clear();
    m_failures.clear();
    m_arrived.clear();
    m_records.clear();
    m_retries = RetriesFromSettings();

    // Subscription, wait list and count are all set before the first request, because a store may
    // call back from inside Load and the last such call can already finish the load.
    m_services.webEvents->Subscribe(*this);
    m_subscribed = true;
    mTableIDNeedWaits.assign(std::begin(kMustWait), std::end(kMustWait));
    count = static_cast<std::int32_t>(mTableIDNeedWaits.size());
    StartLocalLoad();
    m_services.loadingBar->fSetLoadPro(0.03f, kLoadTip, true);
}

void TableMgr::StartLocalLoad() {
    RW_PATCH(TableMgr, StartLocalLoad);
    TableAssetSerialize::Regist();
    if (m_services.replaySerializeRegist) m_services.replaySerializeRegist();
    if (m_services.recordKeyLoadKeys) m_services.recordKeyLoadKeys();

    // All must-wait schemas are checked before anything is requested, so a missing one fails the
    // load without a single request going out.
    for (TableID table : mTableIDNeedWaits) {
        if (!FindTable(table)) {
            Fail("Config table " + TableName(table) + " is needed for start-up but has no schema");
            return;
        }
    }
    // Load may run its callback at once, and that can fail the load or lead to Init. The loops
    // compare against this copy and stop once the load they belong to is gone.
    const std::uint64_t generation = m_generation;
    for (TableID table : mTableIDNeedWaits) {
        if (m_generation != generation || m_state != LoadState::Loading) return;
        RequestTable(table, true);
    }
    for (TableID table : mTableIDs) {
        if (m_generation != generation) return;
        if (IsMustWait(table)) continue;
        RequestTable(table, false);
    }
    LoadAllTb();
}

// Asks the store for one table; the name "hero" gives "Assets/Art/TableAsset/heroSerialize.bytes".
// m_pending goes up before Load so that a callback made inside Load finds its own request counted.
void TableMgr::RequestTable(TableID table, bool mustWait) {
    const std::string path = GetTableAsset(TableName(table) + "Serialize");
    const std::uint64_t generation = m_generation;
    ++m_pending;
    auto done = [this, generation, table, mustWait](std::shared_ptr<const engine::TextAsset> asset) {
        if (generation != m_generation) return;  // a load that has been forgotten
        if (m_pending > 0) --m_pending;
        if (mustWait)
            OnMustWaitLoaded(asset, table);
        else
            OnOtherLoaded(asset, table);
    };
    try {
        m_services.assets->Load(path, done, eResCachePolicy::NoCache);
    } catch (...) {
        // A store that cannot even take the request: the same as a failed load.
        P::LogError("资源加载失败  status ：" + std::string("NotReady") + "   errorMessage : " +
                    engine::ExceptionMessage(std::current_exception()) + "   assetName:" + path);
        // Goes through the normal callback, so a refused must-wait request uses up an attempt and
        // is retried like any other failure.
        done(nullptr);
    }
}

bool TableMgr::IsMustWait(TableID table) const {
    return std::find(mTableIDNeedWaits.begin(), mTableIDNeedWaits.end(), table) != mTableIDNeedWaits.end();
}

// Adds the arrival's record when the callback is over, however it ends (a retry may call back
// into the loader before that).
class TableMgr::RecordOnExit {
public:
    // The record lives in this object until the destructor runs, not in the vector: a nested retry
    // may append its own record and reallocate the vector, which would leave a reference into it
    // dangling. With such nesting the later attempt's record is listed first.
    RecordOnExit(std::vector<TableLoadRecord>& records, TableID table, bool mustWait,
                 const engine::TextAsset* asset)
        : m_records(records) {
        r.table = table;
        r.mustWait = mustWait;
        r.bytes = asset ? asset->Bytes().size() : 0;
    }
    ~RecordOnExit() { m_records.push_back(std::move(r)); }
    RecordOnExit(const RecordOnExit&) = delete;
    RecordOnExit& operator=(const RecordOnExit&) = delete;

    TableLoadRecord r;

private:
    std::vector<TableLoadRecord>& m_records;
};

// Accepts null. A store that throws here is only logged, so giving an asset back cannot change the
// outcome of a load.
void TableMgr::Unload(const std::shared_ptr<const engine::TextAsset>& asset) {
    if (!asset) return;
    try {
        m_services.assets->UnLoadAsset(asset);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

// Reads an arrived table and holds it, filling its load record. False when it is not held: the
// asset is unloaded by then, and a read failure has been handed to readFailed.
bool TableMgr::ReadAndHold(const std::shared_ptr<const engine::TextAsset>& asset, TableID table,
                           TableLoadRecord& record,
                           const std::function<void(const std::string&)>& readFailed) {
    std::shared_ptr<TableDataBase> data;
    // The time covers all of LoadTable, including hook and row check; a failed read leaves
    // readSeconds unset.
    const auto start = std::chrono::steady_clock::now();
    try {
        data = LoadTable(*asset, table);
    } catch (const std::exception& e) {
        record.error = e.what();
        // Unloaded before readFailed, because for a must-wait table that call may start the next
        // attempt straight away.
        Unload(asset);
        readFailed(e.what());
        return false;
    }
    record.readSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    record.rows = data->RowCount();
    if (!Hold(table, data)) {
        record.error = "already held";
        Unload(asset);
        return false;
    }
    record.loaded = true;
    return true;
}

// Takes one arrival of a must-wait table. A null asset or a failed read goes to MustWaitFailed,
// and only a table that was really held lowers `count`.
void TableMgr::OnMustWaitLoaded(const std::shared_ptr<const engine::TextAsset>& asset, TableID table) {
    // After a failure nothing more is counted; a table that came by the web path meanwhile is in.
    if (m_state != LoadState::Loading || m_arrived.count(table)) {
        Unload(asset);
        return;
    }
    const std::string path = GetTableAsset(TableName(table) + "Serialize");
    RecordOnExit arrival(m_records, table, true, asset.get());
    TableLoadRecord& record = arrival.r;
    if (!asset) {
        record.error = "the asset store could not load " + path;
        MustWaitFailed(table, record.error);
        return;
    }
    if (!ReadAndHold(asset, table, record,
                     [&](const std::string& why) { MustWaitFailed(table, std::string(path) + ": " + why); }))
        return;
    // Marked and counted together, so a later web copy of the same table cannot lower `count` a
    // second time.
    m_arrived.insert(table);
    --count;
    if (!mTableIDNeedWaits.empty())
        m_services.loadingBar->fSetLoadPro(0.15f / static_cast<float>(mTableIDNeedWaits.size()), kLoadTip,
                                           true);
    Unload(asset);
    // Last step, after the asset is returned, since FinishLoad calls out to DataManager and the
    // scripts.
    if (count < 1) FinishLoad();
}

// Counts failures per table and either asks again at once, without a delay, or ends the load. With
// m_retries at 2 there are 3 attempts: failures 1 and 2 request again, failure 3 calls Fail. A
// store that calls back inside Load makes the retries nest, and the cap of 100 in
// RetriesFromSettings bounds that depth.
void TableMgr::MustWaitFailed(TableID table, const std::string& reason) {
    const int failures = ++m_failures[table];
    const int attempts = m_retries + 1;
    Report("Config table " + TableName(table) + " (needed for start-up) did not load, attempt " +
           std::to_string(failures) + " of " + std::to_string(attempts) + ": " + reason);
    if (failures <= m_retries) {
        RequestTable(table, true);
        return;
    }
    Fail("Config table " + TableName(table) + " could not be loaded after " + std::to_string(attempts) +
         " attempts (" + reason + "); start-up cannot go on");
}

// Takes one arrival of a table start-up does not wait for. Nothing here retries, touches `count`
// or changes the load state, so such tables may still arrive and be held after the load is Ready
// or Failed.
void TableMgr::OnOtherLoaded(const std::shared_ptr<const engine::TextAsset>& asset, TableID table) {
    RecordOnExit arrival(m_records, table, false, asset.get());
    TableLoadRecord& record = arrival.r;
    if (!asset) {
        record.error = "the asset store could not load " + GetTableAsset(TableName(table) + "Serialize");
        return;  // the store has logged it; the table is simply absent
    }
    if (!ReadAndHold(asset, table, record, [&](const std::string& why) {
            Report("Config table " + TableName(table) + " could not be read: " + why);
        }))
        return;
    try {
        // True means DataManager has taken the table over, so it is dropped here and GetTableData
        // then returns null for it. On false or an exception it stays held.
        if (m_services.dataManager->InitTableData(table)) mData.erase(table);
    } catch (const std::exception& e) {
        Report("DataManager could not take the config table " + TableName(table) + ": " + e.what());
    }
    Unload(asset);
}

bool TableMgr::Hold(TableID table, std::shared_ptr<TableDataBase> data) {
    // try_emplace leaves an existing entry untouched: the first arrival wins, and pointers already
    // handed out keep matching the held table.
    auto [it, added] = mData.try_emplace(table, std::move(data));
    if (!added) Report("Config table " + TableName(table) + " arrived again; the held table stays");
    return added;
}

// Turns the bytes into a table or throws; ReadAndHold turns the exception into a failed load. The
// id is set before the hook runs, and the row check comes last, so it sees the rows as the hook
// left them.
std::shared_ptr<TableDataBase> TableMgr::LoadTable(const engine::TextAsset& asset, TableID key) {
    RW_PATCH(TableMgr, LoadTable, asset, key);
    const TableDescriptor* descriptor = FindTable(key);
    if (!descriptor) throw std::runtime_error("Config table " + TableName(key) + " has no table class");
    std::shared_ptr<TableDataBase> table = descriptor->Read(asset.Bytes());
    table->table = key;
    if (DMLoadHook hook = FindDMHook(key)) hook(table);
    if (RowCheck check = FindRowCheck(key)) check(*table);
    return table;
}

// Runs once per load, when the last must-wait table is in; the state test makes a further call
// harmless. An exception from InitData fails the whole load, since start-up depends on that
// binding.
void TableMgr::FinishLoad() {
    RW_PATCH(TableMgr, FinishLoad);
    if (m_state != LoadState::Loading) return;
    try {
        m_services.dataManager->InitData();
    } catch (const std::exception& e) {
        Fail(std::string("DataManager could not bind the start-up tables: ") + e.what());
        return;
    }
    // Set before the message goes out, so a script that asks IsReady in its handler gets true. An
    // exception from the script is only logged and the load stays Ready.
    isReady = true;
    m_state = LoadState::Ready;
    try {
        m_services.scripts->FirLuaMsg("TableLoadFinished", {});
    } catch (const std::exception& e) {
        P::LogException(e);
    }
    Unsubscribe();
}

// Ends the load with a message kept in m_failure. The state changes before Report calls out, so
// code reached from there already sees Failed. The generation stays as it is and held tables
// remain until Init or the next StartLoad forgets them.
void TableMgr::Fail(const std::string& message) {
    m_state = LoadState::Failed;
    isReady = false;
    m_failure = message;
    Report(message);
    Unsubscribe();
}

void TableMgr::Report(const std::string& message) {
    // Logged first, so the message is not lost if the error service throws.
    P::LogError(message);
    try {
        m_services.errors->ReportError(message);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

void TableMgr::Unsubscribe() {
    if (!m_subscribed) return;
    // Cleared before the call out, so a nested Unsubscribe returns at once.
    m_subscribed = false;
    m_services.webEvents->Unsubscribe(*this);
}

void TableMgr::Forget() {
    // The new generation is what cuts off outstanding callbacks. They then skip their own
    // decrement, which is why m_pending can be zeroed here.
    ++m_generation;
    mData.clear();
    isReady = false;
    m_pending = 0;
}

// Null means the table has not arrived, failed to load, or was handed over to DataManager.
std::shared_ptr<TableDataBase> TableMgr::GetTableData(TableID table) const {
    RW_PATCH(TableMgr, GetTableData, table);
    auto it = mData.find(table);
    return it == mData.end() ? nullptr : it->second;
}

const TableData* TableMgr::GetTableData(TableID table, std::int32_t id) const {
    RW_PATCH_OVERLOAD(TableMgr, GetTableData, 1, table, id);
    return nullptr;
}

// Only builds the path, without looking at the file: "map_formation" gives
// "Assets/Configs/map_formation.txt".
std::string TableMgr::VerifyTbFile(std::string_view fileName) {
    RW_PATCH_STATIC(TableMgr, VerifyTbFile, fileName);
    return "Assets/Configs/" + std::string(fileName) + ".txt";
}

std::string TableMgr::GetTableAsset(std::string_view name) {
    RW_PATCH_STATIC(TableMgr, GetTableAsset, name);
    return "Assets/Art/TableAsset/" + std::string(name) + ".bytes";
}

// Loads the map formation file, which has its own reader and goes straight to DataManager instead
// of mData. It is not part of `count`: a missing or unreadable file is logged and start-up goes
// on.
void TableMgr::LoadAllTb() {
    RW_PATCH(TableMgr, LoadAllTb);
    const std::string path = VerifyTbFile("map_formation");
    const std::uint64_t generation = m_generation;
    ++m_pending;
    auto done = [this, generation, path](std::shared_ptr<const engine::TextAsset> asset) {
        if (generation != m_generation) return;
        if (m_pending > 0) --m_pending;
        try {
            if (!asset) throw std::runtime_error("the asset " + path + " did not load");
            const auto& bytes = asset->Bytes();
            auto table = std::make_shared<const Game::DB::map_formation_tb>(bytes, 0, bytes.size());
            m_services.dataManager->SetMapFormationData(table);
        } catch (const std::exception& e) {
            P::LogError(std::string("配置表加载失败!") + e.what());
        }
        // Reached after success and failure alike; Unload ignores the null of a load that failed.
        Unload(asset);
    };
    try {
        m_services.assets->Load(path, done, eResCachePolicy::NoCache);
    } catch (const std::exception& e) {
        // Takes back the increment made above for a request the store refused by throwing.
        if (m_pending > 0) --m_pending;
        P::LogError(std::string("配置表加载失败!") + e.what());
    }
}

void TableMgr::OnWebRequestSuccess(const void* sender, const WebRequestSuccessEventArgs& e) {
    RW_PATCH(TableMgr, OnWebRequestSuccess, sender, e);
    // The pointer form of any_cast gives null instead of throwing when the payload is another
    // type, so events of requests that carry no TablePath are ignored.
    const auto* tablePath = std::any_cast<TablePath>(&e.userData);
    if (!tablePath || m_state != LoadState::Loading) return;
    // Only a table this build knows, in its own byte form: nothing else is made from the bytes.
    const TableDescriptor* descriptor = FindTable(std::string_view(tablePath->name));
    if (!descriptor) {
        Report("A web table was refused: \"" + Printable(tablePath->name) + "\" is not a config table");
        return;
    }
    const std::string name(descriptor->name);
    std::shared_ptr<TableDataBase> table;
    try {
        table = descriptor->Read(e.bytes);
    } catch (const std::exception& ex) {
        Report("The web table " + name + " was refused: its bytes are not a " + name + " table file (" +
               ex.what() + ")");
        return;
    }
    table->table = descriptor->id;
    table->InitDataBase();
    // If the store's copy came first, the web copy is dropped here and is not written to disk
    // either.
    if (!Hold(descriptor->id, table)) return;
    // The insert reports whether the id is new, so each must-wait table is counted once.
    if (IsMustWait(descriptor->id) && m_arrived.insert(descriptor->id).second) {
        --count;
        if (count < 1) FinishLoad();
    }
    // Kept at the table's own fixed path; the requested name only chose which table it is.
    std::error_code ec;
    const std::filesystem::path file =
        std::filesystem::path(engine::Application::PersistentDataPath()) / GetTableAsset(name + "Serialize");
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(e.bytes.data()), static_cast<std::streamsize>(e.bytes.size()));
    out.close();
    // The stream does not throw by default. Testing it after close also catches a failed open, a
    // short write or an error while flushing.
    if (ec || !out) Report("The web table " + name + " could not be stored at " + file.string());
}

void TableMgr::OnWebRequestFailure(const void* sender, const WebRequestFailureEventArgs& e) {
    RW_PATCH(TableMgr, OnWebRequestFailure, sender, e);
    const auto* tablePath = std::any_cast<TablePath>(&e.userData);
    if (!tablePath) return;
    // The dialog may run its action after this call has returned, so the action owns a copy of the
    // path data and shares ownership of the request service. It therefore needs neither the event
    // nor this object, and still works if SetServices has replaced the service since.
    TablePath copy(tablePath->name, tablePath->path);
    auto requests = m_services.webRequests;
    m_services.networkWindow->Show([requests, copy] { requests->AddWebRequest(copy.path, std::any(copy)); });
}
