#include "boot/procedures/builtin_data_component.h"

#include <nlohmann/json.hpp>

#include "foundation/patch/patch_hook.h"
#include "platform/base/system_info.h"
#include "platform/framework/localization_component.h"
#include "util/game_entry.h"

namespace Vornis {

std::optional<BuildInfo> BuildInfo::FromJson(std::string_view text) {
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    BuildInfo info;
    if (auto it = doc.find("GameVersion"); it != doc.end()) {
        if (!it->is_string()) return std::nullopt;
        info.GameVersion = it->get<std::string>();
    }
    if (auto it = doc.find("InternalVersion"); it != doc.end()) {
        if (!it->is_number_integer()) return std::nullopt;
        const auto value = it->get<std::int64_t>();
        if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
        info.InternalVersion = static_cast<std::int32_t>(value);
    }
    if (auto it = doc.find("CheckVersionUrl"); it != doc.end()) {
        if (!it->is_string()) return std::nullopt;
        info.CheckVersionUrl = it->get<std::string>();
    }
    return info;
}

void DeviceModelConfig::RemoveDeviceModelAt(std::int32_t index) {
    RW_PATCH(DeviceModelConfig, RemoveDeviceModelAt, index);
    if (index < 0 || static_cast<std::size_t>(index) >= m_DeviceModels.size()) return;
    m_DeviceModels.erase(m_DeviceModels.begin() + index);
}

QualityLevelType DeviceModelConfig::GetDefaultQualityLevel() const {
    RW_PATCH(DeviceModelConfig, GetDefaultQualityLevel);
    const std::string model = engine::SystemInfo::DeviceModel();
    for (const DeviceModel& m : m_DeviceModels)
        if (m.ModelName() == model) return m.QualityLevel();
    return QualityLevelType::Fastest;
}

BuiltinDataComponent* BuiltinDataComponent::Get() {
    return static_cast<BuiltinDataComponent*>(GameEntry::BuiltinData().get());
}

void BuiltinDataComponent::InitBuildInfo() {
    RW_PATCH(BuiltinDataComponent, InitBuildInfo);
    if (!m_BuildInfoTextAsset || m_BuildInfoTextAsset->empty()) return;
    if (auto info = BuildInfo::FromJson(*m_BuildInfoTextAsset)) m_BuildInfo = std::move(*info);
}

void BuiltinDataComponent::InitDefaultDictionary() {
    RW_PATCH(BuiltinDataComponent, InitDefaultDictionary);
    if (!m_DefaultDictionaryTextAsset || m_DefaultDictionaryTextAsset->empty()) return;
    if (engine::LocalizationComponent* localization = GameEntry::Localization())
        localization->ParseData(*m_DefaultDictionaryTextAsset);
}

}  // namespace Vornis
