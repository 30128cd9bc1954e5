#pragma once
// Row lists made in the test, and the reports of the config lookups caught as they are made.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/data_index.h"
#include "foundation/patch/patch_hook.h"
#include "util/log_value.h"
#include "util/p.h"

namespace dmtest {

// A bound list of rows, each filled by one of the functions.
template <class T, class... Fill>
DataIndex::BoundList<T> ListOf(Fill... fill) {
    auto list = std::make_shared<DataIndex::RowList<T>>();
    (
        [&] {
            auto row = std::make_unique<T>();
            fill(*row);
            list->push_back(std::move(row));
        }(),
        ...);
    return list;
}

// Every P.PrintError while it lives (the operation itself prints nothing).
class PrintErrors {
public:
    PrintErrors() : m_slot(Rw::Patch::Registry::Instance().Find("P", "PrintError")) {
        EXPECT_NE(m_slot, nullptr);
        if (m_slot)
            m_slot->Set<void(P*, const LogValue&)>(
                [this](P*, const LogValue& m) { lines.push_back(m.Text()); });
    }
    ~PrintErrors() {
        if (m_slot) m_slot->Clear();
    }
    PrintErrors(const PrintErrors&) = delete;
    PrintErrors& operator=(const PrintErrors&) = delete;

    std::size_t Count(const std::string& text) const {
        std::size_t n = 0;
        for (const auto& l : lines)
            n += l == text;
        return n;
    }

    std::vector<std::string> lines;

private:
    Rw::Patch::SlotBase* m_slot;
};

}  // namespace dmtest
