// TableMgr and the records as the scripts see them: a table's rows, and each row's columns by
// name through its TableRecordInfo (row:Get("heroName"), row:Set("level", 3)).
#include <lua.hpp>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/generated/table_registry.h"
#include "config/table_data.h"
#include "config/table_mgr.h"
#include "foundation/serialize/rw_binary_reader.h"
#include "foundation/serialize/rw_binary_writer.h"
#include "platform/base/no_destructor.h"
#include "script/bindings/script_bindings.h"
#include "script/lua/lua_class.h"
#include "script/lua/lua_function.h"
#include "script/lua/lua_lazy_class.h"
#include "script/lua/lua_ref.h"
#include "script/lua/script_binder.h"

namespace ScriptBindings {

namespace {

std::function<std::shared_ptr<TableDataBase>(TableID)>& TableSource() {
    static std::function<std::shared_ptr<TableDataBase>(TableID)> source;
    return source;
}

const TableColumnInfo& ColumnOf(const TableData& row, std::string_view name) {
    const TableColumnInfo* column = row.GetRecordInfo().FindColumn(name);
    if (!column)
        throw lua::LuaException("record " + std::string(row.GetRecordInfo().name) + " has no column '" +
                                std::string(name) + "'");
    return *column;
}

void PushJson(lua_State* L, const nlohmann::json& v, int depth = 0) {
    if (depth > 64) throw lua::LuaException("column value nested too deep");
    lua::CheckStack(L, 3);
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            lua_pushnil(L);
            break;
        case nlohmann::json::value_t::boolean:
            lua_pushboolean(L, v.get<bool>());
            break;
        case nlohmann::json::value_t::number_integer:
            lua_pushinteger(L, v.get<std::int64_t>());
            break;
        case nlohmann::json::value_t::number_unsigned:
            lua_pushinteger(L, static_cast<lua_Integer>(v.get<std::uint64_t>()));
            break;
        case nlohmann::json::value_t::number_float:
            lua_pushnumber(L, v.get<double>());
            break;
        case nlohmann::json::value_t::string: {
            const auto& s = v.get_ref<const std::string&>();
            lua_pushlstring(L, s.data(), s.size());
            break;
        }
        case nlohmann::json::value_t::array: {
            lua_createtable(L, static_cast<int>(v.size()), 0);
            lua_Integer i = 1;
            for (const auto& e : v) {
                PushJson(L, e, depth + 1);
                lua_rawseti(L, -2, i++);
            }
            break;
        }
        case nlohmann::json::value_t::object: {
            lua_createtable(L, 0, static_cast<int>(v.size()));
            for (const auto& [key, e] : v.items()) {
                lua_pushlstring(L, key.data(), key.size());
                PushJson(L, e, depth + 1);
                lua_rawset(L, -3);
            }
            break;
        }
        default:
            lua_pushnil(L);
            break;
    }
}

// A Lua value as the JSON form of a column: tables with keys 1..n are arrays, others objects.
nlohmann::json ReadJson(lua_State* L, int idx, int depth = 0) {
    if (depth > 64) throw lua::LuaException("column value nested too deep");
    idx = lua_absindex(L, idx);
    switch (lua_type(L, idx)) {
        case LUA_TNIL:
            return nullptr;
        case LUA_TBOOLEAN:
            return lua_toboolean(L, idx) != 0;
        case LUA_TNUMBER:
            if (lua_isinteger(L, idx)) return static_cast<std::int64_t>(lua_tointeger(L, idx));
            return lua_tonumber(L, idx);
        case LUA_TSTRING: {
            std::size_t n = 0;
            const char* s = lua_tolstring(L, idx, &n);
            return std::string(s, n);
        }
        case LUA_TTABLE: {
            lua::CheckStack(L, 3);
            const lua_Unsigned n = lua_rawlen(L, idx);
            bool array = true;
            lua_pushnil(L);
            while (lua_next(L, idx)) {
                if (!lua_isinteger(L, -2) || lua_tointeger(L, -2) < 1 ||
                    static_cast<lua_Unsigned>(lua_tointeger(L, -2)) > n)
                    array = false;
                lua_pop(L, 1);
            }
            nlohmann::json out = array ? nlohmann::json::array() : nlohmann::json::object();
            if (array) {
                for (lua_Unsigned i = 1; i <= n; ++i) {
                    lua_rawgeti(L, idx, static_cast<lua_Integer>(i));
                    out.push_back(ReadJson(L, -1, depth + 1));
                    lua_pop(L, 1);
                }
            } else {
                lua_pushnil(L);
                while (lua_next(L, idx)) {
                    if (lua_type(L, -2) != LUA_TSTRING) {
                        lua_pop(L, 2);
                        throw lua::LuaException("a record value's keys are texts");
                    }
                    out[lua_tostring(L, -2)] = ReadJson(L, -1, depth + 1);
                    lua_pop(L, 1);
                }
            }
            return out;
        }
        default:
            throw lua::LuaException(std::string("a ") + luaL_typename(L, idx) + " is no column value");
    }
}

std::shared_ptr<TableDataBase> TableByName(std::string_view name) {
    const TableDescriptor* table = FindTable(name);
    if (!table) return nullptr;
    if (auto held = TableMgr::Instance().GetTableData(table->id)) return held;
    return TableSource() ? TableSource()(table->id) : nullptr;
}

// row.<column>: the column's value by the rule of row:Get.
class ColumnGet final : public lua::Overload {
public:
    explicit ColumnGet(const TableColumnInfo& column) : Overload(1, 1), m_column(column) {}
    int Score(lua_State* L, int base, int) const override {
        return lua::MatchObject<TableData>(L, base, false);
    }
    int Invoke(lua_State* L, int base) const override {
        const nlohmann::json value = m_column.get(lua::ToReference<TableData>(L, base));
        PushJson(L, value);
        return 1;
    }

private:
    const TableColumnInfo& m_column;
};

// row.<column> = value: the column's setter, which refuses a value of the wrong type or range.
class ColumnSet final : public lua::Overload {
public:
    ColumnSet(const TableColumnInfo& column, std::string_view record)
        : Overload(2, 1), m_column(column), m_record(record) {}
    int Score(lua_State* L, int base, int) const override {
        return lua::MatchObject<TableData>(L, base, false);
    }
    int Invoke(lua_State* L, int base) const override {
        TableData& row = lua::ToReference<TableData>(L, base);
        const nlohmann::json value = ReadJson(L, base + 1);
        try {
            m_column.set(row, value);
        } catch (const std::exception& e) {
            throw lua::LuaException(std::string(m_record) + "." + std::string(m_column.name) + ": " +
                                    e.what());
        }
        return 0;
    }

private:
    const TableColumnInfo& m_column;
    std::string_view m_record;
};

std::unique_ptr<lua::Function> Accessor(std::string_view className, std::string_view name,
                                        std::unique_ptr<lua::Overload> overload) {
    auto fn = std::make_unique<lua::Function>();
    fn->name.reserve(className.size() + 1 + name.size());
    fn->name.append(className).append(".").append(name);
    fn->overloads.push_back(std::move(overload));
    return fn;
}

// The column accessors of a record class as every Lua state shares them: they hold nothing but
// the record's column descriptions, which live as long as the process, so they are made once
// (for all records at the first bind) and only read afterwards. A state's class points at them.
using ColumnMembers = lua::StringMap<lua::Member>;
// Null for a record registered after the first bind.
const ColumnMembers* SharedColumns(const TableRecordInfo& info) {
    using Surfaces = std::unordered_map<const TableRecordInfo*, ColumnMembers>;
    static NoDestructor<Surfaces> surfaces{[] {
        Surfaces made;
        for (const TableRecordInfo* record : AllRecordInfos()) {
            ColumnMembers& members = made[record];
            members.reserve(record->columns.size());
            for (const TableColumnInfo& column : record->columns) {
                lua::Member& m = members[std::string(column.name)];
                m.get = Accessor(record->name, column.name, std::make_unique<ColumnGet>(column));
                m.set =
                    Accessor(record->name, column.name, std::make_unique<ColumnSet>(column, record->name));
            }
        }
        return made;
    }()};
    const auto it = surfaces->find(&info);
    return it == surfaces->end() ? nullptr : &it->second;
}

void AddStatic(lua_State* L, lua::ClassInfo& cls, std::string_view name,
               std::unique_ptr<lua::Overload> overload) {
    lua::Function& fn = cls.FunctionNamed(name);
    const bool first = fn.overloads.empty();
    fn.overloads.push_back(std::move(overload));
    if (!first) return;
    lua::CheckStack(L, 3);
    lua_rawgeti(L, LUA_REGISTRYINDEX, cls.table);
    lua_pushlstring(L, name.data(), name.size());
    lua::PushFunction(L, fn);
    lua_rawset(L, -3);
    lua_pop(L, 1);
}

// A row of the record made and read back by its class's Reader and Writer (the columns after the
// row marker, as in a table file).
auto RecordReader(const TableRecordInfo* record) {
    return [record](const std::vector<std::uint8_t>& bytes) {
        Rw::Serialize::RwBinaryReader reader{std::span<const std::uint8_t>(bytes)};
        return std::shared_ptr<TableData>(record->read(reader));
    };
}

auto RecordWriter(const TableRecordInfo* record) {
    return [record](const TableData& row) {
        if (&row.GetRecordInfo() != record)
            throw lua::LuaException(std::string(record->name) + ".Writer takes a " +
                                    std::string(record->name) + " row, not a " +
                                    std::string(row.GetRecordInfo().name) + " row");
        std::vector<std::uint8_t> bytes;
        Rw::Serialize::RwBinaryWriter writer(bytes);
        record->write(writer, row);
        writer.Flush();
        return bytes;
    };
}

// The record class's members on its class, once the class table is prepared: the TableData base,
// the columns, the constructor, and (unless the table has them already) Reader and Writer.
void CompleteRecordClass(lua_State* L, lua::ClassInfo& cls, const TableRecordInfo& info, bool statics) {
    if (!cls.DerivesFrom(typeid(TableData)))
        cls.bases.push_back(lua::BaseLink{&lua::ClassOf<TableData>(L), [](void* p) { return p; }});
    // A class bound here first shares the columns; one that has members of its own already
    // gets its own accessors, which replace those of a column's name as they always did.
    const ColumnMembers* shared = SharedColumns(info);
    if (shared && cls.members.empty() && !cls.sharedMembers && cls.name == info.name) {
        cls.sharedMembers = shared;
    } else {
        for (const TableColumnInfo& column : info.columns) {
            lua::Member& m = cls.members[std::string(column.name)];
            m.get = Accessor(cls.name, column.name, std::make_unique<ColumnGet>(column));
            m.set = Accessor(cls.name, column.name, std::make_unique<ColumnSet>(column, info.name));
        }
    }
    const TableRecordInfo* record = &info;
    auto make = [record] { return std::shared_ptr<TableData>(record->create()); };
    if (!cls.constructor) cls.constructor = &cls.FunctionNamed(".ctor");
    cls.constructor->overloads.push_back(lua::MakeOverload(make, 0));
    if (!statics) return;
    AddStatic(L, cls, "Reader", lua::MakeOverload(RecordReader(record), 0));
    AddStatic(L, cls, "Writer", lua::MakeOverload(RecordWriter(record), 0));
}

// One record class from its description: CS.<record>() makes a row with the record's defaults,
// row.<column> reads and writes each column, CS.<record>.Reader(bytes) reads a row from the bytes
// CS.<record>.Writer(row) gives (the columns after the row marker, as in a table file). Rows of
// the class, however they reach the scripts, are instances of it and keep TableData's operations.
void BindRecord(lua_State* L, const TableRecordInfo& info) {
    const std::unique_ptr<TableData> proto = info.create();
    // The class is found by the row's own type; its TableData must sit at the row's address.
    if (dynamic_cast<const void*>(proto.get()) != static_cast<const void*>(proto.get())) return;
    const TableData& row = *proto;
    lua::ClassInfo& cls = lua::Core::Of(L).ClassFor(typeid(row), info.name);
    lua::PrepareClass(L, cls);
    CompleteRecordClass(L, cls, info, true);
    ScriptBinder binder(L);
    BindRecordExtrasOf(binder, typeid(row));
}

// What every state shares of a record class, made once per process: the row's own type (null
// when the row's TableData is not at its address: such a record has no class), and the Reader
// and Writer of its class table (they hold only the record's description).
struct RecordSurface {
    const TableRecordInfo* info = nullptr;
    const std::type_info* rowType = nullptr;
    lua::Function reader;
    lua::Function writer;
    lua::LazyClass lazy;  // the class's binding at its first use
};

void BindPublishedRecord(lua_State* L, const void* data);

// Null for a record registered after the first bind.
const RecordSurface* SurfaceOf(const TableRecordInfo& info) {
    using Surfaces = std::unordered_map<const TableRecordInfo*, RecordSurface>;
    static NoDestructor<Surfaces> surfaces{[] {
        Surfaces made;
        for (const TableRecordInfo* record : AllRecordInfos()) {
            RecordSurface& surface = made[record];
            surface.info = record;
            const std::unique_ptr<TableData> proto = record->create();
            const TableData& row = *proto;
            if (dynamic_cast<const void*>(&row) == static_cast<const void*>(&row))
                surface.rowType = &typeid(row);
            surface.lazy = lua::LazyClass{surface.rowType, &BindPublishedRecord, &surface};
            const std::string name(record->name);
            surface.reader.name = name + ".Reader";
            surface.reader.overloads.push_back(lua::MakeOverload(RecordReader(record), 0));
            surface.writer.name = name + ".Writer";
            surface.writer.overloads.push_back(lua::MakeOverload(RecordWriter(record), 0));
        }
        return made;
    }()};
    const auto it = surfaces->find(&info);
    return it == surfaces->end() ? nullptr : &it->second;
}

// The binding of a lazily published record class, at its first use.
void BindPublishedRecord(lua_State* L, const void* data) {
    const auto& surface = *static_cast<const RecordSurface*>(data);
    lua::ClassInfo& cls = lua::Core::Of(L).ClassFor(*surface.rowType, surface.info->name);
    if (!lua::AdoptLazyClassTable(L, cls)) lua::PrepareClass(L, cls);
    CompleteRecordClass(L, cls, *surface.info, false);
    ScriptBinder binder(L);
    BindRecordExtrasOf(binder, *surface.rowType);
}

void PushRawFunction(lua_State* L, const char* name, const lua::Function& fn) {
    lua_pushstring(L, name);
    lua::PushFunction(L, fn);
    lua_rawset(L, -3);
}

// A record class as the scripts see it, bound when first used: its class table is under the
// root from the start with its Reader and Writer, as a bound one is (a script iterating or
// indexing CS sees what it always saw). A class that another binding made already (an earlier
// record's of the same row type is bound first), or a record registered after the first bind, is
// bound at once.
void PublishRecord(lua_State* L, const TableRecordInfo& info) {
    const RecordSurface* surface = SurfaceOf(info);
    if (!surface) {
        BindRecord(L, info);
        return;
    }
    if (!surface->rowType) return;
    if (lua::Core::Of(L).classes.contains(*surface->rowType) || lua::BindLazyClass(L, *surface->rowType)) {
        BindRecord(L, info);
        return;
    }
    lua::PublishLazyClass(L, std::string(info.name), surface->lazy, 2);
    PushRawFunction(L, "Reader", surface->reader);
    PushRawFunction(L, "Writer", surface->writer);
    lua_pop(L, 1);
}

}  // namespace

