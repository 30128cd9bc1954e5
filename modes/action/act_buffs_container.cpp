// The buff icon list of the head bar and its pooled icons.

#include "modes/action/act_buffs_container.h"

#include "assets/class_obj_pool.h"
#include "assets/ui_atlas_mgr.h"
#include "config/generated/records/Arpg_SkillBuff.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_scene.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "util/ui_widget.h"

// ---- ActBuffItem ----

void ActBuffItem::OnRelease() {
    // Empties the item for its next use. Resetting info also releases the shared operation, and
    // the zero bufferId makes a late tap do nothing.
    RW_PATCH(ActBuffItem, OnRelease);
    info = BufferInfo{};
    image = nullptr;
    widget = nullptr;
    cdImage = nullptr;
}

void ActBuffItem::OnInit() {
    RW_PATCH(ActBuffItem, OnInit);
}

// info must be filled before this call, because the choice of overlay reads its config row. A null
// image leaves the item without overlay or tap.
void ActBuffItem::SetImage(engine::Image* img) {
    RW_PATCH(ActBuffItem, SetImage, img);
    image = img;
    if (!img) return;
    UIWidget* w = img->GetGameObject()->GetComponent<UIWidget>();
    widget = w;
    if (!w) return;
    // A BuffEffective of 1 picks the circle; other values, or a missing row, pick the rectangle.
    const bool circle = info.buffCfg && info.buffCfg->BuffEffective == 1;
    auto slot = [w](int key) { return dynamic_cast<engine::Image*>(w->Get(key)); };
    engine::Image* shown = slot(circle ? CdCircle_Image : CdRect_Image);
    engine::Image* hidden = slot(circle ? CdRect_Image : CdCircle_Image);
    // Both overlays are set explicitly, since a reused image may still show the shape of its
    // previous buff.
    if (hidden) hidden->GetGameObject()->SetActive(false);
    if (shown) shown->GetGameObject()->SetActive(true);
    cdImage = shown;
    // The listener goes through a PoolRef to this item because the image outlives it: the
    // container keeps images and hands them to other items.
    if (w->Get(BuffItem_Button))
        w->AddClickListener(BuffItem_Button,
                            engine::Owned(Pool::PoolRef<ActBuffItem>(this), [this] { OnTextTipsClick(); }),
                            true);
}

void ActBuffItem::UpdateBuffCd(std::int64_t curTime) {
    RW_PATCH(ActBuffItem, UpdateBuffCd, curTime);
    engine::Image* cd = cdImage.Get();
    if (!cd) return;
    // A buff sent without a duration shows an empty overlay rather than a division by zero.
    const bool running = curTime < info.endTime && info.duration > 0.0f;
    // With a duration of 8000, an end time of 20000 and a current time of 18000, the fill is 2000
    // / 8000 = 0.25. The subtraction is done in 64-bit integers first, because a float would round
    // large clock values. curTime must come from the same server clock as endTime.
    cd->SetFillAmount(running ? static_cast<float>(info.endTime - curTime) / info.duration : 0.0f);
}

void ActBuffItem::OnTextTipsClick() {
    RW_PATCH(ActBuffItem, OnTextTipsClick);
    engine::Image* img = image.Get();
    if (!img || info.bufferId <= 0 || !ActScene::ActLuaMgr) return;
    ActScene::ActLuaMgr->ShowBuffTextTips(info.buffCfg ? info.buffCfg->BuffDesc : std::string(),
                                          img->GetTransform());
}

// ---- PlayerBuffsContainer ----

PlayerBuffsContainer::~PlayerBuffsContainer() {
    // Gives the items back to their pool directly; their images don't go to the free list, which
    // ends with the container.
    for (Slot& s : m_slots)
        if (s.item) s.item->Release();
}

void PlayerBuffsContainer::Awake() {
    RW_PATCH(PlayerBuffsContainer, Awake);
    // The template itself is never shown as an icon; GetImage switches its copies on.
    if (engine::Image* t = buff_Template.Get()) t->GetGameObject()->SetActive(false);
}

// The test for an item matters: an emptied slot has id 0 and would otherwise match a search for 0.
ActBuffItem* PlayerBuffsContainer::Find(std::int32_t bufferId) const {
    for (const Slot& s : m_slots)
        if (s.item && s.id == bufferId) return s.item;
    return nullptr;
}

std::vector<ActBuffItem*> PlayerBuffsContainer::Items() const {
    std::vector<ActBuffItem*> out;
    for (const Slot& s : m_slots)
        if (s.item) out.push_back(s.item);
    return out;
}

