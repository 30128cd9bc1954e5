#include "guide/guide_cfg.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "foundation/patch/patch_hook.h"
#include "script/lua/script_binder.h"
#include "util/p.h"

namespace Game::Guide {

namespace {

// A decimal int32 as the whole text (an optional sign; no spaces).
bool GuideCfgParseInt(std::string_view text, std::int32_t& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return !text.empty() && result.ec == std::errc{} && result.ptr == end;
}

// "3|100_5" gives (3, 100) and (5, 0); none for the empty text.
std::optional<std::vector<Pair>> GuideCfgCommands(const worldMapGuide& row, const char* column,
                                                  std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::vector<Pair> pairs;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('_', start), text.size());
        const std::string_view command = text.substr(start, end - start);
        const std::size_t bar = command.find('|');
        Pair pair;
        const bool ok =
            GuideCfgParseInt(command.substr(0, bar), pair.Key) &&
            (bar == std::string_view::npos || GuideCfgParseInt(command.substr(bar + 1), pair.Value));
        if (ok)
            pairs.push_back(pair);
        else
            P::LogError("worldMapGuide row " + std::to_string(row.Id) + " column " + column +
                        ": the command \"" + std::string(command) +
                        "\" is not a decimal int32 pair; it is left out");
        start = end + 1;
    }
    return pairs;
}

}  // namespace

GuideCfg::GuideCfg(const worldMapGuide& row) : data(&row), m_ckeckPairs(4) {
    // Truncating division and remainder, as the table's tools wrote the packed kinds.
    std::int32_t t = row.triggerType;
    const std::int32_t args[4] = {row.triggerArg1, row.triggerArg2, row.triggerArg3, row.triggerArg4};
    for (int i = 3; i >= 0; --i) {
        const std::int32_t scale = 1 << (4 * i);
        m_ckeckPairs[static_cast<std::size_t>(i)] = Pair{t / scale, args[3 - i]};
        t %= scale;
    }
    m_tiggerBeforeCmds = GuideCfgCommands(row, "tiggerBeforeCmds", row.tiggerBeforeCmds);
    m_accomplishAfterCmds = GuideCfgCommands(row, "accomplishAfterCmds", row.accomplishAfterCmds);
}

const std::vector<Pair>& GuideCfg::CkeckPairs() const {
    RW_PATCH(GuideCfg, CkeckPairs);
    return m_ckeckPairs;
}

const std::vector<Pair>* GuideCfg::TiggerBeforeCmds() const {
    RW_PATCH(GuideCfg, TiggerBeforeCmds);
    return m_tiggerBeforeCmds ? &*m_tiggerBeforeCmds : nullptr;
}

const std::vector<Pair>* GuideCfg::AccomplishAfterCmds() const {
    RW_PATCH(GuideCfg, AccomplishAfterCmds);
    return m_accomplishAfterCmds ? &*m_accomplishAfterCmds : nullptr;
}

std::int32_t GuideCfg::ID() const {
    RW_PATCH(GuideCfg, ID);
    return data ? std::int32_t(data->Id) : std::int32_t{};
}

std::int32_t GuideCfg::Group() const {
    RW_PATCH(GuideCfg, Group);
    return data ? std::int32_t(data->group) : std::int32_t{};
}

std::int32_t GuideCfg::Trigger() const {
    RW_PATCH(GuideCfg, Trigger);
    return data ? std::int32_t(data->triggerType) : std::int32_t{};
}

std::string GuideCfg::ClickTag() const {
    RW_PATCH(GuideCfg, ClickTag);
    return data ? std::string(data->clickTag) : std::string{};
}

std::string GuideCfg::MaskTag() const {
    RW_PATCH(GuideCfg, MaskTag);
    return data ? std::string(data->maskTag) : std::string{};
}

std::string GuideCfg::FingerTag() const {
    RW_PATCH(GuideCfg, FingerTag);
    return data ? std::string(data->fingerTag) : std::string{};
}

