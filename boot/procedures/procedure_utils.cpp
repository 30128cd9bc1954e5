/*
 * Turns a byte count into a short label, picking the unit from the exact integer before any
 * division.
 */
#include "boot/procedures/procedure_utils.h"

#include <fmt/format.h>

#include "foundation/patch/patch_hook.h"

namespace Vornis {

std::string ProcedureUtils::GetLengthString(std::int64_t length) {
    RW_PATCH_STATIC(ProcedureUtils, GetLengthString, length);
    // The quotients are float32, as the counts were shown before.
    if (length < 1024) return fmt::format("{}B", length);
    // Rounding does not move a count to the next unit: 1048575 reads "1024.00K", and 1048576 reads
    // "1.00M".
    if (length < 1024 * 1024)
        return fmt::format("{:.2f}K", static_cast<double>(static_cast<float>(length) / 1024.0f));
    if (length < std::int64_t{1024} * 1024 * 1024)
        return fmt::format("{:.2f}M", static_cast<double>(static_cast<float>(length) / 1024.0f / 1024.0f));
    return fmt::format("{:.2f}G",
                       static_cast<double>(static_cast<float>(length) / 1024.0f / 1024.0f / 1024.0f));
}

}  // namespace Vornis
