#pragma once
// Byte counts as the start-up shows them.

#include <cstdint>
#include <string>

namespace Vornis {

class ProcedureUtils {
public:
    ProcedureUtils() = delete;
    // "{0}B" below 1024, else the count in K, M or G with two decimals ("1.50K").
    static std::string GetLengthString(std::int64_t length);
};

}  // namespace Vornis
