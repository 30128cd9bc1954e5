#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/base/text_parse.h"
#include "foundation/serialize/json_value.h"
#include "foundation/serialize/value.h"
#include "net/host/sdk_manager.h"
#include "platform/base/application.h"
#include "script/lua/lua_value.h"
#include "util/p.h"

// The host's own keyboard and its touch check. Typed text never reaches a log: the lines that
// carry it in the host's protocol are written without it.

namespace {

using KeyBoardType = SDKManager::KeyBoardType;

// Indexed by value: the member names as they travel to and from the host.
constexpr std::array<std::string_view, 6> kKeyBoardTypeNames = {"line", "send", "search",
                                                                "next", "join", "done"};

std::string_view NameOf(KeyBoardType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= kKeyBoardTypeNames.size())
        throw std::invalid_argument("SDKManager.KeyBoardType " + std::to_string(index) + " names no member");
    return kKeyBoardTypeNames[index];
}

// A member name (case-sensitive) or a member's value as decimal text.
std::optional<KeyBoardType> ParseKeyBoardType(std::string_view text) {
    for (std::size_t i = 0; i < kKeyBoardTypeNames.size(); ++i)
        if (text == kKeyBoardTypeNames[i]) return static_cast<KeyBoardType>(i);
    const std::optional<std::int32_t> value = Rw::Tool::TryParseInt32(text);
    if (!value || *value < 0 || static_cast<std::size_t>(*value) >= kKeyBoardTypeNames.size())
        return std::nullopt;
    return static_cast<KeyBoardType>(*value);
}

// The "returnType" of a return report: its text, or a whole number read as its decimal text.
std::optional<KeyBoardType> ReturnTypeOf(const Rw::Reflection::Value& value) {
    if (const auto* text = value.TryGet<std::string>()) return ParseKeyBoardType(*text);
    if (const auto* number = value.TryGet<std::int64_t>()) return ParseKeyBoardType(std::to_string(*number));
    return std::nullopt;
}

const Rw::Reflection::Value* Find(const Rw::Reflection::ValueDictionary& dict, std::string_view key) {
    const auto it = dict.find(Rw::Reflection::Value::From(std::string(key)));
    return it == dict.end() ? nullptr : &it->second;
}

std::string PlatformName() {
    return std::string(engine::RuntimePlatformName(engine::Application::Platform()));
}

}  // namespace

void SDKManager::Keyboard_Active(bool isActive) {
    Keyboard_ShowInputFiled(isActive, KeyBoardType::line, std::string());
}

void SDKManager::Keyboard_Active(bool isActive, SDKManager::KeyBoardType keyBoardType) {
    Keyboard_ShowInputFiled(isActive, keyBoardType, std::string());
}

void SDKManager::Keyboard_ShowInputFiled(bool isActive, SDKManager::KeyBoardType keyBoardType,
                                         const std::string& currentText) {
    if (!isActive) {
        ClientRemoveClientKeyBoard();
        return;
    }
    nlohmann::ordered_json json;
    json["currentText"] = currentText;
    json["returnType"] = NameOf(keyBoardType);
    jc().CallStatic("ShowClientKeyBoard", json.dump());
}

void SDKManager::ClientRemoveClientKeyBoard() {
    jc().CallStatic("RemoveClientKeyBoard");
}

void SDKManager::GetKeyboardSize(const std::string& height) {
    const float value = Rw::Tool::ParseSingle(height);  // not a number: fails before any change
    P::LogError("===>>>>App 推送当前平台：" + PlatformName() + "高度： " + height);
    m_hight = value;
    FireScript("UpdateKeyBoard", m_hight);
}

void SDKManager::ClientKeyBoardTextCallBack(const std::string& msg) {
    P::LogError("===>>>>App键盘输入内容变化：" + PlatformName());
    FireScript("AppInputValueChanged", msg);
}

void SDKManager::ClientKeyBoardReturnCallBack(const std::string& jsonStr) {
    Rw::Reflection::Value parsed;
    try {
        parsed = Rw::Tool::JsonToValue(jsonStr);
    } catch (const std::exception&) {
        return;  // not JSON: nothing happens
    }
    const auto* dict = parsed.TryGet<Rw::Reflection::ValueDictionary>();
    if (!dict) return;
    const Rw::Reflection::Value* returnType = Find(*dict, "returnType");
    const std::optional<KeyBoardType> type = returnType ? ReturnTypeOf(*returnType) : std::nullopt;
    if (!type)
        throw std::invalid_argument(
            "SDKManager.ClientKeyBoardReturnCallBack: \"returnType\" names no member");
    const Rw::Reflection::Value* found = Find(*dict, "returnText");
    const Rw::Reflection::Value returnText = found ? *found : Rw::Reflection::Value();
    if (*type == KeyBoardType::send) {
        const auto* text = returnText.TryGet<std::string>();
        ClientKeyBoardEnterCallBack(text ? *text : std::string());
    }
    FireScript("AppInputReturnCallBack", *type, returnText);
}

void SDKManager::ClientKeyBoardEnterCallBack(const std::string&) {
    const std::string line = "===>>>>App端键盘Enter事件：" + PlatformName();
    jc().CallStatic("testLog", line);
    P::LogError(line);
}

void SDKManager::ClientKeyBoardDoneCallBack(const std::string&) {}

void SDKManager::ClientKeyBoardJoinCallBack(const std::string&) {}

void SDKManager::ClientKeyBoardSearchCallBack(const std::string&) {}

void SDKManager::ClientKeyBoardNextCallBack(const std::string&) {}

void SDKManager::Keyboard_Del(const std::string& msg) {
    FireScript("AppInputdel", msg);
}

void SDKManager::TouchCoordinate(const std::string& jsonStr) {
    isSend = false;
    isMynamic = false;
    contrastCount = 0;
    FireScript("TouchCoordinate_Keyboard", jsonStr);
}

void SDKManager::TouchCoordinateContrastResult(bool result, std::int32_t type) {
    ++contrastCount;
    if (type == 1)
        isSend = result;
    else if (type == 2)
        isMynamic = result;
    // Only the second report of a touch decides, and only when neither area was hit.
    if (contrastCount == 2 && !isSend && !isMynamic) ClientRemoveClientKeyBoard();
}

void SDKManager::SendSuccess() {
    jc().CallStatic("SendSuccess");
}

void SDKManager::SetiOSKeyboardType(std::int32_t keyBoardType, bool isHideAfterReturn) {
    P::LogError("===>>>>SetiOSKeyboardType：" + std::to_string(keyBoardType) + " " +
                (isHideAfterReturn ? "true" : "false"));
}

void SDKManager::ChatRoomNotify(std::int32_t state) {
    P::LogError("===>>>>进入聊天室：" + std::to_string(state));
    jc().CallStatic("ChatRoomNotify", state);
}
