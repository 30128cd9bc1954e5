// The boot's readers of outside bytes: the server address list (both forms), the cloud-control
// popup answer, the build info and the localization dictionary. None may throw; a list that reads
// keeps its addresses when written back and read again.
#include <string>

#include <nlohmann/json.hpp>

#include "boot/procedures/builtin_data_component.h"
#include "boot/procedures/procedure_privacy_policy.h"
#include "boot/procedures/server_address_list.h"
#include "fuzz/fuzz_common.h"
#include "platform/framework/localization_component.h"

namespace {

enum Mode : std::uint8_t { FullList, ShortList, Popup, Build, Dictionary, kModes };

void Run(std::uint8_t mode, const std::string& text) {
    switch (mode) {
        case FullList:
        case ShortList: {
            const bool full = mode == FullList;
            const auto list = Vornis::ServerAddressList::Parse(text, full);
            if (!list) return;
            const nlohmann::json again = {
                {"ucenterUrl", list->ucenterUrl}, {"logReportUrl", list->logReportUrl},
                {"gatewayUrl", list->gatewayUrl}, {"defaultGameUrl", list->defaultGameUrl},
                {"gameUrl2", list->gameUrl2},     {"gameUrl3", list->gameUrl3},
                {"staticUrl", list->staticUrl}};
            const auto back = Vornis::ServerAddressList::Parse(again.dump(), full);
            if (!back || back->gatewayUrl != list->gatewayUrl || back->ucenterUrl != list->ucenterUrl)
                fuzz::Fail("the address list does not read back the same");
            break;
        }
        case Popup: {
            const auto android = Vornis::ProcedurePrivacyPolicy::PopupStatus(text, false);
            const auto ios = Vornis::ProcedurePrivacyPolicy::PopupStatus(text, true);
            (void)android;
            (void)ios;
            break;
        }
        case Build: {
            const auto info = Vornis::BuildInfo::FromJson(text);
            (void)info;
            break;
        }
        case Dictionary: {
            engine::LocalizationComponent localization;
            localization.ParseData(text);
            break;
        }
        default:
            break;
    }
}

void Seeds(const fuzz::AddSeed& add) {
    const std::string list =
        R"({"ucenterUrl":"u/","logReportUrl":"l/","gatewayUrl":"g/","defaultGameUrl":"d/","gameUrl2":2,"gameUrl3":"3/","staticUrl":"s/","isCheckLuaFail":"False"})";
    add("full_list", fuzz::WithSelector(FullList, fuzz::AsBytes(list)));
    add("short_list", fuzz::WithSelector(ShortList, fuzz::AsBytes(list)));
    add("popup",
        fuzz::WithSelector(Popup, fuzz::AsBytes(R"({"code":0,"data":{"androidStatus":0,"iosStatus":1}})")));
    add("build", fuzz::WithSelector(Build, fuzz::AsBytes(R"({"GameVersion":"1.0.0","InternalVersion":1})")));
    add("dictionary",
        fuzz::WithSelector(Dictionary,
                           fuzz::AsBytes("<Dictionaries><Dictionary Language=\"ChineseSimplified\">"
                                         "<String Key=\"k\" Value=\"v\"/></Dictionary></Dictionaries>")));
}

RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    Run(selector % kModes, std::string(fuzz::AsText(rest)));
    return 0;
}
