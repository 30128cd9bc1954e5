#pragma once
// The hero on a hero hall table and the table's floating display (a UIWidget of 13 slots): the
// model from the pool ("QunyingTable" variant) that plays "born", is handed to the scripts twice
// at once and once a frame later, and joins the layer "QunyingTable" after 0.1 s; the study ring
// counted locally (QunyingStudy), the level slider, the "+n" and increase labels. Main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "battle/units/caster_ref.h"
#include "modes/troopflow/qunying_study.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "util/abs_com_mono.h"
#include "util/ui_widget.h"

class Hero;
class IQunyingHallMgr;
class QunyingTable;
class ScriptBinder;
class heroTable;

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class QunyingHero : public AbsComMono {
public:
    // The display's slots.
    enum KEY : std::int32_t {
        circularSlider_Image = 0,
        verticalSlider_Image = 1,
        circularCount_Text = 2,
        Slider_Slider = 3,
        sliderText_Text = 4,
        lv_Text = 5,
        Eff_ui_ccgmsb_RectTransform = 6,
        Eff_Qunyingdian_manziyuan_Transform = 7,
        Image_RectTransform = 8,
        flyNum_RectTransform = 9,
        increaseNum_Text = 10,
        limitCount_Text = 11,
        increaseBg_RectTransform = 12,
    };
    static constexpr const char* kVariant = "QunyingTable";

    static void BindScript(ScriptBinder& b);

    float GetUnitTime() const { return study.unitTime; }
    void SetUnitTime(float value) { study.unitTime = value; }
    bool IsOnTable() const;
    void InitExp(std::int64_t startTime, std::int32_t exp, const ::heroTable* heroTable);
    void CreateHero(std::int32_t heroId);
    void SwitchType(bool isCurTab);
    void SetHeroSlider(std::int32_t lv, std::int32_t leadExp, std::int32_t sumExp, bool isLimit);
    void SetCircular(std::int64_t startTime, std::int32_t exp, std::int32_t sum);
    void PlayIncreaseCount(const std::string& str);

    std::int32_t HeroId() const { return heroId; }
    std::int32_t ModelPoolHash() const { return modelPoolHash; }
    engine::GameObject* Model() const { return heroModle.Get(); }
    const QunyingStudy& Study() const { return study; }
    bool IsCurTable() const { return isCurtable; }
    // The display's slot as a T; null when missing or of another kind.
    template <class T>
    T* Slot(std::int32_t key) const {
        UIWidget* w = widget.Get();
        return w ? dynamic_cast<T*>(w->Get(key)) : nullptr;
    }
    void ShowSlot(std::int32_t key, bool show) const;

    engine::Ref<QunyingTable> oQunyingTable;
    engine::Ref<UIWidget> widget;

protected:
    void Awake() override;
    void Update() override;

private:
    void OnModel(engine::GameObject* go, std::int32_t forHero, std::int32_t hash);
    // 0.1 s after a model arrived: its shadow back on, the model on the layer "QunyingTable".
    void ShowModelLayer();
    // Back to the pool; modelPoolHash 0.
    void ReleaseModel();

    std::int32_t modelPoolHash = 0;
    std::int32_t m_iTableIndex = -1;
    std::int32_t heroId = 0;
    LiveRef<Hero> heroScript;
    engine::Ref<engine::GameObject> heroModle;
    engine::Ref<engine::GameObject> heroGO;
    bool isCurtable = false;
    // curCirExp, stratTime, exp, sumExp, unitTime, endTime, limitTime, frequency, stamp,
    // maxLimitLv and lv: the local estimate of the study period.
    QunyingStudy study;
    engine::Ref<engine::Image> cirImg;
    engine::Ref<engine::RectTransform> fly;
    engine::Ref<engine::Text> flyText;
    engine::Ref<engine::Text> increaseTxt;
    engine::Ref<engine::RectTransform> increaseRT;
    engine::Ref<engine::RectTransform> increaseBg;
    engine::SequencePtr anim;
    std::shared_ptr<IQunyingHallMgr> qunyingHallMgr;
};
