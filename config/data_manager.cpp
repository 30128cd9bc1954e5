/*
 * Binds the loaded config tables to DataManager's fields and reads three extra data files.
 * InitData takes the must-wait tables and marks the manager ready, then asks the loader's asset
 * store for two area files and the intersection file. InitTableData takes the remaining tables one
 * key at a time and records each table object for Table. Each file request moves a DataFileOutcome
 * from Pending to Loaded or Failed in a callback that may run much later, so it first checks that
 * the manager still exists. The intersection text goes through a SAX reader, which collects
 * members first; they are checked and stored afterwards.
 */
#include "config/data_manager.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json.hpp>

#include "config/data_manager_take.h"
#include "config/generated/records/activity_sorting.h"
#include "config/generated/records/hero.h"  // the merged skin rows DataManager owns
#include "config/generated/records/heroCommander.h"
#include "config/generated/records/map_innerarea.h"
#include "config/map_formation.h"
#include "config/table_mgr.h"
#include "config/table_rows.h"
#include "util/p.h"

namespace {

template <class T>
using RowList = DataIndex::RowList<T>;

// GameCtrl before the battle layer registers itself: not in battle, no skins.
class IdleGameCtrl final : public IGameCtrlState {
public:
    std::int32_t gameType() const override { return 0; }
    std::int32_t curGameStatus() const override { return 0; }
    // Null rather than an empty list, so a caller has to test the pointer before reading skins
    // through it.
    const std::vector<HeroSkinCollection>* newSkinInfo() const override { return nullptr; }
};

// Stands in until SetBuffAddManagr supplies a receiver: the buff_add rows are dropped, yet
// InitTableData still counts the table as taken.
class NoBuffAdd final : public IBuffAddManagr {
public:
    void InitTable(DataIndex::BoundList<buff_add>) override {}
};

// Accepts a name only when the whole of it is one int32. "+3" and "03" both give 3 and "-3" gives
// -3, while "", "3 " and "2147483648" are refused. std::from_chars takes a minus but no plus,
// hence the manual skip of '+'.
bool ParseMemberName(const std::string& name, std::int32_t& out) {
    const char* begin = name.data();
    const char* end = name.data() + name.size();
    if (begin != end && *begin == '+') ++begin;  // a sign the reader of the original accepts too
    // Only one sign: "+-3" is no key.
    if (begin == end || (*begin == '+' || (*begin == '-' && begin != name.data()))) return false;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // The ptr test rejects trailing characters: for "12a" from_chars succeeds with 12 but stops at
    // the 'a'.
    return ec == std::errc() && ptr == end;
}

// The intersection file's members as the text holds them, repeats included (a parsed JSON
// object would keep only one of two equal names). Values that are not arrays of int32s are
// marked, not read.
class IntersectReader : public nlohmann::json::json_sax_t {
public:
    struct Member {
        std::string name;
        std::vector<std::int32_t> list;
        bool isArray = true;
        bool allInt32 = true;
    };
    std::vector<Member> members;

    // A null, like a boolean, float, string or binary value, calls Scalar with its defaults and so
    // counts as no int32.
    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t v) override {
        return Scalar(
            v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max(),
            v);
    }
    // The parser reports non-negative integers here and negative ones through number_integer, so
    // only the upper bound needs a test.
    bool number_unsigned(number_unsigned_t v) override {
        return Scalar(v <= static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max()),
                      static_cast<std::int64_t>(v));
    }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override {
        // At depth 1 the object is itself a member's value; at depth 2 it is an element inside
        // that value. The two cases set different flags so that the refusal can name the right
        // reason.
        if (m_depth == 1) members.back().isArray = false;
        if (m_depth == 2) members.back().allInt32 = false;
        ++m_depth;
        return true;
    }
    bool end_object() override {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override {
        // Returning false from a handler stops the parse, which makes sax_parse return false as
        // well.
        if (m_depth == 0) return false;  // the text must be one object
        if (m_depth == 2) members.back().allInt32 = false;
        ++m_depth;
        return true;
    }
    bool end_array() override {
        --m_depth;
        return true;
    }
    bool key(string_t& name) override {
        // Only names in the outermost object become members; keys of nested objects are passed
        // over.
        if (m_depth == 1) members.push_back(Member{name, {}, true, true});
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) override {
        return false;
    }

private:
    // Files a plain value by depth: 0 is outside the object and ends the parse, 1 is a member's
    // direct value, 2 is an element of its list, and anything deeper is ignored because the
    // enclosing start call has already marked the member. members.back() exists from depth 1 on,
    // as a key comes before any value in an object.
    bool Scalar(bool isInt32 = false, std::int64_t value = 0) {
        if (m_depth == 0) return false;
        Member& member = members.back();
        if (m_depth == 1) {
            member.isArray = false;
        } else if (m_depth == 2 && isInt32 && member.allInt32) {
            member.list.push_back(static_cast<std::int32_t>(value));
        } else if (m_depth == 2) {
            member.allInt32 = false;
        }
        return true;
    }
    // Number of objects and arrays now open; each start call adds one and each end call takes one
    // off.
    int m_depth = 0;
};

}  // namespace

