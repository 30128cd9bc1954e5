// The update downloads' readers of outside bytes: the pack list, a resumed answer's "Content-Range"
// and a pack's gzipped version list. None may crash; a list that reads names only packs inside the
// prefix and never like the work folder's own files, and a partial answer is taken only when it
// starts where the file ends.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "boot/update/procedure_update_zip.h"
#include "boot/update/rw_zip.h"
#include "fuzz/fuzz_common.h"
#include "net/http/download_request.h"

namespace {

// The selector byte modulo kModes gives one of the three, so kModes has to remain the last entry.
enum Mode : std::uint8_t { PackList, ContentRange, VersionGzip, kModes };

// "bytes 100-<last>/<total>" (leading zeros allowed) with 100 <= last < total, or a total of "*".
bool RangeStartsAtTheFileEnd(std::string_view range) {
    if (!range.starts_with("bytes ")) return false;
    // Six characters, the length of "bytes " with its space.
    range.remove_prefix(6);
    unsigned long long first = 0, last = 0, total = 0;
    // Room for the seven characters that %7s may store and the closing NUL.
    char rest[8] = {};
    // sscanf needs a NUL at the end, which a string_view does not promise.
    const std::string text(range);
    // Exactly 3 means that nothing followed the total, as any trailing text would fill rest and
    // give 4. "100-1999/2000" passes: 1999 >= 100 and 2000 > 1999. The search for other characters
    // is needed because %llu also accepts leading spaces and signs.
    if (std::sscanf(text.c_str(), "%llu-%llu/%llu%7s", &first, &last, &total, rest) == 3)
        return first == 100 && last >= first && total > last &&
               text.find_first_not_of("0123456789-/") == std::string::npos;
    // For a total of "*" the first sscanf stops at two numbers. Here the third field is text and
    // must be exactly that star, and there is no total to compare the last byte with.
    if (std::sscanf(text.c_str(), "%llu-%llu/%7s", &first, &last, rest) == 3 && std::string_view(rest) == "*")
        return first == 100 && last >= first && text.find_first_not_of("0123456789-/*") == std::string::npos;
    return false;
}

void Run(std::uint8_t mode, std::span<const std::uint8_t> bytes) {
    switch (mode) {
        case PackList: {
            const auto list = Vornis::ZipPackList::Parse(fuzz::AsText(bytes));
            for (const auto& pack : list.packs) {
                if (!Rw::Tool::RwZip::SafeEntryName(pack.filename))
                    fuzz::Fail("an unsafe pack name was taken");
                // The size is optional; a missing one is fine, a negative one is not.
                if (pack.size && *pack.size < 0) fuzz::Fail("a negative size was taken");
                // Catches the ending on a folder and on the file itself: "a.temp/b" and "a.temp"
                // are both refused, while "a.tempo" is allowed.
                for (const char* own : {".temp", ".flag", ".stage"})
                    if (pack.filename.find(std::string(own) + "/") != std::string::npos ||
                        pack.filename.ends_with(own))
                        fuzz::Fail("a pack named like the work folder's own files was taken");
            }
            break;
        }
        case ContentRange: {
            const auto file = fuzz::ScratchFolder() / "boot_downloads" / "p.temp";
            std::error_code ec;
            // The error code overload does not throw, and a folder left by an earlier input is no
            // error.
            std::filesystem::create_directories(file.parent_path(), ec);
            // Exactly 100 bytes, the number RangeStartsAtTheFileEnd expects as the start.
            // Truncating removes whatever an earlier input left, and the temporary stream is
            // closed at the end of the statement, so the bytes are written before the handler gets
            // the file.
            std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(100, 'x');
            // Declared before the handler so that it is destroyed after it.
            std::vector<std::uint8_t> buffer(16);
            Rw::Tool::DownloadRequest::FileDownloadHandler handler(file.string(), buffer, true, {});
            const std::string range(fuzz::AsText(bytes));
            const bool taken = handler.ReceiveResponse(206, {{"Content-Range", range}});
            // Tested in one direction: the handler may turn down a good range, but it may not take
            // one that starts elsewhere.
            if (taken && !RangeStartsAtTheFileEnd(range)) fuzz::Fail("a range from elsewhere was appended");
            handler.Close();
            break;
        }
        case VersionGzip: {
            // UnpackVersionAt works on a path, so the input has to go through a file. Its result
            // is ignored; only a crash or an escaping exception counts here.
            const auto file = fuzz::ScratchFolder() / "boot_downloads" / "GafrexVersionZip.dat";
            fuzz::WriteFile(file, bytes);
            (void)Vornis::ProcedureUpdateZip::UnpackVersionAt(file);
            break;
        }
        default:
            break;
    }
}

void Seeds(const fuzz::AddSeed& add) {
    add("pack_list",
        fuzz::WithSelector(PackList, fuzz::AsBytes(R"([{"filename": "0_to_2/update.zip", "size": 1196,
        "sha256": "5a27f97a64d8cff8b9c3fa53a3ed89620a8e87ba2e80b3c15a24ffff31781a2b"}])")));
    // Fits the 100 byte file: it starts at 100, and its last byte 1999 is one below the total.
    add("content_range", fuzz::WithSelector(ContentRange, fuzz::AsBytes("bytes 100-1999/2000")));
    const std::uint8_t gzipped[] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03, 0x4b, 0x4c,
                                    0x4a, 0x06, 0x00, 0xc2, 0x41, 0x24, 0x35, 0x03, 0x00, 0x00, 0x00};
    add("version_gzip", fuzz::WithSelector(VersionGzip, gzipped));
}

RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    Run(selector % kModes, rest);
    return 0;
}
