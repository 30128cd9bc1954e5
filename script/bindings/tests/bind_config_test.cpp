// Records and tables from Lua through TableRecordInfo: columns read and set by name, wrong names
// and kinds refused, a table found where the loader handed it on.
#include <memory>

#include "config/generated/records/hero.h"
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

}  // namespace
