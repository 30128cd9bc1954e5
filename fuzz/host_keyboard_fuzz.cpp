// The host keyboard's reports as SDKManager reads them: the return key (a JSON object with
// "returnType" and "returnText") and the keyboard height. Only the bridge's documented errors may
// come out: std::invalid_argument for a return type that names no member, Rw::FormatException or
// Rw::OverflowException for a height that is not a float.
#include <stdexcept>
#include <string>

#include "foundation/base/format_exception.h"
#include "fuzz/fuzz_common.h"
#include "net/host/sdk_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/player.h"
#include "platform/host/android_host.h"
#include "util/host_packages.h"

namespace {

enum Mode : std::uint8_t { Return, Height, kModes };

void Seeds(const fuzz::AddSeed& add) {
    add("send", fuzz::WithSelector(Return, fuzz::AsBytes(R"({"returnType":"send","returnText":"hi"})")));
    add("value", fuzz::WithSelector(Return, fuzz::AsBytes(R"({"returnType":"5","returnText":{"a":[1]}})")));
    add("number", fuzz::WithSelector(Return, fuzz::AsBytes(R"({"returnType":2})")));
    add("height", fuzz::WithSelector(Height, fuzz::AsBytes("812.5")));
}
RW_FUZZ_SEEDS(Seeds);

// One player, host and bridge for the whole run; no scripts, so messages are dropped.
SDKManager& Bridge() {
    static engine::Player player;
    static engine::AndroidHost host;
    static SDKManager* sdk = [] {
        host.Offer(HostPackages::Bridge("VexaBridgingJava"), "registVexaJavaProxy",
                   {engine::HostArgKind::Proxy}, engine::HostResultKind::None);
        host.Offer(HostPackages::Bridge("VexaBridgingJava"), "testLog", {engine::HostArgKind::Text},
                   engine::HostResultKind::None);
        return engine::GameObject::Create("SDKManager")->AddComponent<SDKManager>();
    }();
    host.ClearCalls();
    return *sdk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto [selector, rest] = fuzz::SplitSelector(data, size);
    const std::string text(fuzz::AsText(rest));
    SDKManager& sdk = Bridge();
    try {
        if (selector % kModes == Return) {
            sdk.ClientKeyBoardReturnCallBack(text);
        } else {
            sdk.GetKeyboardSize(text);
        }
    } catch (const std::invalid_argument&) {
    } catch (const Rw::FormatException&) {
    } catch (const Rw::OverflowException&) {
    }
    return 0;
}
