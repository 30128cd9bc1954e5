#pragma once
// The demo tables read once into their table objects and kept for the program, for the
// DataManager benchmarks.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/bench_paths.h"
#include "config/data_index.h"
#include "config/generated/table_registry.h"
#include "config/table_rows.h"
#include "platform/io/asset_folder.h"

namespace bench {

struct DemoTables {
    std::vector<std::shared_ptr<TableDataBase>> tables;

    // The row list of one table (named `name`) as the binding step sets it; null, as for a table
    // never bound, when the demo lacks the table.
    template <class Rec>
    DataIndex::BoundList<Rec> List(TableID id, std::string_view name) const {
        for (const auto& t : tables)
            if (t->table == id) return RowListOf<Rec>(t, name);
        return nullptr;
    }
};

inline const DemoTables& Demo() {
    static const DemoTables demo = [] {
        DemoTables d;
        engine::AssetFolder folder(bench::DemoAssetsDir(), engine::AssetFolder::ReadOn::Caller);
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
