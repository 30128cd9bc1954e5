#pragma once
// A table (pedestal) of the hero hall: what the scripts describe (hero, level, study period), the
// body's and five gems' materials by its level through the scripts' material paths, its effects,
// the current-table check, the snap when chosen, and a fixed world yaw of 270 while the turntable
// turns. Main thread.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "modes/troopflow/qunying_table_look.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class MeshRendererShowControl;
class QunyingHero;
class ScriptBinder;
class heroTable;

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

class QunyingTable : public AbsComMono {
public:
    using tableMat = QunyingTableLook::tableMat;

    static void BindScript(ScriptBinder& b);

    bool BIsEmpty() const { return heroId == 0; }
    std::int32_t Index() const { return num; }
    void SetIndex(std::int32_t value) { num = value; }

    void Init(std::int32_t index, std::int32_t heroId, std::int64_t startTime, std::int32_t level,
              std::int32_t exp);
    void InitModel();
    void CheckToCurTable();
    void SetHeroSlider(std::int32_t lv, std::int32_t leadExp, std::int32_t sumExp, bool isLimit);
    void SetCircular(bool clear);
    void PlayIncreaseCount(const std::string& str);
    void PlayUpEff();
    void PlayShangzhenEff();
    void PlayXiazhenEff();
    void PlayCollectionEff();
    void OnSelect();

    tableMat SelfMat() const { return selfMat; }
    const std::vector<std::int32_t>& BaoshiMat() const { return baoshiMat; }
    bool IsCurTable() const { return isCurTable; }
    float ClickGap() const { return clickGap; }
    // The gems' display components (five; an entry is empty for a missing gem renderer).
    const std::array<engine::Ref<MeshRendererShowControl>, 5>& BaoshiRenderCtrl() const {
        return baoshiRenderCtrl;
    }

    std::int32_t num = -1;
    std::int32_t heroId = 0;
    std::int64_t startTime = 0;
    std::int32_t level = 0;
    std::int32_t exp = 0;
    engine::Ref<QunyingHero> m_oCurHero;
    engine::Ref<engine::Renderer> selfRender;
    std::vector<engine::Ref<engine::Renderer>> baoshiRender;
    engine::Ref<engine::GameObject> effUp;
    engine::Ref<engine::GameObject> effZS;
    engine::Ref<engine::GameObject> effRed;
    engine::Ref<engine::GameObject> effYellow;
    engine::Ref<engine::GameObject> effShangzhen;
    engine::Ref<engine::GameObject> effXiazhen;
    engine::Ref<engine::GameObject> effCollection;
    const ::heroTable* heroTable = nullptr;

protected:
    void Update() override;

private:
    float clickGap = 0.0f;
    bool isSelect = false;
    bool isCurTable = false;
    std::vector<std::int32_t> baoshiMat;
    tableMat selfMat = tableMat::None;
    std::array<engine::Ref<MeshRendererShowControl>, 5> baoshiRenderCtrl{};
};
