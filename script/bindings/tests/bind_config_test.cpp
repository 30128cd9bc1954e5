// Records and tables from Lua through TableRecordInfo: columns read and set by name, wrong names
// and kinds refused, a table found where the loader handed it on.
#include <memory>
#include <string>

#include "config/generated/records/hero.h"
#include "config/generated/records/tech.h"
#include "config/table_data.h"
#include "script/bindings/tests/binding_fixture.h"

namespace {

using bindings_test::Case;

// A hero table of two rows, as DataManager would hold it.
class HeroTable final : public TableDataBase {
public:
    HeroTable() {
        for (int id : {11, 12}) {
            auto row = std::make_unique<hero>();
            row->Id = id;
            rows.push_back(std::move(row));
        }
    }
    std::size_t RowCount() const override { return rows.size(); }
    const TableData* RowAt(std::size_t i) const override { return rows[i].get(); }
    const TableRecordInfo& RowInfo() const override { return rows[0]->GetRecordInfo(); }
    std::vector<std::unique_ptr<hero>> rows;
};

class ConfigBindingTest : public bindings_test::BindingTest {
public:
    ConfigBindingTest() { ScriptBindings::BindConfig(env.Binder()); }
    ~ConfigBindingTest() override { ScriptBindings::SetTableSource({}); }
};

TEST_F(ConfigBindingTest, RecordColumnsByName) {
    Run({{"CS.TableMgr.GetTable('hero')", "nil"}, {"CS.TableMgr.GetTable('no_such_table')", "nil"}});
    auto table = std::make_shared<HeroTable>();
    ScriptBindings::SetTableSource([table](TableID id) -> std::shared_ptr<TableDataBase> {
        return id == TableID::hero ? table : nullptr;
    });
    env.DoString("row = CS.TableData.Create('hero')", "make");
    Run({
        {"CS.TableMgr.GetTable('hero').Count", "2"},
        {"CS.TableMgr.GetTable('hero'):RowAt(1):Get('Id')", "12"},
        {"CS.TableMgr.GetTable('hero'):RowAt(2)", "nil"},
        {"CS.TableMgr.GetTable('hero').RecordName", "hero"},
        {"row.RecordName", "hero"},
        {"row:Columns()[0]", "Id"},
        {"(function() row:Set('name', '关羽') return row:Get('name') end)()", "关羽"},
        {"(function() row:Set('heroQualityAdd', 1.5) return row:Get('heroQualityAdd') end)()", "1.5"},
        {"(function() row:Set('name1', {'a', 'b'}) return #row:Get('name1') .. row:Get('name1')[2] end)()",
         "2b"},
        {"CS.TableData.Create('nothing')", "nil"},
        {"row:Get('noColumn')", "has no column 'noColumn'", true},
        {"row:Set('Id', 'text')", "hero.Id: ", true},
        {"row:Set('Id', function() end)", "no column value", true},
    });
    // A column set from Lua is the row's own field.
    hero* first = table->rows[0].get();
    env.DoString("CS.TableMgr.GetTable('hero'):RowAt(0):Set('Id', 99)", "set");
    EXPECT_EQ(first->Id, 99);
}

// Every record class is a class of its own: its constructor, its columns as fields, its Reader
// and Writer; rows of a table are instances of it. A table of cases over the classes the scripts
// use most.
TEST_F(ConfigBindingTest, RecordClassesWithColumnFieldsReaderAndWriter) {
    auto table = std::make_shared<HeroTable>();
    ScriptBindings::SetTableSource([table](TableID id) -> std::shared_ptr<TableDataBase> {
        return id == TableID::hero ? table : nullptr;
    });
    const char* records[] = {
        "type_union_skill", "type_union_skillLevel", "noble",    "noble_disc",   "headIcon", "point", "sale",
        "vip_previlege",    "vip_subscribe",         "mainTask", "cityBuilding", "tech"};
    for (const char* record : records) {
        SCOPED_TRACE(record);
        env.SetGlobal("name", std::string(record));
        Run({
            {"CS[name]().RecordName", record},
            {"(function() local r = CS[name](); r.Id = 77; return r.Id .. ',' .. r:Get('Id') end)()",
             "77,77"},
            {"(function() local r = CS[name](); r.Id = 5; local back = CS[name].Reader(CS[name].Writer(r));"
             " return back.RecordName .. back.Id .. tostring(back ~= r) end)()",
             std::string(record) + "5true"},
        });
    }
    Run({
        {"(function() local p = CS.point(); p['function'] = 'open'; p.para = 'x|y';"
         " return p['function'] .. p.para end)()",
         "openx|y"},
        {"(function() local s = CS.mainTask(); s.incidentType = 3; return s.incidentType end)()", "3"},
        {"CS.point().noColumn", "nil"},
        {"CS.point().Id = 'text'", "point.Id: ", true},
        {"CS.point().noColumn = 1", "has no writable member 'noColumn'", true},
        {"CS.point.Writer(CS.noble())", "point.Writer takes a point row, not a noble row", true},
        {"CS.point.Reader('\\1')", "", true},
        {"CS.TableMgr.GetTable('hero'):RowAt(1).Id", "12"},  // a table's rows are of their class
        {"(function() local r = CS.TableMgr.GetTable('hero'):RowAt(0); r.Id = 31; return r:Get('Id') end)()",
         "31"},
    });
    EXPECT_EQ(table->rows[0]->Id, 31);
}

// A second state bound beside the first (and after it is gone) has the same record classes: the
// column accessors every state shares read and write that state's own rows, and a class that
// gains members of its own in one state keeps them there.
TEST_F(ConfigBindingTest, RecordColumnsAreTheSameInEveryState) {
    env.DoString("p = CS.point(); p.Id = 4; p.para = 'first'", "first");
    auto second = std::make_unique<lua::LuaEnv>();
    lua::AddNativeModules(*second);
    ScriptBindings::BindConfig(second->Binder());
    const auto eval = [](lua::LuaEnv& e, const std::string& expression) {
        return e.DoString("return tostring(" + expression + ")", "case")[0].As<std::string>();
    };
    second->DoString("p = CS.point(); p.Id = 9; p.para = 'second'", "second");
    EXPECT_EQ(eval(*second, "p.Id .. p.para .. p:Get('Id')"), "9second9");
    EXPECT_EQ(eval(env, "p.Id .. p.para"), "4first");
    EXPECT_NE(eval(env, "select(2, pcall(function() p.Id = 'x' end))").find("point.Id: "), std::string::npos);
    env.Dispose();
    EXPECT_EQ(eval(*second,
                   "(function() local r = CS.cityBuilding(); r.ResId = '5|6'; return"
                   " r.Id .. ',' .. #r.ResIdArray end)()"),
              "0,2");
    second->DoString("CS.hero().Id = 3", "after");
    EXPECT_EQ(eval(*second, "CS.point.Reader(CS.point.Writer(p)).para"), "second");
}

// Record classes are bound at their first use, with their class tables under CS from the start:
// the root lists the same classes before and after they are used, a class table stays the one
// table and lists its Reader and Writer before its first use, and each road to a class binds it
// (a row pushed from C++, a call, a static read or write); a class table a script replaced
// stays replaced once its class is bound.
TEST_F(ConfigBindingTest, RecordClassesBoundAtFirstUseLookTheSameBefore) {
    auto table = std::make_shared<HeroTable>();
    ScriptBindings::SetTableSource([table](TableID id) -> std::shared_ptr<TableDataBase> {
        return id == TableID::hero ? table : nullptr;
    });
    const std::string listing =
        "(function() local keys = {} for k, v in pairs(CS) do keys[#keys + 1] = k .. '=' .. tostring(v) end"
        " return table.concat(keys, ',') end)()";
    const std::string statics =
        "(function() local keys = {} for k in pairs(CS.noble) do keys[#keys + 1] = k end table.sort(keys)"
        " return table.concat(keys, ',') end)()";
    const std::string before = Eval(listing);
    ASSERT_NE(before.find("noble=table: "), std::string::npos);
    ASSERT_NE(before.find("hero=table: "), std::string::npos);
    env.DoString("nobleTable = CS.noble; heroTable = rawget(CS, 'hero')", "before");
    Run({
        {statics, "Reader,Writer"},
        {"CS.TableMgr.GetTable('hero'):RowAt(1).Id", "12"},
        {"rawequal(heroTable, CS.hero)", "true"},
        {"CS.hero.Reader(CS.hero.Writer(CS.TableMgr.GetTable('hero'):RowAt(0))).Id", "11"},
        {"CS.noble().RecordName", "noble"},
        {"rawequal(nobleTable, CS.noble)", "true"},
        {statics, "Reader,Writer"},
        {"CS.point.Id", "nil"},
        {"CS.sale.x = 1", "sale has no writable static 'x'", true},
    });
    EXPECT_EQ(Eval(listing), before);
    env.DoString("CS.vip_previlege = 5", "replace");
    Run({{"CS.TableData.Create('vip_previlege').RecordName", "vip_previlege"}, {"CS.vip_previlege", "5"}});
}

// cityBuilding's parsed model ids and the technology accessors as operations of their rows.
TEST_F(ConfigBindingTest, RecordOperationsBeyondTheColumns) {
    Run({
        {"(function() local b = CS.cityBuilding(); local before = tostring(b.ResIdArray);"
         " b.ResId = '101|x|102'; local ids = b.ResIdArray;"
         " return before .. ',' .. #ids .. ',' .. ids[0] .. ',' .. ids[1] end)()",
         "nil,2,101,102"},
        {"(function() local b = CS.cityBuilding(); local before = tostring(b._resIdArray); b.ResId = '7';"
         " local ids = b.ResIdArray; b:SetResId('8|9');"
         " return before .. ',' .. #ids .. ',' .. b.ResIdArray[1] .. ',' .. b._resIdArray.Count end)()",
         "nil,0,9,2"},  // the list handed out before is emptied
        {"(function() local t = CS.tech(); t.Id = 900001; t.layer = '3|5'; t.connect = '101|102';"
         " local p = t:GetPos(); local c = t:GetConnectArr();"
         " return p.x .. ',' .. p.y .. ',' .. #c .. ',' .. c[1] .. tostring(t:GetConnectArr() == c) end)()",
         "3,5,2,102true"},
        {"(function() local u = CS.techUpgrade(); u.Id = 900002; u.cost = '1_100;2_50';"
         " local c = u:GeCostPair(); return #c .. ',' .. c[1].Key .. '_' .. c[1].Value end)()",
         "2,2_50"},
        {"(function() local t = CS.tech(); t.Id = 900003; t.layer = 'bad'; return t:GetPos() end)()", "",
         true},
    });
}

// The extras come with the record class's own binding: none is made before a script or C++ uses
// the class, a row pushed from C++ has them, and binding them again adds nothing.
TEST_F(ConfigBindingTest, RecordOperationsBeyondTheColumnsComeWithTheClass) {
    lua_State* L = env.L();
    EXPECT_FALSE(lua::Core::Of(L).classes.contains(typeid(tech)));
    auto row = std::make_shared<tech>();
    row->Id = 900004;
    row->layer = "4|6";
    env.SetGlobal("pushed", row);
    Run({{"(function() local p = pushed:GetPos(); return p.x .. ',' .. p.y end)()", "4,6"}});
    lua::ClassInfo& cls = lua::ClassOf<tech>(L);
    const std::size_t operations = cls.functions.size();
    ScriptBinder binder(L);
    ScriptBindings::BindRecordExtrasOf(binder, typeid(tech));
    EXPECT_EQ(cls.functions.size(), operations);
    Run({{"pushed:GetPos().y", "6"}});
}

}  // namespace