engine::Vector2 GuideCfg::OffsetPos() const {
    RW_PATCH(GuideCfg, OffsetPos);
    return data ? engine::Vector2(data->offestPos) : engine::Vector2{};
}

engine::Vector2 GuideCfg::TipsOffsetPos() const {
    RW_PATCH(GuideCfg, TipsOffsetPos);
    return data ? engine::Vector2(data->tipOffsetPos) : engine::Vector2{};
}

std::string GuideCfg::TrggerCondition() const {
    RW_PATCH(GuideCfg, TrggerCondition);
    return {};
}

bool GuideCfg::IsForce() const {
    RW_PATCH(GuideCfg, IsForce);
    return data && data->isForce == 1;
}

bool GuideCfg::IsArbitrarily() const {
    RW_PATCH(GuideCfg, IsArbitrarily);
    return data && data->isForce == 2;
}

bool GuideCfg::IsForceNotButton() const {
    RW_PATCH(GuideCfg, IsForceNotButton);
    return data && data->isForce == 3;
}

bool GuideCfg::IsBanClick() const {
    RW_PATCH(GuideCfg, IsBanClick);
    return data && data->isForce == 4;
}

bool GuideCfg::IsSuspendClick() const {
    RW_PATCH(GuideCfg, IsSuspendClick);
    return data && data->isForce == 5;
}

std::string GuideCfg::Describe() const {
    RW_PATCH(GuideCfg, Describe);
    return data ? std::string(data->describe) : std::string{};
}

std::int32_t GuideCfg::BuildIndex() const {
    RW_PATCH(GuideCfg, BuildIndex);
    return data ? std::int32_t(data->clickBuild) : std::int32_t{};
}

std::int32_t GuideCfg::StyleType() const {
    RW_PATCH(GuideCfg, StyleType);
    return data ? std::int32_t(data->styleType) : std::int32_t{};
}

std::int32_t GuideCfg::TiggerBeforeCmd() const {
    RW_PATCH(GuideCfg, TiggerBeforeCmd);
    return data ? std::int32_t(data->tiggerBeforeCmd) : std::int32_t{};
}

std::int32_t GuideCfg::AccomplishAfterCmd() const {
    RW_PATCH(GuideCfg, AccomplishAfterCmd);
    return data ? std::int32_t(data->accomplishAfterCmd) : std::int32_t{};
}

std::int32_t GuideCfg::PointID() const {
    RW_PATCH(GuideCfg, PointID);
    return data ? std::int32_t(data->pointID) : std::int32_t{};
}

std::int32_t GuideCfg::SoundID() const {
    RW_PATCH(GuideCfg, SoundID);
    return data ? std::int32_t(data->soundId) : std::int32_t{};
}

std::int32_t GuideCfg::Direction() const {
    RW_PATCH(GuideCfg, Direction);
    return data ? std::int32_t(data->direction) : std::int32_t{};
}

std::int32_t GuideCfg::MaskCololVal() const {
    RW_PATCH(GuideCfg, MaskCololVal);
    return data ? std::int32_t(data->maskCololVal) : std::int32_t{};
}

float GuideCfg::Weight() const {
    RW_PATCH(GuideCfg, Weight);
    return data ? float(static_cast<float>(data->weight)) : float{};
}

std::int32_t GuideCfg::Loop() const {
    RW_PATCH(GuideCfg, Loop);
    return data ? std::int32_t(data->loop) : std::int32_t{};
}

std::int32_t GuideCfg::TiggerBeforeParam() const {
    RW_PATCH(GuideCfg, TiggerBeforeParam);
    return data ? std::int32_t(data->tiggerBeforeParam) : std::int32_t{};
}

std::int32_t GuideCfg::AccomplishAfterParam() const {
    RW_PATCH(GuideCfg, AccomplishAfterParam);
    return data ? std::int32_t(data->accomplishAfterParam) : std::int32_t{};
}

