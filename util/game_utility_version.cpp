// Version texts and the resource version bookkeeping of GameUtility.
#include <algorithm>
#include <exception>
#include <filesystem>

#include "foundation/base/text_parse.h"
#include "foundation/patch/patch_hook.h"
#include "util/game_utility.h"
#include "util/game_utility_links.h"
#include "util/updatable_version_list.h"

namespace {

// Parts between the separators, empty ones kept ("1..2" has an empty middle part).
std::vector<std::string_view> Parts(std::string_view text, char s) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(s, start);
        if (end == std::string_view::npos) break;
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

}  // namespace

std::int32_t GameUtility::CompareVersion(std::string_view str1, std::string_view str2, char s) {
    RW_PATCH_STATIC(GameUtility, CompareVersion, str1, str2, s);
    const auto parts1 = Parts(str1, s);
    const auto parts2 = Parts(str2, s);
    const std::size_t count = std::max(parts1.size(), parts2.size());
    // Every part is parsed before any is compared, so a bad part fails the whole comparison.
    std::vector<std::int32_t> a(count, 0), b(count, 0);
    for (std::size_t i = 0; i < parts1.size(); ++i)
        a[i] = Rw::Tool::ParseInt32(parts1[i]);
    for (std::size_t i = 0; i < parts2.size(); ++i)
        b[i] = Rw::Tool::ParseInt32(parts2[i]);
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] > b[i]) return 1;
        if (a[i] < b[i]) return -1;
    }
    return 0;
}

void GameUtility::SetPackageBaseResourceVersion(std::int32_t version) {
    RW_PATCH_STATIC(GameUtility, SetPackageBaseResourceVersion, version);
    m_packageBaseResourceVersion = version;
}

std::int32_t GameUtility::GetPackageBaseResourceVersion() {
    RW_PATCH_STATIC(GameUtility, GetPackageBaseResourceVersion);
    return m_packageBaseResourceVersion;
}

void GameUtility::SetInternelResourceVersion(std::int32_t version) {
    RW_PATCH_STATIC(GameUtility, SetInternelResourceVersion, version);
    m_internelResourceVersion = version;
}

std::int32_t GameUtility::GetInternalResourceVersion() {
    RW_PATCH_STATIC(GameUtility, GetInternalResourceVersion);
    try {
        const auto resource = GameUtilityLinks::Resource();
        if (const std::int32_t reported = resource->InternalResourceVersion(); reported >= 1) return reported;
        if (m_internelResourceVersion >= 1) return m_internelResourceVersion;
        std::string file =
            (std::filesystem::path(resource->ReadWritePath()) / UpdatableVersionList::kFileName).string();
        std::replace(file.begin(), file.end(), '\\', '/');
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return 0;
        const auto version = UpdatableVersionList::ReadInternalResourceVersion(file);
        if (!version) return 0;
        m_internelResourceVersion = *version;
        return *version;
    } catch (const std::exception&) {
        // Whatever goes wrong with the version list, the version is simply not known yet.
        return 0;
    }
}
