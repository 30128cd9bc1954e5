// The host bridge's readers of host texts: the native HTTP reply, the APK download progress, and
// the page-jump answer written from host text. Only std::invalid_argument (a key of the wrong
// kind) and Rw::FormatException (text that is not JSON) may come out; the page-jump answer always
// keeps its form.
#include <string>

#include "foundation/base/format_exception.h"
#include "foundation/serialize/json_value.h"
#include "fuzz/fuzz_common.h"
#include "net/host/host_texts.h"

namespace {

enum Mode : std::uint8_t { Reply, Progress, PageJump, kModes };

void Run(std::uint8_t mode, const std::string& text) {
    switch (mode) {
        case Reply: {
            const auto tree = Rw::Tool::JsonToValue(text);
            if (const auto* dict = tree.TryGet<Rw::Reflection::ValueDictionary>())
                HostTexts::ReadNativeReply(*dict);
            break;
        }
        case Progress: {
            const auto p = HostTexts::ParseApkProgress(text);
            HostTexts::ApkSizeText(p);
            HostTexts::ApkTimeText(p);
            break;
        }
        case PageJump: {
            const std::string answer = HostTexts::PageJumpAnswer(text);
            if (answer.rfind("{source:\"", 0) != 0 || answer.size() < 11 ||
                answer.substr(answer.size() - 2) != "\"}")
                fuzz::Fail("the page-jump answer lost its form");
            for (std::size_t i = 9; i + 2 < answer.size(); ++i) {
                const auto c = static_cast<unsigned char>(answer[i]);
                if (c < 0x20) fuzz::Fail("a control character left unescaped");
                if (c == '\\')
                    ++i;  // the escaped character
                else if (c == '"')
                    fuzz::Fail("a quote left unescaped");
            }
            break;
        }
        default:
            break;
    }
}

void Seeds(const fuzz::AddSeed& add) {
    const auto seed = [&](const char* name, Mode mode, const std::string& text) {
        add(name, fuzz::WithSelector(mode, fuzz::AsBytes(text)));
    };
    seed("reply", Reply, R"({"id":"7","status":"1","data":"d"})");
    seed("reply_failure", Reply, R"({"id":"","status":"0","data":{"code":5}})");
    seed("progress", Progress,
         R"({"progress":15,"currentSize":13107200,"totalSize":83886080,"timeleft":"1分","speed":2097152})");
    seed("page_jump", PageJump, "a\"b\\c\n");
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    try {
        Run(selector % kModes, std::string(fuzz::AsText(rest)));
    } catch (const Rw::FormatException&) {
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
