#pragma once
// The demo tables read once into their table objects and kept for the program, for the
// DataManager benchmarks.

#include <memory>
#include <string>
#include <vector>

#include "config/data_index.h"
#include "config/generated/table_registry.h"
#include "platform/io/asset_folder.h"

namespace bench {

struct DemoTables {
    std::vector<std::shared_ptr<TableDataBase>> tables;

    // The row list of one table as the binding step sets it; empty when the demo lacks the table.
    template <class Table, class Rec>
    DataIndex::BoundList<Rec> List(TableID id, DataIndex::RowList<Rec> Table::*field) const {
        for (const auto& t : tables)
            if (t->table == id) {
                auto table = std::static_pointer_cast<Table>(t);
                return DataIndex::BoundList<Rec>(table, &((*table).*field));
            }
        return std::make_shared<DataIndex::RowList<Rec>>();
    }
};

inline const DemoTables& Demo() {
    static const DemoTables demo = [] {
        DemoTables d;
        engine::AssetFolder folder(RW_DEMO_ASSETS_DIR, engine::AssetFolder::ReadOn::Caller);
        for (const TableDescriptor& t : AllTables()) {
            auto r = folder.Read("Assets/Art/TableAsset/" + std::string(t.name) + "Serialize.bytes");
            if (!r.Succeeded()) continue;
            std::shared_ptr<TableDataBase> table = t.Read(r.asset->Bytes());
            table->table = t.id;
            d.tables.push_back(std::move(table));
        }
        return d;
    }();
    return demo;
}

}  // namespace bench
