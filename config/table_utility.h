#pragma once
// Decoding a whole byte array as the raw images of fixed-layout records.

#include <cstdint>
#include <vector>

#include "config/serialize_help.h"
#include "foundation/base/argument_exception.h"

namespace VexaLib::Data {

class TableUtility {
public:
    TableUtility() = delete;

    // size(T) = the record image's size; data.size() / size(T) records, the rest ignored. Absent
    // data is an ArgumentNullException.
    template <class T>
    static std::vector<T> AnalysisData(const std::vector<std::uint8_t>* data) {
        if (data == nullptr) throw Rw::ArgumentNullException("data is a null !");
        return SerializeHelp::BytesToStructArray<T>(*data, 0, data->size());
    }
};

}  // namespace VexaLib::Data
