// The boot's readers of outside bytes: the server address list (both forms), the cloud-control
// popup answer, the build info and the localization dictionary. None may throw; a list that reads
// keeps its addresses when written back and read again.
#include <string>

#include <nlohmann/json.hpp>

#include "boot/procedures/builtin_data_component.h"
#include "boot/procedures/procedure_privacy_policy.h"
#include "boot/procedures/server_address_list.h"
#include "boot/screens/main_bg_image.h"
#include "boot/screens/res_loading.h"
#include "fuzz/fuzz_common.h"
#include "platform/base/application.h"
#include "platform/framework/localization_component.h"
#include "platform/io/player_prefs.h"

namespace {

// FullList and ShortList share one check and differ in the flag given to Parse. kModes stays last
// as the divisor for the selector byte.
enum Mode : std::uint8_t {
    FullList,
    ShortList,
    Popup,
    Build,
    Dictionary,
    Backgrounds,
    Windows,
    Screen,
    kModes
};

// The background choice over a stored list or time windows from the input; whatever it picks lies
// in the download folder.
void RunBackgrounds(const std::string& list, const std::string& windows) {
    // Comes before the two SetString calls so that the texts of the input are set under it.
    engine::PlayerPrefs::SetMemoryOnly(true);
    engine::PlayerPrefs::SetString("MIMGS", list);
    engine::PlayerPrefs::SetString("MIMG_LASTINDEX_CFG", windows);
    // One instance serves all inputs, so Init has to run again for each, after both settings hold
    // this input's texts.
    MainBgImage& bg = MainBgImage::Instance();
    bg.Init();
    // The time 1000 lies inside the fixed window 0 to 2000 that the Backgrounds mode passes, so
    // the stored window applies there. Choosing nothing is allowed.
    const auto chosen = bg.ChooseImage(1000);
    if (chosen && chosen->rfind(bg.m_DownloadImagePath + "/", 0) != 0)
        fuzz::Fail("a background outside its folder");
    // Reads the list a second time, on its own, to test the file name of every URL and not just of
    // the chosen one. Broken JSON gives a discarded value, which is no array, and the loop is
    // skipped.
    const nlohmann::json urls = nlohmann::json::parse(list, nullptr, false);
    if (urls.is_array())
        for (const auto& url : urls)
            if (url.is_string())
                if (const auto name = MainBgImage::FileNameOf(url.get<std::string>());
                    name && (*name == ".." || name->find('/') != std::string::npos))
                    fuzz::Fail("a file name that leaves the folder");
}

void Run(std::uint8_t mode, const std::string& text) {
    switch (mode) {
        case FullList:
        case ShortList: {
            // The form must be remembered, because the list written back has to be parsed under
            // the same rules as the first time.
            const bool full = mode == FullList;
            const auto list = Vornis::ServerAddressList::Parse(text, full);
            if (!list) return;
            // Seven pairs of a string key and a value make nlohmann::json build an object, not an
            // array.
            const nlohmann::json again = {
                {"ucenterUrl", list->ucenterUrl}, {"logReportUrl", list->logReportUrl},
                {"gatewayUrl", list->gatewayUrl}, {"defaultGameUrl", list->defaultGameUrl},
                {"gameUrl2", list->gameUrl2},     {"gameUrl3", list->gameUrl3},
                {"staticUrl", list->staticUrl}};
            const auto back = Vornis::ServerAddressList::Parse(again.dump(), full);
            // Of the seven values, the gateway and ucenter addresses are the ones compared.
            if (!back || back->gatewayUrl != list->gatewayUrl || back->ucenterUrl != list->ucenterUrl)
                fuzz::Fail("the address list does not read back the same");
            break;
        }
        // The same answer is read for both platforms; the flag picks iOS when true.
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
            // A new component for each input, so no entries of an earlier dictionary are left in
            // it.
            engine::LocalizationComponent localization;
            localization.ParseData(text);
            break;
        }
        // The input is the list and the windows are fixed; the next mode turns this round, so each
        // text is tried against a well-formed partner.
        case Backgrounds:
            RunBackgrounds(text, R"([{"startTs":0,"endTs":2000,"url":"http://h/a.png"}])");
            break;
        case Windows:
            RunBackgrounds(R"(["http://h/a.png"])", text);
            break;
        case Screen: {
            // Both start at zero so that they have a defined value even if the text sets neither.
            float notch = 0.0f;
            float scale = 0.0f;
            ResLoading::ReadScreenConfig(text, notch, scale);
            break;
        }
        default:
            break;
    }
}

void Seeds(const fuzz::AddSeed& add) {
    // gameUrl2 is a number among strings, so the seed also covers a field of the wrong type. Both
    // list modes start from this same text.
    const std::string list =
        R"({"ucenterUrl":"u/","logReportUrl":"l/","gatewayUrl":"g/","defaultGameUrl":"d/","gameUrl2":2,"gameUrl3":"3/","staticUrl":"s/","isCheckLuaFail":"False"})";
    add("full_list", fuzz::WithSelector(FullList, fuzz::AsBytes(list)));
    add("short_list", fuzz::WithSelector(ShortList, fuzz::AsBytes(list)));
    add("popup",
        fuzz::WithSelector(Popup, fuzz::AsBytes(R"({"code":0,"data":{"androidStatus":0,"iosStatus":1}})")));
    // Beside a plain URL stand one that ends in ".." and a text without any '/', the two odd cases
    // for FileNameOf.
    add("backgrounds",
        fuzz::WithSelector(Backgrounds, fuzz::AsBytes(R"(["http://h/a.png","http://h/..","b"])")));
    // The first window ends at 9, well before the 1000 that RunBackgrounds asks for; the second
    // has a start given as text and no end or URL.
    add("windows",
        fuzz::WithSelector(Windows, fuzz::AsBytes(R"([{"startTs":0,"endTs":9,"url":"http://h/a.png",
        "batchNo":"1","uniqueId":"u"},{"startTs":"0"}])")));
    // Mixes numbers with numbers given as text, among them a height of "0", which would be a bad
    // divisor for a scale.
    add("screen", fuzz::WithSelector(Screen, fuzz::AsBytes(R"({"height_notch":"88","screen_width_px":1080,
        "screen_height_px":"0"})")));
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
    // Run takes a std::string, so the input is copied here and the parsers get a text that ends in
    // a NUL.
    Run(selector % kModes, std::string(fuzz::AsText(rest)));
    return 0;
}
