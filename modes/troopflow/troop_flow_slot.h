#pragma once
// The base of the troop-flow slots: the layout record, the status shown through a material, and
// the entry points through which the scripts build units in the slot. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modes/troopflow/troop_flow_records.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class ICharacter;
namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// The five numbers of a unit info text "id&degree&level&quality&star".
struct TroopUnitInfo {
    std::int32_t id = 0;
    std::int32_t degree = 0;
    std::int32_t level = 0;
    std::int32_t quality = 0;
    std::int32_t star = 0;
};

// Not a scene component: the base of the slots.
class AbsTroopFlowSlot : public AbsComMono {
public:
    // GlobalData.SlotStaus values.
    static constexpr std::int32_t kLock = 1;
    static constexpr std::int32_t kHasModel = 2;
    static constexpr std::int32_t kNoModel = 3;

    // None when the text is not five whole numbers joined by "&".
    static std::optional<TroopUnitInfo> ParseUnitInfo(const std::string& heroinfo);

    virtual enTroopFlowSlotClassify slotType() const = 0;
    virtual void OnAwake() {}
    virtual std::optional<std::vector<SlotBattleUnitData>> OnBuildRandUnitsByConfig(std::int32_t) {
        return std::nullopt;
    }
    virtual std::vector<ICharacter*> OnBuildUnit(std::int32_t _modelTid, std::int32_t _modelLv,
                                                 std::int32_t _modelDegree, std::int32_t _modelQualityLv,
                                                 std::int32_t _modelStarLv, std::int32_t _modelBreachLv,
                                                 bool _bBornAni);
    virtual std::vector<ICharacter*> OnTroopBuildUnit(std::int32_t _modelTid, std::int32_t _modelLv,
                                                      std::int32_t _modelDegree, std::int32_t _modelQualityLv,
                                                      std::int32_t _modelStarLv, std::int32_t _modelBreachLv,
                                                      bool _bBornAni, std::int32_t line, float offsetTime,
                                                      std::int32_t batchNum);

    // Places the slot: position, scale 4, active, named "<template name>_<index>_<kind>".
    void SetData(std::shared_ptr<SlotBattleUnit> _slotData);
    void SetStatus(std::int32_t _status);
    std::int32_t getStatus() const { return status; }
    void SetSlotStyle(enTroopFlowSlotStyle _style);
    void BuildRandUnitByConfig(std::int32_t boCnt, bool _bBornAni, const std::string* heroinfo);
    void TroopBuildRandUnitByConfig(std::int32_t boCnt, bool _bBornAni, const std::string* heroinfo,
                                    std::int32_t line, float offsetTime, std::int32_t batchNum);
    void BuildUnit(std::int32_t _modelTid, std::int32_t _modelLv, std::int32_t _modelDegree,
                   std::int32_t _modelQualityLv, std::int32_t _modelStarLv, std::int32_t _modeBreachLv,
                   bool _bBornAni);
    void TroopBuildUnit(std::int32_t _modelTid, std::int32_t _modelLv, std::int32_t _modelDegree,
                        std::int32_t _modelQualityLv, std::int32_t _modelStarLv, std::int32_t _modeBreachLv,
                        bool _bBornAni, std::int32_t line, float offsetTime, std::int32_t batchNum);

    std::int32_t modelTid = 0;
    std::int32_t modelType = 0;
    std::int32_t modelKind = 0;
    std::int32_t modelStarLv = 0;
    std::int32_t modelLv = 0;
    std::int32_t modelQualityLv = 0;
    std::int32_t modelBreachLv = 0;
    std::int32_t modelDegree = 0;
    std::string modelName;
    std::int32_t index = 0;
    std::shared_ptr<SlotBattleUnit> slotData;
    // One material per enTroopFlowSlotStyle value (the template's), and the slot's own renderer
    // (fetched when the slot wakes).
    std::vector<std::shared_ptr<engine::Material>> mSlotStyles;
    engine::Ref<engine::MeshRenderer> mMeshRenderer;
    std::int32_t status = kNoModel;
    // The style last shown (the material index handed to the renderer).
    std::optional<enTroopFlowSlotStyle> shownStyle;

protected:
    void Awake() override;

private:
    void StoreModel(std::int32_t tid, std::int32_t lv, std::int32_t degree, std::int32_t quality,
                    std::int32_t star, std::int32_t breach);
    // The object's name before the first layout (its template's).
    std::optional<std::string> m_baseName;
};