void SetTableSource(std::function<std::shared_ptr<TableDataBase>(TableID)> source) {
    TableSource() = std::move(source);
}

void BindConfig(ScriptBinder& b) {
    b.Class<TableMgr>()
        .Static("Instance", &TableMgr::Instance)
        .Method("IsReady", &TableMgr::IsReady)
        // A table by its name ("hero"), wherever the loader put it; nil when not loaded.
        .Static("GetTable", &TableByName)
        .Static("GetTableAsset", &TableMgr::GetTableAsset)
        .Static("VerifyTbFile", &TableMgr::VerifyTbFile);

    b.Class<TableDataBase>()
        .Property("Count", [](TableDataBase& t) { return static_cast<std::int64_t>(t.RowCount()); })
        .Method("RowCount", [](TableDataBase& t) { return static_cast<std::int64_t>(t.RowCount()); })
        // 0-based; nil for a null row or an index out of range.
        .Method("RowAt",
                [](TableDataBase& t, std::int64_t i) -> const TableData* {
                    return i >= 0 && static_cast<std::size_t>(i) < t.RowCount()
                               ? t.RowAt(static_cast<std::size_t>(i))
                               : nullptr;
                })
        .Property("RecordName", [](TableDataBase& t) { return std::string(t.RowInfo().name); });

    b.Class<TableData>()
        // A new row of a record class with its defaults; nil for an unknown record.
        .Static("Create",
                [](std::string_view record) -> std::shared_ptr<TableData> {
                    for (const TableRecordInfo* info : AllRecordInfos())
                        if (info->name == record) return std::shared_ptr<TableData>(info->create());
                    return nullptr;
                })
        .Property("RecordName", [](TableData& row) { return std::string(row.GetRecordInfo().name); })
        .Method("Columns",
                [](TableData& row) {
                    std::vector<std::string> names;
                    for (const TableColumnInfo& c : row.GetRecordInfo().columns)
                        names.emplace_back(c.name);
                    return names;
                })
        // The column's value (numbers, texts, booleans, arrays and nested records as tables).
        .Method("Get",
                [](TableData& row, const lua::LuaRef& column) {
                    lua_State* L = column.State();
                    const nlohmann::json value = ColumnOf(row, column.As<std::string>()).get(row);
                    lua::StackGuard guard(L);
                    PushJson(L, value);
                    return lua::LuaRef(L, -1);
                })
        // Throws naming the column when the value has the wrong type or is out of range.
        .Method("Set", [](TableData& row, std::string_view column, const lua::LuaRef& value) {
            lua_State* L = value.State();
            lua::StackGuard guard(L);
            value.Push(L);
            const TableColumnInfo& info = ColumnOf(row, column);
            try {
                info.set(row, ReadJson(L, -1));
            } catch (const std::exception& e) {
                throw lua::LuaException(std::string(row.GetRecordInfo().name) + "." + std::string(column) +
                                        ": " + e.what());
            }
        });

    lua::ReserveLazyClasses(b.L(), static_cast<int>(AllRecordInfos().size()));
    for (const TableRecordInfo* info : AllRecordInfos())
        PublishRecord(b.L(), *info);
    BindRecordExtras(b);
}

}  // namespace ScriptBindings