void PlayerBuffsContainer::AddBuff(const BufferInfo& info) {
    RW_PATCH(PlayerBuffsContainer, AddBuff, info);
    // Without a template nothing is made and m_made stays false, so RemoveBuff and Release return
    // early as well.
    if (!buff_Template) return;
    m_made = true;
    if (ActBuffItem* shown = Find(info.bufferId)) {
        shown->info.duration = info.duration;  // the end time stays
    } else {
        ActBuffItem* item = Pool::ClassObjPool<ActBuffItem>::Get();
        // info is assigned before SetImage, which reads it.
        item->info = info;
        item->SetImage(GetImage(info.buffCfg ? info.buffCfg->BuffIcon : std::string()));
        // The slot freed last is filled first. With A, B, C shown, removing A and then C frees 0
        // and 2; a new D takes 2 and the next E takes 0, which gives the order E, B, D.
        if (!m_freeSlots.empty()) {
            m_slots[m_freeSlots.back()] = Slot{info.bufferId, item};
            m_freeSlots.pop_back();
        } else {
            m_slots.push_back(Slot{info.bufferId, item});
        }
    }
    OnBuffLayout();
}

engine::Image* PlayerBuffsContainer::GetImage(const std::string& icon) {
    RW_PATCH(PlayerBuffsContainer, GetImage, icon);
    engine::Image* img = nullptr;
    // A waiting image may have been destroyed meanwhile; such entries are dropped until a live one
    // turns up or the list is empty.
    while (!img && !images.empty()) {
        img = images.front().Get();
        images.erase(images.begin());
    }
    if (!img) {
        engine::GameObject* copy =
            engine::Object::Instantiate(buff_Template->GetGameObject(), GetTransform());
        img = copy->GetComponent<engine::Image>();
        if (!img) return nullptr;
    }
    // Uses the sprite at once when the atlas can give it, otherwise asks for it with a callback.
    // The callback checks its Ref again, as the image may be gone by then.
    if (engine::Sprite* sprite = UIAtlasMgr::GetSprite(AtlasName, icon)) {
        img->SetSprite(sprite->shared_from_this());
    } else {
        engine::Ref<engine::Image> target(img);
        UIAtlasMgr::GetAtlasSprite(AtlasName, icon, [target](engine::Sprite* s) {
            if (engine::Image* i = target.Get(); i && s) i->SetSprite(s->shared_from_this());
        });
    }
    img->GetGameObject()->SetActive(true);
    return img;
}

void PlayerBuffsContainer::OnBuffLayout() {
    RW_PATCH(PlayerBuffsContainer, OnBuffLayout);
    int n = 0;
    for (const Slot& s : m_slots) {
        // Emptied slots don't advance n, so the icons after them close the gap.
        if (!s.item) continue;
        engine::Image* img = s.item->image.Get();
        if (!img) continue;
        // For n = 7 the column is 7 % 5 = 2 and the row 7 / 5 = 1, so the icon sits at (100, -50);
        // rows grow downwards.
        const engine::Vector2 p{static_cast<float>(n % kPerRow) * kSpacing,
                                -static_cast<float>(n / kPerRow) * kSpacing};
        if (auto* rect = img->GetGameObject()->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition(p);
        else
            img->GetTransform()->SetLocalPosition({p.x, p.y, 0.0f});
        ++n;
    }
}

void PlayerBuffsContainer::RemoveBuff(ActBuffItem* render) {
    RW_PATCH_OVERLOAD(PlayerBuffsContainer, RemoveBuff, 1, render);
    if (!render) return;
    // The image is saved before Release, which clears the item's reference to it. This overload
    // doesn't touch m_slots: callers take the item out first, or a slot would still point at an
    // item given back to the pool.
    if (engine::Image* img = render->image.Get()) {
        img->GetGameObject()->SetActive(false);
        images.emplace_back(img);
    }
    render->Release();
}

void PlayerBuffsContainer::RemoveBuff(std::int32_t bufferId) {
    RW_PATCH_OVERLOAD(PlayerBuffsContainer, RemoveBuff, 0, bufferId);
    if (!m_made) return;
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        if (!m_slots[i].item || m_slots[i].id != bufferId) continue;
        ActBuffItem* item = m_slots[i].item;
        // The slot is emptied, not erased, so the indices waiting in m_freeSlots stay valid.
        m_slots[i] = Slot{};
        m_freeSlots.push_back(i);
        RemoveBuff(item);
        // One match is enough, because AddBuff doesn't make a second icon for an id already shown.
        break;
    }
    OnBuffLayout();
}

void PlayerBuffsContainer::UpdateBuffCd(std::int64_t curTime) {
    RW_PATCH(PlayerBuffsContainer, UpdateBuffCd, curTime);
    for (const Slot& s : m_slots)
        if (s.item) s.item->UpdateBuffCd(curTime);
}

void PlayerBuffsContainer::Release() {
    RW_PATCH(PlayerBuffsContainer, Release);
    if (!m_made) return;
    std::vector<Slot> gone;
    gone.swap(m_slots);
    // These indices belong to the old list. Left in, the next AddBuff would write through one of
    // them into an empty m_slots.
    m_freeSlots.clear();
    for (Slot& s : gone)
        if (s.item) RemoveBuff(s.item);
    OnBuffLayout();
}
