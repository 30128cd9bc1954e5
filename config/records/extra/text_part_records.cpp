/*
 * Fills the two records from text that is already split; the size checks keep a missing part from
 * being read, and Length also counts the parts beyond those that are used.
 */
#include "config/generated/records/TDIF.h"
#include "config/generated/records/TDIFF.h"
#include "config/records/extra/text_parts.h"

TDIF::TDIF(std::span<const std::string> parts) : Length(static_cast<std::int32_t>(parts.size())) {
    if (parts.size() >= 1) arg0 = TextParts::IntOrZero(parts[0]);
    if (parts.size() >= 2) arg1 = TextParts::NumberOrZero(parts[1]);
}

TDIFF::TDIFF(std::span<const std::string> parts) : Length(static_cast<std::int32_t>(parts.size())) {
    if (parts.size() >= 1) arg0 = TextParts::IntOrZero(parts[0]);
    if (parts.size() >= 2) arg1 = TextParts::NumberOrZero(parts[1]);
    if (parts.size() >= 3) arg2 = TextParts::NumberOrZero(parts[2]);
}
