// Id lookups over the snake tables: the rows stay the loader's own, a later row with the same id
// wins the lookup, and a failing load leaves what was held.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/dm_hooks.h"
#include "config/dm_snaker.h"
#include "config/generated/table_registry.h"
#include "config/table_io.h"
#include "config/table_mgr.h"
#include "foundation/serialize/rw_binary_writer.h"

namespace {

struct NamedRow {
    std::int32_t Id = 0;
    std::string name;
};
using RowLookup = DataManagerAdv<NamedRow>;

std::shared_ptr<const RowLookup::Rows> Rows(
    std::initializer_list<std::pair<std::int32_t, const char*>> rows) {
    auto list = std::make_shared<RowLookup::Rows>();
    for (auto [id, name] : rows)
        list->push_back(std::make_unique<NamedRow>(NamedRow{id, name}));
    return list;
}

const RowLookup::IdOf kById = [](const NamedRow& r) { return r.Id; };

TEST(DataManagerAdv, LooksRowsUpByIdWithTheLaterDuplicateWinning) {
    EXPECT_EQ(RowLookup::GetByID(1), nullptr) << "nothing before the first load";
    EXPECT_EQ(RowLookup::list(), nullptr);

    auto rows = Rows({{1, "a"}, {2, "b"}, {1, "c"}});
    RowLookup::LoadList(kById, rows);
    EXPECT_EQ(RowLookup::list(), rows) << "the list itself";
    EXPECT_EQ(RowLookup::list()->size(), 3u) << "the list keeps both rows";
    ASSERT_NE(RowLookup::GetByID(1), nullptr);
    EXPECT_EQ(RowLookup::GetByID(1)->name, "c");
    EXPECT_EQ(RowLookup::GetByID(2)->name, "b");
    EXPECT_EQ(RowLookup::GetByID(3), nullptr);

    // A second load replaces both.
    RowLookup::LoadList(kById, Rows({{3, "d"}}));
    EXPECT_EQ(RowLookup::GetByID(1), nullptr);
    EXPECT_EQ(RowLookup::GetByID(3)->name, "d");
    EXPECT_EQ(RowLookup::list()->size(), 1u);

    // A null list, a null row or no selector fail and keep what was held.
    EXPECT_THROW(RowLookup::LoadList(kById, nullptr), std::invalid_argument);
    auto withNull = std::make_shared<RowLookup::Rows>();
    withNull->push_back(std::make_unique<NamedRow>(NamedRow{5, "e"}));
    withNull->push_back(nullptr);
    EXPECT_THROW(RowLookup::LoadList(kById, withNull), std::invalid_argument);
    EXPECT_THROW(RowLookup::LoadList(RowLookup::IdOf{}, Rows({{6, "f"}})), std::invalid_argument);
    EXPECT_EQ(RowLookup::GetByID(5), nullptr);
    EXPECT_EQ(RowLookup::GetByID(3)->name, "d");
}

std::vector<std::uint8_t> SnakerFoodFile(std::initializer_list<std::pair<std::int32_t, std::int32_t>> rows) {
    std::vector<std::unique_ptr<SnakerFood>> list;
    std::vector<const TableData*> view;
    for (auto [id, score] : rows) {
        auto r = std::make_unique<SnakerFood>();
        r->Id = id;
        r->score = score;
        r->resource = "food_" + std::to_string(score);
        view.push_back(r.get());
        list.push_back(std::move(r));
    }
    return TableIO::WriteTableFile(SnakerFood::RecordInfo(), view);
}

TEST(DMSnaker, TheLoaderFillsTheHookFromTheFile) {
    TableMgr& mgr = TableMgr::Instance();
    const engine::TextAsset asset("SnakerFoodSerialize", SnakerFoodFile({{7, 1}, {8, 2}, {7, 3}}));
    auto table = std::dynamic_pointer_cast<SnakerFoodSerialize>(mgr.LoadTable(asset, TableID::SnakerFood));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(DMSnakerFood::list().get(), &table->mSnakerFoods);
    EXPECT_EQ(DMSnakerFood::list()->size(), 3u);
    EXPECT_EQ(DMSnakerFood::GetByID(7), table->mSnakerFoods[2].get());
    EXPECT_EQ(DMSnakerFood::GetByID(7)->score, 3);
    EXPECT_EQ(DMSnakerFood::GetByID(8)->resource, "food_2");
    EXPECT_EQ(DMSnakerFood::GetByID(9), nullptr);

    // The rows outlive the loader's table object: the hook shares it.
    const SnakerFood* row = DMSnakerFood::GetByID(8);
    table.reset();
    EXPECT_EQ(DMSnakerFood::GetByID(8), row);
    EXPECT_EQ(row->score, 2);

    // A file holding a null list fails the hook, and so the table's load; the lookup stays.
    const engine::TextAsset nullList("SnakerFoodSerialize", {0x51, 0xFF, 0xFF, 0xFF, 0xFF, 0x1E});
    EXPECT_THROW(mgr.LoadTable(nullList, TableID::SnakerFood), std::invalid_argument);
    EXPECT_EQ(DMSnakerFood::GetByID(8), row);
    // So does a null row.
    const engine::TextAsset nullRow("SnakerFoodSerialize", {0x51, 0x01, 0, 0, 0, 0x50, 0x1E});
    EXPECT_THROW(mgr.LoadTable(nullRow, TableID::SnakerFood), std::invalid_argument);
}

TEST(DMSnaker, OnlyTheFourSnakeTablesHaveHooks) {
    int hooks = 0;
    for (int i = 0; i < kTableIDCount; ++i)
        hooks += FindDMHook(static_cast<TableID>(i)) != nullptr;
    EXPECT_EQ(hooks, 4);
    for (TableID t : {TableID::SnakerAttr, TableID::SnakerFood, TableID::SnakerFuben, TableID::SnakerMap})
        EXPECT_NE(FindDMHook(t), nullptr);
}

// The snake rows' byte forms: an empty int32[] is the count 0 alone; a vector3 column is 5F and
// the three float32 values.
TEST(DMSnaker, RowBytes) {
    auto bytesOf = [](const TableData& row) {
        std::vector<std::uint8_t> out;
        Rw::Serialize::RwBinaryWriter w(out);
        row.GetRecordInfo().write(w, row);
        w.Flush();
        return out;
    };
    SnakerMap map;
    map.Id = 1;
    map.sceneName = "a";
    map.limitWidth = 2;
    map.limitHeight = 3;
    EXPECT_EQ(bytesOf(map),
              (std::vector<std::uint8_t>{1, 0, 0, 0, 0x51, 1, 'a', 0, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0}));
    map.startPoint = {3, 4};
    EXPECT_EQ(bytesOf(map), (std::vector<std::uint8_t>{1, 0, 0, 0, 0x51, 1, 'a', 2, 0, 0, 0, 3, 0, 0,
                                                       0, 4, 0, 0, 0,    2, 0,   0, 0, 3, 0, 0, 0}));
    SnakerFuben fuben;
    fuben.map = 9;
    fuben.bornPostion = {1.5f, 0.0f, -2.0f};
    const auto b = bytesOf(fuben);
    const std::vector<std::uint8_t> between(b.begin() + 16, b.begin() + 16 + 13);
    EXPECT_EQ(b[12], 9);
    EXPECT_EQ(between, (std::vector<std::uint8_t>{0x5F, 0, 0, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0, 0xC0}));
}

}  // namespace
