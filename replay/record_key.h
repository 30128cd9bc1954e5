#pragma once
// The id tables of replay events: a fixed table of animation and model names with byte ids (bit 7
// free for a yes/no value) and the asset paths of the text config "ReplayKeys" with 16-bit ids.
// Recorder and player use the same tables; the ids are not stored in a replay file.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

class RecordKey {
public:
    static std::uint8_t GetValue(const std::string& name);
    static std::uint8_t GetValueBool(const std::string& name, bool flag);
    static std::string GetKey(std::uint8_t id);
    static void GetKeyBool(std::uint8_t value, std::string& name, bool& flag);
    // Asks the asset loader for "ReplayKeys" (no cache) and replaces the asset table with it once
    // it arrives; nothing changes when it is missing or not a text.
    static void LoadKeys();
    // The asset table from the config's text: one path a line (LF, CR or CRLF), taken as it stands;
    // empty and repeated lines take no id.
    static void LoadKeysText(std::string_view text);
    static std::uint16_t GetValueLoad(const std::string& path);
    static std::string GetKeyLoad(std::uint16_t id);
    // Asset paths in the table.
    static std::size_t LoadCount();

    static constexpr const char* kConfigName = "ReplayKeys";

private:
    struct Tables;
    static Tables& Get();
};
