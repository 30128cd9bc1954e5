#pragma once
// After the consent: which resource version the installed resources have beyond the app's own
// list. The marker the zip update leaves in the read-write folder ("resource_version_" + the app
// version with "." as "_") wins; an empty or missing one falls back to "resource_version" of the
// read-only folder. The number read becomes the package base resource version; a text that is not
// a decimal int32 stores nothing (logged), and no file leaves it as it was. Then the app update.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "boot/procedures/procedure_base.h"

namespace Vornis {

class ProcedurePreloadConfig : public ProcedureBase {
public:
    std::string TypeName() const override { return "Vornis.ProcedurePreloadConfig"; }
    bool UseNativeDialog() const override { return true; }
    void OnEnter(ProcedureOwner& owner) override;
    void OnUpdate(ProcedureOwner& owner, float elapseSeconds, float realElapseSeconds) override;

    void LoadResourceVersion();
    // No step starts it: one frame later the text config "HasNotchDevice" (one device model a
    // line, "\r\n" between them, empty lines kept) loads without caching and becomes the notched
    // device list; a failed load (logged) leaves the list as it was.
    void LoadNotchDeviceListConfig();
    // The lines of the config's text.
    static std::vector<std::string> SplitNotchDeviceList(std::string_view text);
    // The marker's name for an app version; none when the version would leave the folder.
    static std::optional<std::string> MarkerName(const std::string& appVersion);
    // The decimal int32 of a marker's text (surrounding white space allowed); none otherwise.
    static std::optional<std::int32_t> ParseMarker(const std::string& text);

    bool m_loadResourceVersionCompleted = false;
    bool m_loadNotchDeviceListCompleted = true;
};

}  // namespace Vornis
