// The hot update's readers of outside bytes: the version list, the resource version file, the
// resource version marker and the app update's answer. None may crash; a list that reads writes back to the
// same bytes, and every name it holds stays inside the folder it is joined to.
#include <string>

#include "boot/update/procedure_preload_config.h"
#include "boot/update/procedure_update_app.h"
#include "boot/update/version_info.h"
#include "fuzz/fuzz_common.h"
#include "platform/resource/version_list.h"

namespace {

// kModes has to come last, as the selector byte is reduced by it to one of the four modes.
enum Mode : std::uint8_t { List, Info, Marker, UpdateAnswer, kModes };

void Run(std::uint8_t mode, std::span<const std::uint8_t> bytes) {
    switch (mode) {
        case List: {
            // Declared outside the try so that the checks below can use it, and so that exceptions
            // thrown by them are not taken for a refused list.
            engine::VersionList list;
            try {
                // VersionListError is the one accepted way to refuse a list. Anything else thrown
                // leaves the function and ends the run as a failure.
                list = engine::VersionList::Parse(bytes);
            } catch (const engine::VersionListError&) {
                return;
            }
            // Both rules apply to every entry: the name must be safe to join to a folder, and it
            // must not be one of the client's own files.
            for (const auto& entry : list.entries) {
                if (!engine::VersionList::SafeName(entry.name)) fuzz::Fail("an unsafe name was read");
                if (engine::VersionList::ClientOwnName(entry.name))
                    fuzz::Fail("a file of the client's own was read");
            }
            const auto again = list.Write();
            // The form of std::equal with both ends also compares the lengths. Parse therefore has
            // to refuse spare bytes at the end, and any value that Write would put down
            // differently.
            if (!std::equal(again.begin(), again.end(), bytes.begin(), bytes.end()))
                fuzz::Fail("the version list does not write back the same");
            break;
        }
        case Info: {
            const auto info = Vornis::VersionInfo::FromJson(fuzz::AsText(bytes));
            (void)info;
            break;
        }
        case Marker: {
            const auto value = Vornis::ProcedurePreloadConfig::ParseMarker(std::string(fuzz::AsText(bytes)));
            (void)value;
            break;
        }
        case UpdateAnswer: {
            const auto conf = Vornis::UpdateConf::Parse(std::string(fuzz::AsText(bytes)));
            // An answer that was taken may carry code 0 or 10 and no other; refusing it altogether
            // is fine too.
            if (conf && conf->code != 0 && conf->code != 10)
                fuzz::Fail("an answer code that asks again was taken");
            break;
        }
        default:
            break;
    }
}

void Seeds(const fuzz::AddSeed& add) {
    // Built and written by VersionList itself, so the seed has the right layout and passes the
    // write-back check without bytes kept by hand.
    engine::VersionList list;
    list.internalResourceVersion = 2;
    const std::string text = "abc";
    // The span points into text, which has to stay alive during the call.
    list.entries.push_back(engine::VersionList::Describe(
        "base/boot.txt", {"Base"},
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size())));
    add("list", fuzz::WithSelector(List, list.Write()));
    add("info", fuzz::WithSelector(Info, fuzz::AsBytes(R"({"InternalResourceVersion":2,"UpdatePrefixUri":"u",
        "VersionListLength":1,"VersionListHashCode":1,"VersionListCompressedLength":1,
        "VersionListCompressedHashCode":1,"ZipPrefixUri":"","ForceUpdateGame":false})")));
    // Ends in a carriage return and a line feed, as a text file may.
    add("marker", fuzz::WithSelector(Marker, fuzz::AsBytes("42\r\n")));
    // Type and isforce are numbers given as text while code and mode are plain numbers, so the
    // seed covers both ways of writing them.
    add("update_answer",
        fuzz::WithSelector(UpdateAnswer, fuzz::AsBytes(R"({"code":0,"data":{"mode":1,"list":[{"type":"1",
        "isforce":"0","dlurl":"https://h/a.apk","notice":"n","newver":"2","rewardtext":"a|b","rewardpic":"x#y",
        "hashpath":"http://h/v.json"}]}})")));
}

RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    // Unlike the text modes, List needs the raw bytes, so Run takes the span and each other case
    // converts it to text itself.
    Run(selector % kModes, rest);
    return 0;
}
