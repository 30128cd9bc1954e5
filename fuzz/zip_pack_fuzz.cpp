// The zip pack tool's extraction of an update pack held in memory. Nothing may crash or be
// written outside the target folder; every listed entry has a name that stays inside it, and an
// extraction that reports no error has written every file entry it listed.
#include <filesystem>
#include <system_error>

#include "boot/update/rw_zip.h"
#include "fuzz/fuzz_common.h"

namespace {

void Seeds(const fuzz::AddSeed& add) {
    const auto pack = std::filesystem::path(fuzz::BinaryDir()) / "demo/server/update/packs/0_to_2/update.zip";
    std::error_code ec;
    if (std::filesystem::is_regular_file(pack, ec)) add("demo_pack", fuzz::ReadFile(pack));
}

RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path root = fuzz::ScratchFolder() / "zip_pack";
    const std::filesystem::path into = root / "rw";
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    std::vector<Rw::Tool::RwZip::FileData> list;
    const std::vector<std::uint8_t> bytes(data, data + size);
    const std::string error = Rw::Tool::RwZip::ExtractThread(
        bytes, "", into.string(), "", list, {},
        [](const std::string& name) -> std::optional<std::string> {
            if (name.starts_with("GafrexVersion")) return std::string("GafrexVersionZip.dat");
            return std::nullopt;
        },
        std::uint64_t{64} << 20);
    for (const auto& f : list)
        if (!Rw::Tool::RwZip::SafeEntryName(f.entry)) fuzz::Fail("an entry outside the folder was extracted");
    for (const auto& entry : std::filesystem::directory_iterator(root, ec))
        if (entry.path() != into) fuzz::Fail("a file was written beside the target folder");
    if (error.empty())
        for (const auto& f : list)
            if (!f.entry.starts_with("GafrexVersion") && !std::filesystem::exists(into / f.entry, ec))
                fuzz::Fail("a listed entry was not written");
    std::filesystem::remove_all(root, ec);
    return 0;
}
