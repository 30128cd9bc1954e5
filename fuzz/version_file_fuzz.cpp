// The "GafrexVersion.dat" reader: a version exactly when the file has the "GVL" head of a known
// format, and then the int32 little-endian behind it; nothing may be thrown.
#include <cstring>

#include "fuzz/fuzz_common.h"
#include "util/updatable_version_list.h"

namespace {

fuzz::Bytes Head(std::uint8_t format, std::int32_t version) {
    fuzz::Bytes bytes{'G', 'V', 'L', format, 0, 0, 0, 0};
    const auto v = static_cast<std::uint32_t>(version);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<std::uint8_t>(v >> (8 * i));
    return bytes;
}

void Seeds(const fuzz::AddSeed& add) {
    add("format0", Head(0, 1));
    add("format2", Head(2, 20240611));
    auto withEntries = Head(1, -5);
    withEntries.insert(withEntries.end(), {1, 2, 3, 4, 5});
    add("entries", withEntries);
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::ScratchFolder() / UpdatableVersionList::kFileName;
    fuzz::WriteFile(file, {data, size});
    const auto version = UpdatableVersionList::ReadInternalResourceVersion(file);
    const bool sound = size >= 8 && std::memcmp(data, "GVL", 3) == 0 && data[3] <= 2;
    if (version.has_value() != sound) fuzz::Fail("a version list head read wrongly");
    if (version) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(data[4 + i]) << (8 * i);
        if (*version != static_cast<std::int32_t>(v))
            fuzz::Fail("the version is not the int32 after the head");
    }
    return 0;
}
