#pragma once
// The buff icons of a player role's head bar: one pooled icon per buff with an icon, laid out
// five a row, each with a countdown overlay (circle or rectangle) that empties as the buff runs
// out and a tap that asks the scripts for the buff's description. Hidden icon images wait in a
// free list for reuse. Main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/pooled_class_object.h"
#include "modes/action/act_buffer_module.h"
#include "platform/core/ref.h"
#include "util/abs_com_mono.h"

class UIWidget;
namespace engine {
class Image;
}

class ActBuffItem : public Pool::PooledClassObject {
public:
    static constexpr int CdCircle_Image = 0;
    static constexpr int CdRect_Image = 1;
    static constexpr int BuffItem_Button = 2;

    void OnRelease() override;
    void OnInit() override;

    void SetImage(engine::Image* image);
    // Overlay fill = the part of the buff's time left (0 once it ran out or had no duration).
    void UpdateBuffCd(std::int64_t curTime);
    void OnTextTipsClick();

    BufferInfo info;
    engine::Ref<engine::Image> image;
    engine::Ref<UIWidget> widget;
    engine::Ref<engine::Image> cdImage;
};

class PlayerBuffsContainer : public AbsComMono {
public:
    static constexpr const char* AtlasName = "Assets/Art/SpriteAtlas/ActFight.spriteatlas";
    static constexpr float kSpacing = 50.0f;
    static constexpr int kPerRow = 5;

    ~PlayerBuffsContainer() override;

    void AddBuff(const BufferInfo& info);
    void RemoveBuff(std::int32_t bufferId);
    void RemoveBuff(ActBuffItem* render);
    void UpdateBuffCd(std::int64_t curTime);
    void Release();
    engine::Image* GetImage(const std::string& icon);
    void OnBuffLayout();
    // The icons in layout order.
    std::vector<ActBuffItem*> Items() const;
    ActBuffItem* Find(std::int32_t bufferId) const;

    engine::Ref<engine::Image> buff_Template;
    std::vector<engine::Ref<engine::Image>> images;

protected:
    void Awake() override;

private:
    // The icons by id in insertion order; an id added after removals takes the place of the
    // entry removed last.
    struct Slot {
        std::int32_t id = 0;
        ActBuffItem* item = nullptr;
    };
    std::vector<Slot> m_slots;
    std::vector<std::size_t> m_freeSlots;
    bool m_made = false;
};