// Orders by iconSort with null rows last. Two nulls compare as equal, which keeps the ordering
// valid for std::stable_sort, and rows equal in both sortID and Id stay in their given order.
void DataManagerTake::SortIcons(DataIndex::RowList<activity_sorting>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        if (!a || !b) return a && !b;
        return DataManager::iconSort(*a, *b) < 0;
    });
}

std::shared_ptr<TableDataBase> DataManagerTake::Held(TableID key, std::string_view name) {
    std::shared_ptr<TableDataBase> held = TableMgr::Instance().GetTableData(key);
    if (!held)
        throw std::runtime_error("DataManager: the config table " + std::string(name) +
                                 " is not held by the loader");
    return held;
}

// The result is a bare address that owns nothing and carries no type: the caller keeps `held` for
// as long as it needs ownership and must cast to the row list that matches `name`.
void* DataManagerTake::HeldRows(const std::shared_ptr<TableDataBase>& held, std::string_view name) {
    void* rows = RowListAddressOf(*held, name);
    if (!rows)
        throw std::runtime_error("DataManager: the config table " + std::string(name) +
                                 " is held as another class");
    return rows;
}

DataManager::DataManager()
    : m_gameCtrl(std::make_shared<IdleGameCtrl>()), m_buffAdd(std::make_shared<NoBuffAdd>()) {
    RW_PATCH_CTOR(DataManager);
}

// Defined here because the header only declares hero and heroCommander, and destroying the
// unique_ptr members that hold them needs the full classes.
DataManager::~DataManager() = default;

void DataManager::Init() {
    RW_PATCH(DataManager, Init);
    InitData();
}

void DataManager::SetGameCtrl(std::shared_ptr<const IGameCtrlState> gameCtrl) {
    RW_PATCH(DataManager, SetGameCtrl, gameCtrl);
    // Null puts the idle state back instead of being stored, so m_gameCtrl is never left empty by
    // this call.
    m_gameCtrl = gameCtrl ? std::move(gameCtrl) : std::make_shared<IdleGameCtrl>();
}

void DataManager::SetBuffAddManagr(std::shared_ptr<IBuffAddManagr> buffAdd) {
    RW_PATCH(DataManager, SetBuffAddManagr, buffAdd);
    m_buffAdd = buffAdd ? std::move(buffAdd) : std::make_shared<NoBuffAdd>();
}

bool DataManager::TakesTable(TableID key) {
    RW_PATCH_STATIC(DataManager, TakesTable, key);
    switch (key) {
// Expands to one case label per row of the binding table, so a table added there is accepted here
// without another edit. buff_add has no bound field and is listed by hand.
#define RW_DM_BIND(id, rec, name, field) case TableID::id:
#include "config/data_manager_bindings.inc"
#undef RW_DM_BIND
        case TableID::buff_add:
            return true;
        default:
            return false;
    }
}

// Binding comes first and bookkeeping after it, so a bind that throws leaves the count and
// m_takenTables as they were. The second half is tried only when the first does not know the key.
bool DataManager::InitTableData(TableID key) {
    RW_PATCH(DataManager, InitTableData, key);
    if (key == TableID::buff_add)
        m_buffAdd->InitTable(RW_DM_TAKE(key, buff_add, buff_add));
    else if (!DataManagerTake::BindFirstHalf(*this, key) && !DataManagerTake::BindSecondHalf(*this, key))
        return false;
    // Counts successful calls, not distinct keys: taking one table twice adds two, while
    // m_takenTables keeps one entry with the newer object.
    ++m_tablesTaken;
    if (auto held = TableMgr::Instance().GetTableData(key)) m_takenTables[key] = std::move(held);
    // This index is filled at once when the table arrives with rows, not on a first lookup.
    if (key == TableID::map_innerarea && DataIndex::Rows(innerAreaData) > 0)
        innerAreaDict.Sync(innerAreaData, DataIndex::Insert::Strict, "map_innerarea",
                           [](const ::map_innerarea& r) { return r.Id; });
    return true;
}

// Compares instead of subtracting, so large values cannot overflow. With (sortID, Id), (2, 5)
// against (2, 9) gives -1, and (3, 1) against (2, 9) gives 1.
int DataManager::iconSort(const ::activity_sorting& a, const ::activity_sorting& b) {
    RW_PATCH_STATIC(DataManager, iconSort, a, b);
    if (a.sortID != b.sortID) return a.sortID < b.sortID ? -1 : 1;
    if (a.Id != b.Id) return a.Id < b.Id ? -1 : 1;
    return 0;
}

