#pragma once
// Small path helpers of the downloads: the persistent data folder (asked of the engine once it
// answers), file URLs, and the asset-path cleaner that replaces twenty punctuation texts by "_".

#include <array>
#include <string>
#include <string_view>

namespace Rw::Tool {

class PathVexa {
public:
    PathVexa() = delete;

    // In this order: space + - ！ ! ' " % ^ & * ( ) [ ] { } @ # $
    static constexpr std::array<std::string_view, 20> removelist = {
        " ", "+", "-", "\xEF\xBC\x81", "!", "'", "\"", "%", "^", "&", "*", "(", ")", "[", "]", "{", "}",
        "@", "#", "$"};

    // The engine's persistent data folder; asked again while it is empty.
    static const std::string& cached_persistent();
    static std::string GetPersistentWrite(const std::string& file);
    // "file:///" + file in the editor and on the Windows player, "file://" + file elsewhere.
    static std::string FileToWeb(const std::string& file);
    static bool IsStreaming(std::string_view url);
    static std::string FormatABPath(std::string dst);

private:
    static std::string m_cached_persistent;
};

}  // namespace Rw::Tool
