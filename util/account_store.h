#pragma once
// The logged-in account's text, kept in engine::PlayerPrefs under "USERINFO" and sealed with
// AES-256-GCM under the setting crypto.accountKey (never in the clear). The one way in and out of
// that preference. Failures throw Rw::CryptographicException naming the key setting, never a value.

#include <optional>
#include <string>
#include <string_view>

class AccountStore {
public:
    AccountStore() = delete;

    static constexpr std::string_view kPrefKey = "USERINFO";

    // A missing or malformed key is an error and nothing is stored.
    static void Save(std::string_view accountJson);
    // None when nothing is stored; an error when the stored value does not open under the key.
    static std::optional<std::string> Load();
    static void Delete();
};
