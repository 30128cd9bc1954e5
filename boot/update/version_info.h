#pragma once
// The resource version file (Vornis.VersionInfo): a JSON object whose keys name the fields. The
// six the version check uses ("InternalResourceVersion", "UpdatePrefixUri" and the version list's
// four values) must be present with their types; the others default (false, 0, empty). A field
// of the wrong type, or a body that is not such an object, reads as nothing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Vornis {

struct VersionInfo {
    bool ForceUpdateGame = false;
    std::string LatestGameVersion;
    std::int32_t InternalGameVersion = 0;
    std::int32_t InternalResourceVersion = 0;
    std::string UpdatePrefixUri;
    std::int32_t VersionListLength = 0;
    std::int32_t VersionListHashCode = 0;
    std::int32_t VersionListCompressedLength = 0;
    std::int32_t VersionListCompressedHashCode = 0;
    std::string ZipPrefixUri;
    std::string InitialPatchSize;

    // None, with the reason in *error when given.
    static std::optional<VersionInfo> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace Vornis
