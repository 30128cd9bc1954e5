// The chained-buff index: rows filed by trigger in table order, BaseIDs before BaseTypes, the
// chained application, and the rows of a real table load reaching the index.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/buffs/battle_buffs_startup.h"
#include "battle/buffs/buff_add_managr.h"
#include "battle/buffs/buff_factory.h"
#include "battle/buffs/tests/buffs_fixture.h"
#include "config/generated/records/buff_add.h"
#include "config/tests/table_load_fixture.h"

namespace {

using targeting_test::Unit;

// Builds one row in memory, so a test can choose trigger, ids and types without loading a table.
std::unique_ptr<buff_add> AddRow(std::int32_t id, std::int32_t target, std::int32_t trigger,
                                 std::vector<std::int32_t> ids, std::vector<BuffTypeEnum> types) {
    auto row = std::make_unique<buff_add>();
    row->Id = id;
    row->TargetBuffId = target;
    row->TriggerBuffId = trigger;
    row->BaseIDs = std::move(ids);
    row->BaseTypes = std::move(types);
    return row;
}

// Reduces rows to their ids, so that one comparison checks both which rows came back and their
// order.
std::vector<std::int32_t> Ids(const BuffAddManagr::Rows& rows) {
    std::vector<std::int32_t> ids;
    for (const buff_add* r : rows)
        ids.push_back(r->Id);
    return ids;
}

class BuffAddTest : public buffs_test::BuffsFixture {
protected:
    // The rows move into a shared list, and after this call the test reaches them only through the
    // index.
    void Index(std::vector<std::unique_ptr<buff_add>> rows) {
        auto list = std::make_shared<DataIndex::RowList<buff_add>>(std::move(rows));
        BuffAddManagr::InitTable(list);
    }
};

// Four of the five rows share trigger 5, and row 2 with trigger 6 must stay out of their list.
TEST_F(BuffAddTest, RowsFireByTheirIdsFirstThenByTheirTypesInTableOrder) {
    std::vector<std::unique_ptr<buff_add>> rows;
    rows.push_back(AddRow(1, 900, 5, {7}, {BuffTypeEnum::Stay}));  // ids given: the types never count
    rows.push_back(AddRow(2, 901, 6, {}, {}));
    rows.push_back(AddRow(3, 902, 5, {}, {BuffTypeEnum::Stay}));
    rows.push_back(AddRow(4, 903, 5, {8, 9}, {}));
    rows.push_back(AddRow(5, 904, 5, {}, {}));  // neither: never fires
    Index(std::move(rows));

    ASSERT_NE(BuffAddManagr::Get(5), nullptr);
    // Row 5 is filed although it can never fire: filing looks at the trigger alone, and the
    // conditions are tested later by FiringRows.
    EXPECT_EQ(Ids(*BuffAddManagr::Get(5)), (std::vector<std::int32_t>{1, 3, 4, 5}));
    // 7 occurs only as a base id, and a base id does not make an entry in the index.
    EXPECT_EQ(BuffAddManagr::Get(7), nullptr);

    // The ids and types that count as present, and the rows expected to fire for them.
    struct Case {
        std::set<std::int32_t> ids;
        std::set<BuffTypeEnum> types;
        std::vector<std::int32_t> firing;
    };
    // Stay alone fires row 3 but not row 1, whose ids take precedence over its type. Id 9 alone
    // satisfies row 4, which lists 8 and 9, so one match is enough.
    const std::vector<Case> cases{
        {{}, {BuffTypeEnum::Stay}, {3}},           {{7}, {}, {1}}, {{9}, {BuffTypeEnum::Stay}, {3, 4}},
        {{7, 8}, {BuffTypeEnum::Stay}, {1, 3, 4}}, {{}, {}, {}},
    };
    for (const Case& c : cases) {
        const auto firing = BuffAddManagr::FiringRows(
            5, [&](std::int32_t id) { return c.ids.contains(id); },
            [&](BuffTypeEnum type) { return c.types.contains(type); });
        EXPECT_EQ(Ids(firing), c.firing);
    }

    // A new set-up replaces the index.
    Index({});
    // Trigger 5 had four rows before, so a null here shows that old entries do not survive an
    // empty set-up.
    EXPECT_EQ(BuffAddManagr::Get(5), nullptr);
}

TEST_F(BuffAddTest, EachFiringRowAppliesItsBuffToTheUnitOnce) {
    Unit* unit = Put({0, 0, 0}, false);
    // Buff rows exist for 900 and 902 only, which leaves 901 as the chained buff that cannot be
    // made.
    Row(900);
    Row(902);
    std::vector<std::unique_ptr<buff_add>> rows;
    rows.push_back(AddRow(1, 900, 5, {7}, {}));
    rows.push_back(AddRow(2, 901, 5, {7}, {}));  // no row for 901: nothing
    rows.push_back(AddRow(3, 902, 5, {7}, {}));
    Index(std::move(rows));

    // Id 7 counts as present, so all three rows fire and only the missing buff row makes a
    // difference.
    BuffAddManagr::ApplyChainedBuffs(
        *unit, 5, [](std::int32_t id) { return id == 7; }, nullptr);
    EXPECT_EQ(BuffFactory::FiledCount(-1), 2u) << "two chained buffs applied and recycled";
}

// The loader's buff_add table, set up through DataManager, reaches the index.
class BuffAddLoadTest : public loadtest::TableLoadTest {
protected:
    void SetUp() override {
        loadtest::TableLoadTest::SetUp();
        // The table is bound before the test starts the load, so that the loaded rows have
        // somewhere to go.
        binder->dm.SetBuffAddManagr(std::make_shared<BuffAddManagrTable>());
    }
    void TearDown() override {
        // The index is reached through static calls and does not belong to the fixture, so it is
        // emptied here for the tests that follow.
        BuffAddManagr::Clear();
        loadtest::TableLoadTest::TearDown();
    }
};

TEST_F(BuffAddLoadTest, TheLoadedRowsAreIndexed) {
    const TableDescriptor* t = FindTable(TableID::buff_add);
    ASSERT_NE(t, nullptr);
    // The rows are written as table bytes and read back by the loader, so the test covers the
    // reading of ids and types as well as the index.
    const auto bytes = t->WriteJsonRows(nlohmann::json::parse(R"([
        {"Id": 1, "TargetBuffId": 300, "TriggerBuffId": 12, "BaseIDs": [4]},
        {"Id": 2, "TargetBuffId": 301, "TriggerBuffId": 13, "BaseTypes": [3]},
        {"Id": 3, "TargetBuffId": 302, "TriggerBuffId": 12, "BaseTypes": [1]}
    ])"),
                                        t->name);
    WriteRaw(TableID::buff_add, std::string(bytes.begin(), bytes.end()));
    TableMgr::Instance().StartLoad();
    RunLoad();
    // Stops here with the loader's own message, since a failed load would make the checks below
    // meaningless.
    ASSERT_TRUE(TableMgr::Instance().IsReady()) << TableMgr::Instance().FailureMessage();

    const BuffAddManagr::Rows* rows = BuffAddManagr::Get(12);
    ASSERT_NE(rows, nullptr);
    // Rows 1 and 3 share trigger 12 and keep their table order although row 2 lies between them.
    EXPECT_EQ(Ids(*rows), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ((*rows)[0]->TargetBuffId, 300);
    ASSERT_NE(BuffAddManagr::Get(13), nullptr);
    // The number 3 in the JSON must arrive as the enum value Vertigo.
    EXPECT_EQ(BuffAddManagr::Get(13)->front()->BaseTypes, std::vector<BuffTypeEnum>{BuffTypeEnum::Vertigo});
}

}  // namespace
