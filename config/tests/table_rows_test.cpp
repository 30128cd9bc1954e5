// Row lists taken by table name: the table's own list (shared with it), or nothing for another table.

#include <memory>

#include <gtest/gtest.h>

#include "config/generated/records/hero.h"
#include "config/generated/records/union.h"
#include "config/table_rows.h"

namespace {

TEST(RowListOf, IsTheTablesOwnListAndKeepsTheTableAlive) {
    auto table = std::make_shared<heroSerialize>();
    table->mheros.push_back(std::make_unique<hero>());
    table->mheros.back()->Id = 7;
    std::weak_ptr<TableDataBase> alive = table;

    auto rows = RowListOf<hero>(table, "hero");
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows.get(), &table->mheros);
    table.reset();
    ASSERT_FALSE(alive.expired());  // the list shares the table's ownership
    EXPECT_EQ((*rows)[0]->Id, 7);
    rows.reset();
    EXPECT_TRUE(alive.expired());
}

TEST(RowListOf, ANameOtherThanTheTablesGivesNothing) {
    std::shared_ptr<TableDataBase> heroes = std::make_shared<heroSerialize>();
    EXPECT_EQ(RowListOf<hero>(heroes, "union"), nullptr);
    EXPECT_EQ(RowListOf<hero>(heroes, "heroes"), nullptr);
    EXPECT_EQ(RowListOf<hero>(nullptr, "hero"), nullptr);
    // A table whose record class is renamed for C++ is still found by its own name.
    std::shared_ptr<TableDataBase> unions = std::make_shared<unionSerialize>();
    EXPECT_NE(RowListOf<union_>(unions, "union"), nullptr);
    EXPECT_EQ(RowListOf<union_>(unions, "union_"), nullptr);
}

}  // namespace
