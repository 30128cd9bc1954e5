#pragma once
// The built-in data of the app (the framework component GameEntry.BuiltinData): the build info,
// the default localization dictionary and the per-device quality table, all set in the boot root.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Vornis {

enum class QualityLevelType : std::int32_t {
    Fastest = 0,
    Fast = 1,
    Simple = 2,
    Good = 3,
    Beautiful = 4,
    Fantastic = 5
};

// The build info shipped inside the app, filled from JSON by property name; for the scripts and tools.
struct BuildInfo {
    std::string GameVersion;
    std::int32_t InternalVersion = 0;
    std::string CheckVersionUrl;

    // Absent when the text is not a JSON object or a named property has the wrong type; unknown
    // properties are ignored, missing ones keep their defaults.
    static std::optional<BuildInfo> FromJson(std::string_view text);
};

class DeviceModel {
public:
    DeviceModel() = default;
    DeviceModel(std::string deviceName, std::string modelName, QualityLevelType level)
        : m_DeviceName(std::move(deviceName)), m_ModelName(std::move(modelName)), m_QualityLevel(level) {}
    const std::string& DeviceName() const { return m_DeviceName; }
    const std::string& ModelName() const { return m_ModelName; }
    QualityLevelType QualityLevel() const { return m_QualityLevel; }

private:
    std::string m_DeviceName;
    std::string m_ModelName;
    QualityLevelType m_QualityLevel = QualityLevelType::Fastest;
};

class DeviceModelConfig {
public:
    std::vector<DeviceModel> GetDeviceModels() const { return m_DeviceModels; }
    void NewDeviceModel() { m_DeviceModels.emplace_back(); }
    // An index out of range changes nothing.
    void RemoveDeviceModelAt(std::int32_t index);
    // The level of the first model whose model name equals the engine's device model exactly;
    // Fastest when none does.
    QualityLevelType GetDefaultQualityLevel() const;

    std::vector<DeviceModel> m_DeviceModels;
};

class BuiltinDataComponent {
public:
    static constexpr std::string_view kComponentName = "Vornis.BuiltinDataComponent";

    // GameEntry.BuiltinData, typed; null while none is registered.
    static BuiltinDataComponent* Get();

    const std::shared_ptr<DeviceModelConfig>& GetDeviceModelConfig() const { return m_DeviceModelConfig; }
    const BuildInfo* GetBuildInfo() const { return m_BuildInfo ? &*m_BuildInfo : nullptr; }

    // Parses the build info text when it is set and not empty; otherwise, or when it does not
    // parse, the build info is left as it was.
    void InitBuildInfo();
    // Hands the default dictionary to the localization component (GameEntry.Localization).
    void InitDefaultDictionary();

    std::shared_ptr<DeviceModelConfig> m_DeviceModelConfig;
    std::optional<std::string> m_BuildInfoTextAsset;
    std::optional<std::string> m_DefaultDictionaryTextAsset;
    std::optional<BuildInfo> m_BuildInfo;
};

}  // namespace Vornis