// InitTableData makes the entries; InitData binds its lists without recording them here.
std::shared_ptr<TableDataBase> DataManager::Table(TableID key) const {
    RW_PATCH(DataManager, Table, key);
    const auto it = m_takenTables.find(key);
    return it == m_takenTables.end() ? nullptr : it->second;
}

// Can also be called by itself to rebind the hero and summoner lists; it does not touch the
// indexes built from them.
void DataManager::InitHeroData() {
    RW_PATCH(DataManager, InitHeroData);
    heroData = RW_DM_TAKE(TableID::hero, hero, hero);
    _summonerData = RW_DM_TAKE(TableID::summoner, summoner, summoner);
}

void DataManager::InitData() {
    RW_PATCH(DataManager, InitData);
    constantData = RW_DM_TAKE(TableID::constant, constant, constant);
    fbData = RW_DM_TAKE(TableID::fb, fb, fb);
    levelData = RW_DM_TAKE(TableID::level, level, level);
    InitHeroData();
    skillData = RW_DM_TAKE(TableID::skill, skill, skill);
    buffData = RW_DM_TAKE(TableID::buff, buff, buff);
    itemData = RW_DM_TAKE(TableID::item, item, item);
    vipSubscribeData = RW_DM_TAKE(TableID::vip_subscribe, vip_subscribe, vip_subscribe);
    mExclusiveSkillAmendments =
        RW_DM_TAKE(TableID::exclusive_skill_amendment, exclusive_skill_amendment, exclusive_skill_amendment);
    // Must exist before the requests below, since their callbacks dereference it unchecked and a
    // refused request calls back immediately. A repeated InitData keeps the map, and each scene
    // holds its old data until the new answer arrives.
    if (!areaData) {
        areaData =
            std::make_shared<std::unordered_map<Game::DB::SceneType, std::shared_ptr<const AreaData>>>();
        areaData->reserve(2);
    }
    // Ready before the files are asked for: their callbacks come later, whenever the store answers.
    isReady = true;
    RequestAreaFile(kBoundaryPointFile, Game::DB::SceneType::WorldMap);
    RequestAreaFile(kBoundaryPointV3File, Game::DB::SceneType::KingMap);
    RequestIntersectFile();
}

// Finds the entry for the path or adds a Pending one. The reference points into a vector and may
// dangle once another path is added, which is why the callbacks look it up again instead of
// capturing it.
DataManager::DataFileOutcome& DataManager::Outcome(std::string_view path) {
    for (auto& o : m_dataFiles)
        if (o.path == path) return o;
    m_dataFiles.push_back({std::string(path), DataFileOutcome::State::Pending, {}});
    return m_dataFiles.back();
}

namespace {

// Asks the loader's asset store for a data file; the callback runs once, also when the store
// refuses the request.
void RequestFile(std::string_view path, ITableAssetLoader::Callback done) {
    const std::string file(path);
    try {
        // `done` is passed without std::move because the catch below may still have to call it.
        TableMgr::Instance().Services().assets->Load(file, done, eResCachePolicy::NoCache);
    } catch (const std::exception& e) {
        P::LogError("资源加载失败  status ：NotReady   errorMessage : " + std::string(e.what()) +
                    "   assetName:" + file);
        done(nullptr);
    }
}

// A failure to unload is logged and goes no further, so it cannot undo a file already read.
void Release(const std::shared_ptr<const engine::TextAsset>& asset) {
    if (!asset) return;
    try {
        TableMgr::Instance().Services().assets->UnLoadAsset(asset);
    } catch (const std::exception& e) {
        P::LogException(e);
    }
}

void Finish(DataManager::DataFileOutcome& outcome, bool loaded, std::string detail) {
    outcome.state =
        loaded ? DataManager::DataFileOutcome::State::Loaded : DataManager::DataFileOutcome::State::Failed;
    outcome.detail = std::move(detail);
    const std::string line = "DataManager: " + outcome.path + ": " + outcome.detail;
    if (loaded)
        P::Log(line);
    else
        P::LogError(line);
}

}  // namespace

