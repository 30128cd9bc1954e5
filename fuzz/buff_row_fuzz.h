#pragma once
// What the buff-row harnesses share: a buff row whose attribute cells (Attr1 to Attr8) are the
// input's lines, and a parse record read twice from it, which must read the same.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>

#include "config/generated/records/buff.h"
#include "foundation/base/format_exception.h"
#include "fuzz/fuzz_common.h"

namespace fuzz {

// Attr1 to Attr8 from the input's lines (line feeds between them).
inline ::buff BuffRowOf(std::string_view text) {
    ::buff row;
    std::string* cells[] = {&row.Attr1, &row.Attr2, &row.Attr3, &row.Attr4,
                            &row.Attr5, &row.Attr6, &row.Attr7, &row.Attr8};
    std::size_t start = 0;
    for (std::string* cell : cells) {
        if (start > text.size()) break;
        const std::size_t end = std::min(text.find('\n', start), text.size());
        *cell = std::string(text.substr(start, end - start));
        start = end + 1;
    }
    return row;
}

// Record::Init on the row: a malformed text may throw only the number readers' errors or
// std::invalid_argument; a record that was made reads the same again (`same`).
template <class Record, class Same>
void ParseTwice(const ::buff& row, Same same) {
    Record first;
    try {
        first.Init(row);
    } catch (const Rw::FormatException&) {
        return;
    } catch (const Rw::OverflowException&) {
        return;
    } catch (const std::invalid_argument&) {
        return;
    }
    Record again;
    again.Init(row);
    if (!same(first, again)) Fail("a parse record does not read the same twice");
}

}  // namespace fuzz