std::int32_t GuideCfg::IsLayer() const {
    RW_PATCH(GuideCfg, IsLayer);
    return data ? std::int32_t(data->isLayer) : std::int32_t{};
}

std::int32_t GuideCfg::MapId() const {
    RW_PATCH(GuideCfg, MapId);
    return data ? std::int32_t(data->mapId) : std::int32_t{};
}

std::string GuideCfg::RoleImgName() const {
    RW_PATCH(GuideCfg, RoleImgName);
    return data ? std::string(data->roleImgName) : std::string{};
}

std::int32_t GuideCfg::ForceStopGuideGroup() const {
    RW_PATCH(GuideCfg, ForceStopGuideGroup);
    return data ? std::int32_t(data->forceStoplastGuide) : std::int32_t{};
}

std::int32_t GuideCfg::ReConnnectGuideId() const {
    RW_PATCH(GuideCfg, ReConnnectGuideId);
    return data ? std::int32_t(data->reconnection) : std::int32_t{};
}

void GuideCfg::BindScript(ScriptBinder& b) {
    b.Class<Pair>().Field("Key", &Pair::Key).Field("Value", &Pair::Value);
    b.Class<GuideCfg>()
        .Base<VexaLib::Guide::IGuideCfg>()
        .Constructor<>()
        .Property("ID", &GuideCfg::ID)
        .Property("Group", &GuideCfg::Group)
        .Property("Trigger", &GuideCfg::Trigger)
        .Property("ClickTag", &GuideCfg::ClickTag)
        .Property("MaskTag", &GuideCfg::MaskTag)
        .Property("FingerTag", &GuideCfg::FingerTag)
        .Property("OffsetPos", &GuideCfg::OffsetPos)
        .Property("TipsOffsetPos", &GuideCfg::TipsOffsetPos)
        .Property("TrggerCondition", &GuideCfg::TrggerCondition)
        .Property("IsForce", &GuideCfg::IsForce)
        .Property("IsArbitrarily", &GuideCfg::IsArbitrarily)
        .Property("IsForceNotButton", &GuideCfg::IsForceNotButton)
        .Property("IsBanClick", &GuideCfg::IsBanClick)
        .Property("IsSuspendClick", &GuideCfg::IsSuspendClick)
        .Property("Describe", &GuideCfg::Describe)
        .Property("BuildIndex", &GuideCfg::BuildIndex)
        .Property("StyleType", &GuideCfg::StyleType)
        .Property("TiggerBeforeCmd", &GuideCfg::TiggerBeforeCmd)
        .Property("AccomplishAfterCmd", &GuideCfg::AccomplishAfterCmd)
        .Property("PointID", &GuideCfg::PointID)
        .Property("SoundID", &GuideCfg::SoundID)
        .Property("Direction", &GuideCfg::Direction)
        .Property("MaskCololVal", &GuideCfg::MaskCololVal)
        .Property("Weight", &GuideCfg::Weight)
        .Property("Loop", &GuideCfg::Loop)
        .Property("TiggerBeforeParam", &GuideCfg::TiggerBeforeParam)
        .Property("AccomplishAfterParam", &GuideCfg::AccomplishAfterParam)
        .Property("IsLayer", &GuideCfg::IsLayer)
        .Property("MapId", &GuideCfg::MapId)
        .Property("RoleImgName", &GuideCfg::RoleImgName)
        .Property("ForceStopGuideGroup", &GuideCfg::ForceStopGuideGroup)
        .Property("ReConnnectGuideId", &GuideCfg::ReConnnectGuideId)
        .Property("CkeckPairs", &GuideCfg::CkeckPairs)
        .Property("TiggerBeforeCmds", &GuideCfg::TiggerBeforeCmds)
        .Property("AccomplishAfterCmds", &GuideCfg::AccomplishAfterCmds);
}

}  // namespace Game::Guide