void DataManager::RequestAreaFile(std::string_view path, Game::DB::SceneType scene) {
    RW_PATCH(DataManager, RequestAreaFile, path, scene);
    // Resets the entry, so a repeated request does not show the previous result while it waits.
    Outcome(path) = {std::string(path), DataFileOutcome::State::Pending, {}};
    // m_alive is dropped with the manager. The callback tests this weak_ptr before using `this`,
    // which would otherwise point at a destroyed object.
    std::weak_ptr<int> alive = m_alive;
    RequestFile(
        path, [this, alive, path = std::string(path), scene](std::shared_ptr<const engine::TextAsset> asset) {
            if (alive.expired()) return;
            DataFileOutcome& outcome = Outcome(path);
            // Stays null when the file is missing or does not parse, and is stored for the scene
            // all the same. Readers of areaData must therefore expect an entry with a null value.
            std::shared_ptr<const AreaData> data;
            if (!asset) {
                Finish(outcome, false, "did not load; no areas for the scene");
            } else {
                try {
                    data = AreaData::Parse(asset->Text());
                    Finish(outcome, true, std::to_string(data->Count()) + " areas");
                } catch (const std::exception& e) {
                    Finish(outcome, false,
                           std::string("is not area data (") + e.what() + "); no areas for the scene");
                }
            }
            (*areaData)[scene] = std::move(data);
            // Comes after the parse, which reads the asset's text.
            Release(asset);
        });
}

void DataManager::RequestIntersectFile() {
    RW_PATCH(DataManager, RequestIntersectFile);
    const std::string path(kIntersectFile);
    Outcome(path) = {path, DataFileOutcome::State::Pending, {}};
    std::weak_ptr<int> alive = m_alive;
    RequestFile(path, [this, alive, path](std::shared_ptr<const engine::TextAsset> asset) {
        if (alive.expired()) return;
        DataFileOutcome& outcome = Outcome(path);
        if (!asset) {
            Finish(outcome, false, "did not load; no intersections");
            return;
        }
        ReadIntersect(asset->Text(), outcome);
        Release(asset);
    });
}

// Adds to IntersectData without clearing it, so on a repeated load the keys already present are
// refused and keep their old lists. Starting empty, {"3":[1,2],"03":[4],"x":[5]} stores one list
// and logs "1 intersections, 2 members refused".
void DataManager::ReadIntersect(std::string_view text, DataFileOutcome& outcome) {
    std::size_t refused = 0;
    const bool read = ReadIntersections(text, IntersectData, [&](const std::string& why) {
        ++refused;
        P::LogError("DataManager: " + outcome.path + ": " + why);
    });
    if (!read) {
        Finish(outcome, false, "is not a JSON object; no intersections");
        return;
    }
    Finish(outcome, true,
           std::to_string(IntersectData.size()) + " intersections" +
               (refused ? ", " + std::to_string(refused) + " members refused" : std::string()));
}

bool DataManager::ReadIntersections(std::string_view text, IntersectMap& into,
                                    const std::function<void(const std::string&)>& refuse) {
    // The whole text is parsed into the reader before `into` is touched, so a syntax error near
    // the end cannot leave half the members stored.
    IntersectReader reader;
    if (!nlohmann::json::sax_parse(text, &reader)) return false;
    for (IntersectReader::Member& member : reader.members) {
        const std::string& name = member.name;
        std::int32_t key = 0;
        if (!ParseMemberName(name, key)) {
            // The name may be any text of any length here, so only its first 64 bytes go into the
            // message.
            refuse("member \"" + name.substr(0, 64) + "\" is not a decimal int32; skipped");
            continue;
        }
        // Has to be tested before the list is used: for {"5":{"a":1}} the reader still collects 1
        // at depth 2 with allInt32 true, and without this check key 5 would get the list [1].
        if (!member.isArray) {
            refuse("member \"" + name + "\" is not an array; skipped");
            continue;
        }
        if (!member.allInt32) {
            refuse("member \"" + name + "\" holds a value that is not an int32; skipped");
            continue;
        }
        if (!into.try_emplace(key, std::move(member.list)).second) {
            refuse("member \"" + name + "\" repeats the key " + std::to_string(key) + "; the first is kept");
            continue;
        }
    }
    return true;
}

void DataManager::SetMapFormationData(std::shared_ptr<const Game::DB::map_formation_tb> table) {
    RW_PATCH(DataManager, SetMapFormationData, table);
    mapFormationData = std::move(table);
}

// True means the must-wait tables are bound. The area and intersection files may still be pending
// or have failed; DataFiles() tells which.
bool DataManager::IsReady() const {
    RW_PATCH(DataManager, IsReady);
    return isReady;
}

// Returns the member itself, not a copy, so a reference kept by the caller shows the new list
// after the table is bound again. The three getters below work the same way.
const DataManager::BoundList<::prestige>& DataManager::PrestigesList() const {
    RW_PATCH(DataManager, PrestigesList);
    return prestigeList;
}

const DataManager::BoundList<::mini_map>& DataManager::GetMiniMapList() const {
    RW_PATCH(DataManager, GetMiniMapList);
    return miniMap;
}

const DataManager::BoundList<::ImperialWarReward>& DataManager::GetImperialWarRewards() const {
    RW_PATCH(DataManager, GetImperialWarRewards);
    return imperialWarRewards;
}

const DataManager::BoundList<::static_guide>& DataManager::GetStaticGuide() const {
    RW_PATCH(DataManager, GetStaticGuide);
    return staticGuideList;
}
