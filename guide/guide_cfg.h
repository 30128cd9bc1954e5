#pragma once
// The game's guide step: a read-only view of one worldMapGuide row, with its four trigger check
// pairs and its two command lists decoded once. isForce is the step's click mode: 1 forced, 2 any
// click, 3 forced without a button, 4 clicks banned, 5 suspend on click (any other value: none).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/generated/records/worldMapGuide.h"
#include "guide/framework/guide_interfaces.h"
#include "platform/math/vector2.h"
#include "util/pair.h"

class ScriptBinder;

namespace Game::Guide {

class GuideCfg : public VexaLib::Guide::IGuideCfg {
public:
    // Every field empty.
    GuideCfg() = default;
    // A command that is not a decimal int32 is reported (row id, column, text) and left out.
    explicit GuideCfg(const worldMapGuide& row);

    std::int32_t ID() const override;
    std::int32_t Group() const override;
    std::int32_t Trigger() const override;
    std::string ClickTag() const override;
    std::string MaskTag() const override;
    std::string FingerTag() const;
    engine::Vector2 OffsetPos() const;
    engine::Vector2 TipsOffsetPos() const override;
    std::string TrggerCondition() const override;
    bool IsForce() const override;
    bool IsArbitrarily() const override;
    bool IsForceNotButton() const override;
    bool IsBanClick() const override;
    bool IsSuspendClick() const override;
    std::string Describe() const override;
    std::int32_t BuildIndex() const;
    std::int32_t StyleType() const override;
    std::int32_t TiggerBeforeCmd() const override;
    std::int32_t AccomplishAfterCmd() const;
    std::int32_t PointID() const override;
    std::int32_t SoundID() const override;
    std::int32_t Direction() const override;
    std::int32_t MaskCololVal() const override;
    float Weight() const override;
    std::int32_t Loop() const;
    std::int32_t TiggerBeforeParam() const override;
    std::int32_t AccomplishAfterParam() const override;
    std::int32_t IsLayer() const;
    std::int32_t MapId() const;
    std::string RoleImgName() const;
    std::int32_t ForceStopGuideGroup() const override;
    std::int32_t ReConnnectGuideId() const override;
    // Index 3 holds the most significant hexadecimal digit of triggerType with triggerArg1, index
    // 0 the least significant one with triggerArg4.
    const std::vector<Pair>& CkeckPairs() const;
    // None for an empty column.
    const std::vector<Pair>* TiggerBeforeCmds() const;
    const std::vector<Pair>* AccomplishAfterCmds() const;

    static void BindScript(ScriptBinder& b);

    const worldMapGuide* data = nullptr;
    std::vector<Pair> m_ckeckPairs;
    std::optional<std::vector<Pair>> m_tiggerBeforeCmds;
    std::optional<std::vector<Pair>> m_accomplishAfterCmds;
};

}  // namespace Game::Guide
