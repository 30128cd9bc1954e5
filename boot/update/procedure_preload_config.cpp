/*
 * Finds the package's base resource version in a marker file and hands it to GameUtility, then
 * waits for two completion flags before going to the app update. The marker in the writable
 * folder, named after the app version, comes before the one in the read-only folder. The notch
 * device list is loaded separately and sets the second flag from its callback.
 */
#include "boot/update/procedure_preload_config.h"

#include <charconv>
#include <fstream>
#include <iterator>

#include <fmt/format.h>

#include "assets/resource_manager.h"
#include "boot/procedures/boot_services.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/application.h"
#include "platform/io/text_asset.h"
#include "platform/resource/resource_component.h"
#include "util/asset_utility.h"
#include "util/game_entry.h"
#include "util/game_utility.h"
#include "util/game_utility_links.h"
#include "util/p.h"

namespace Vornis {

namespace {

// The text of a marker file; none when it is missing or empty.
std::optional<std::string> PreloadReadMarker(const std::filesystem::path& path) {
    // Binary mode leaves the bytes as they are; ParseMarker strips line ends itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.empty()) return std::nullopt;
    P::LogError("Download PreloadConfig:file://" + path.generic_string() + ", " + text);
    return text;
}

}  // namespace

// Version "1.2.3" gives "resource_version_1_2_3", while "1.2/3" gives none, which keeps path
// separators out of the file name.
std::optional<std::string> ProcedurePreloadConfig::MarkerName(const std::string& appVersion) {
    std::string name = "resource_version_" + appVersion;
    for (char& c : name)
        if (c == '.') c = '_';
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return std::nullopt;
    return name;
}

std::optional<std::int32_t> ProcedurePreloadConfig::ParseMarker(const std::string& text) {
    std::size_t begin = text.find_first_not_of(" \t\r\n");
    std::size_t end = text.find_last_not_of(" \t\r\n");
    // Text of blanks alone stops here, before the positions are turned into pointers.
    if (begin == std::string::npos) return std::nullopt;
    const char* first = text.data() + begin;
    const char* last = text.data() + end + 1;
    std::int32_t value = 0;
    const auto [at, ec] = std::from_chars(first, last, value);
    // The whole trimmed text must be one number in range: " 120\r\n" gives 120, "120a" stops
    // before the end, "+5" is not accepted by from_chars, and 2147483648 overflows; the last three
    // give none.
    if (ec != std::errc() || at != last) return std::nullopt;
    return value;
}

void ProcedurePreloadConfig::OnEnter(ProcedureOwner& owner) {
    RW_PATCH(ProcedurePreloadConfig, OnEnter, owner);
    ProcedureBase::OnEnter(owner);
    LoadResourceVersion();
}

void ProcedurePreloadConfig::LoadResourceVersion() {
    RW_PATCH(ProcedurePreloadConfig, LoadResourceVersion);
    // Used for the log line alone, to show the internal version beside the one found.
    const std::int32_t internal = GameUtility::GetInternalResourceVersion();
    std::optional<std::string> text;
    if (const auto name = MarkerName(engine::Application::Version()))
        text =
            PreloadReadMarker(std::filesystem::path(GameUtilityLinks::Resource()->ReadWritePath()) / *name);
    else
        P::LogError("Download PreloadConfig: the app version " + engine::Application::Version() +
                    " names no marker file");
    // The fallback is for a marker that is missing or empty. One that has text but no valid number
    // is logged below and does not lead here.
    if (!text)
        if (engine::ResourceComponent* resource = GameEntry::Resource())
            text = PreloadReadMarker(std::filesystem::path(resource->ReadOnlyPath()) / "resource_version");
    if (text) {
        if (const auto value = ParseMarker(*text)) {
            P::LogError(fmt::format("Download PreloadConfig3:{}, {}", internal, *value));
            GameUtility::SetPackageBaseResourceVersion(*value);
        } else {
            P::LogError("Download PreloadConfig: \"" + *text + "\" is not a resource version");
        }
    }
    // Set whatever was found, so a missing or unreadable marker does not hold up the start; the
    // base version is then left as it was.
    m_loadResourceVersionCompleted = true;
}

void ProcedurePreloadConfig::OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) {
    RW_PATCH(ProcedurePreloadConfig, OnUpdate, owner, elapseSeconds, realElapseSeconds);
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (m_loadNotchDeviceListCompleted && m_loadResourceVersionCompleted)
        owner.ChangeState("Vornis.ProcedureUpdateApp");
}

// Splits at "\r\n" alone; a single "\n" stays inside its line. "A\r\nB" gives two entries, "A\r\n"
// gives "A" and an empty one, and empty text gives one empty entry.
std::vector<std::string> ProcedurePreloadConfig::SplitNotchDeviceList(std::string_view text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find("\r\n", from);
        lines.emplace_back(
            text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) break;
        // Steps over both characters of the separator.
        from = at + 2;
    }
    return lines;
}

void ProcedurePreloadConfig::LoadNotchDeviceListConfig() {
    RW_PATCH(ProcedurePreloadConfig, LoadNotchDeviceListConfig);
    auto load = [this] {
        ResourceManager::Load<engine::TextAsset>(
            AssetUtility::GetConfig("HasNotchDevice"),
            engine::Owned(Alive(),
                          [this](engine::TextAsset* config) {
                              // A failed load leaves both the device list and the flag untouched.
                              if (!config) return;  // the load logged why
                              GameUtility::SetNotchDeviceList(SplitNotchDeviceList(config->Text()));
                              // Set after the list, so the list is in place before OnUpdate can
                              // move on.
                              m_loadNotchDeviceListCompleted = true;
                          }),
            eResCachePolicy::NoCache);
    };
    // When Delay does not take the job, the load runs right here instead.
    if (!BootServices::Delay(0.0f, WhileAlive(load))) load();
}

}  // namespace Vornis
