// The replies the script HTTP service reads: the login and registration answer bodies (a
// record read back writes the same record) and the host's native HTTP replies, routed to the
// request in flight. Neither may throw on any text but the record readers' std::invalid_argument.
#include <stdexcept>
#include <string>

#include "fuzz/fuzz_common.h"
#include "net/http/login_json.h"
#include "net/http/lua_web_mgr.h"
#include "platform/http/native_http.h"

namespace {

// The entry point takes the selector split off the input modulo kModes, so any value picks a mode:
// 6 gives 6 % 4 = 2, Request. kModes has to stay last to be the count, and inserting a mode
// changes which reader a saved input reaches.
enum Mode : std::uint8_t { Login, Regist, Request, NativeReply, kModes };

// Sends nothing and hands data back undecrypted, so the only reply the manager gets is the fuzzed
// text given to OnNativeReply.
struct Silent final : engine::INativeHttp {
    void requestHttpServer(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&) override {}
    std::string QyDecryptParamsByCS(const std::string&, const std::string& data) override { return data; }
};

// Compares records, not text, so an input with other spacing or key order than ToJson writes can
// still pass. Anything thrown other than std::invalid_argument leaves this function and ends the
// run as a crash.
template <class R>
void RoundTrip(R (*read)(const std::string&), const std::string& text, std::string_view what) {
    try {
        const R record = read(text);
        fuzz::ExpectSame(read(ToJson(record)), record, what);
    } catch (const std::invalid_argument&) {
    }
}

void Seeds(const fuzz::AddSeed& add) {
    ResLoginJson login;
    // Both times are above 4294967295, so a reader or writer that cut them to 32 bits would show.
    login.loginTime = 1700000000000;
    login.registerDate = 1600000000000;
    login.nickName = "玩家";
    login.result = 1;
    add("login", fuzz::WithSelector(Login, fuzz::AsBytes(ToJson(login))));
    add("regist", fuzz::WithSelector(Regist, fuzz::AsBytes(ToJson(ResRegistJson{"n", 1, "u", "x"}))));
    add("request", fuzz::WithSelector(Request, fuzz::AsBytes(ToJson(ReqRegistJson{"k", "n", "p"}))));
    // The id "a" is the one the entry point registers before each reply; with another id the seed
    // would not match that request.
    add("native_ok",
        fuzz::WithSelector(NativeReply, fuzz::AsBytes(engine::NativeHttpStandIn::ReplyText(
                                            "a", engine::HttpResponse{200, {'{', '}'}, {}, {}, false}))));
    add("native_fail",
        fuzz::WithSelector(NativeReply, fuzz::AsBytes(R"({"id":"a","status":"0","data":{"x":[1]}})")));
}
RW_FUZZ_SEEDS(Seeds);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::string text(fuzz::AsText(rest));
    switch (selector % kModes) {
        case Login:
            RoundTrip(&ResLoginJsonFrom, text, "ResLoginJson");
            break;
        case Regist:
            RoundTrip(&ResRegistJsonFrom, text, "ResRegistJson");
            break;
        // Both request readers get the same text, and one refusing it does not keep the other from
        // running.
        case Request:
            RoundTrip(&ReqRegistJsonFrom, text, "ReqRegistJson");
            RoundTrip(&ReqLoginJsonFrom, text, "ReqLoginJson");
            break;
        case NativeReply: {
            // Static, so one manager serves every input in the process; the initializer of ready
            // installs the silent host just once.
            static LuaWebMgr mgr;
            static const bool ready = [] {
                mgr.SetNativeHttp(std::make_shared<Silent>());
                return true;
            }();
            static_cast<void>(ready);
            // Clearing comes before the new request, so that what an earlier input left does not
            // decide how this one behaves.
            mgr.Clear();
            mgr.AddWebMsgKiru("a", "u", "", "{}", "base64", false, true);
            mgr.OnNativeReply(text);
            break;
        }
    }
    return 0;
}
