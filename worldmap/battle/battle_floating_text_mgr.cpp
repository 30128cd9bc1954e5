/*
 * Queues floating battle texts per parent transform and plays them as short rising, popping
 * animations. Create puts a request in the parent's queue and lists its key for the next
 * FixedUpdate, which starts a limited number of texts per step. CheckFlyQueue takes the next
 * request and CheckShowFloatingText finds an object for it, from the pool of its attack type or by
 * loading a template. Update moves the playing texts, and when one ends it asks CheckFlyQueue for
 * the same parent's next text before returning the object to its pool. The queues, the flying
 * flags and the waiting list share one key, the parent's instance id.
 */
#include "worldmap/battle/battle_floating_text_mgr.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/core/object.h"
#include "platform/math/quaternion.h"
#include "platform/ui/rect_transform.h"
#include "util/asset_utility.h"
#include "util/p.h"
#include "util/ui_widget.h"
#include "worldmap/battle/map_battle_config.h"

namespace {

// A null parent maps to key 0, so such requests share one queue; CheckShowFloatingText later skips
// them.
std::int32_t FloatingTextKey(engine::Transform* parent) {
    return parent ? parent->InstanceId() : 0;
}

}  // namespace

// The table is built on the first call and kept. Several attack types share a template, yet the
// object pools are kept by attack type, so a gray Hit object is not reused for a gray Miss.
const std::map<AttackType, BattleFloatTextRes>& BattleFloatingTextMgr::TextResUrls() {
    static const std::map<AttackType, BattleFloatTextRes> urls = [] {
        const auto res = [](eHurtTextTypeMB type, const char* name) {
            return BattleFloatTextRes{type, AssetUtility::GetUIPrefabAsset(name)};
        };
        const BattleFloatTextRes gray = res(eHurtTextTypeMB::Gray, "WorldMapFloatingGrayText");
        const BattleFloatTextRes red = res(eHurtTextTypeMB::Red, "WorldMapFloatingRedText");
        return std::map<AttackType, BattleFloatTextRes>{
            {AttackType::DEFAULT_AttackType, gray},
            {AttackType::Hit, gray},
            {AttackType::Miss, gray},
            {AttackType::Cri, gray},
            {AttackType::Immune, gray},
            {AttackType::Skill, red},
            {AttackType::WuShenSkill, red},
            {AttackType::AddHp, res(eHurtTextTypeMB::Green, "WorldMapFloatingGreenText")}};
    }();
    return urls;
}

BattleFloatingTextMgr::BattleFloatingTextMgr() {
    m_floatTxtDic.reserve(128);
    pools.reserve(128);
}

void BattleFloatingTextMgr::Create(engine::Transform* parent, std::int64_t hp, AttackType type,
                                   std::function<void(FloatingTextObj&)> callBack) {
    RW_PATCH(BattleFloatingTextMgr, Create, parent, hp, type, callBack);
    const std::int32_t key = FloatingTextKey(parent);
    std::deque<FlyTextObj>& queue = GetQueueByHashCode(key);
    // A full queue drops the new text, not an old one: with four waiting, a fifth request is lost.
    // A negative hp is a heal and takes the AddHp template whatever type was passed.
    if (queue.size() <= 3)
        queue.push_back(FlyTextObj{parent, hp, hp < 0 ? AttackType::AddHp : type, std::move(callBack), 0});
    // try_emplace leaves an existing flag alone, so a parent whose text is flying stays marked as
    // flying.
    m_IsFlyDic.try_emplace(key, false);
    // The set mirrors the list, so a parent hit many times between two physics steps is listed
    // once and takes one start from the budget.
    if (m_waitSet.insert(key).second) WaitCheckFlyList.push_back(key);
}

// Looks the key up without GetQueueByHashCode, so asking does not create a queue. A text already
// taken for showing is not counted.
std::size_t BattleFloatingTextMgr::Waiting(engine::Transform* parent) const {
    const auto it = m_floatTxtDic.find(FloatingTextKey(parent));
    return it == m_floatTxtDic.end() ? 0 : it->second.size();
}

std::deque<BattleFloatingTextMgr::FlyTextObj>& BattleFloatingTextMgr::GetQueueByHashCode(
    std::int32_t hashCode) {
    RW_PATCH(BattleFloatingTextMgr, GetQueueByHashCode, hashCode);
    auto it = m_floatTxtDic.find(hashCode);
    if (it != m_floatTxtDic.end()) return it->second;
    std::deque<FlyTextObj> queue;
    // Reuses a queue that Clear(parent) emptied before building a new one.
    if (!pools.empty()) {
        queue = std::move(pools.back());
        pools.pop_back();
    }
    return m_floatTxtDic.emplace(hashCode, std::move(queue)).first->second;
}

void BattleFloatingTextMgr::FixedUpdate() {
    RW_PATCH(BattleFloatingTextMgr, FixedUpdate);
    if (WaitCheckFlyList.empty()) return;
    std::int32_t budget = MaxCount;
    while (budget >= 1 && !WaitCheckFlyList.empty()) {
        const std::int32_t key = WaitCheckFlyList.front();
        WaitCheckFlyList.pop_front();
        // Leaves the set together with the list, before the text starts, so that a later Create
        // for this parent can list it again.
        m_waitSet.erase(key);
        try {
            const auto fly = m_IsFlyDic.find(key);
            // A missing flag means the parent was cleared; a set flag means Update will pull the
            // next text when the current one ends. Both are passed over without using up budget.
            if (fly != m_IsFlyDic.end() && !fly->second) {
                --budget;
                CheckFlyQueue(key);
            }
        } catch (const std::exception& e) {
            --budget;
            P::LogError(e.what());
        }
    }
}

void BattleFloatingTextMgr::CheckFlyQueue(std::int32_t hashCode) {
    RW_PATCH(BattleFloatingTextMgr, CheckFlyQueue, hashCode);
    std::deque<FlyTextObj>& queue = GetQueueByHashCode(hashCode);
    if (queue.empty()) {
        // Lowering the flag lets the next Create start through FixedUpdate again, as no ending
        // text will pull from this queue.
        m_IsFlyDic[hashCode] = false;
        return;
    }
    // The request leaves the queue before it is shown, because CheckShowFloatingText may call back
    // here for the same key and must then find the following one.
    FlyTextObj fo = std::move(queue.front());
    queue.pop_front();
    CheckShowFloatingText(std::move(fo), hashCode);
}

void BattleFloatingTextMgr::CheckShowFloatingText(FlyTextObj fo, std::int32_t hashCode) {
    RW_PATCH(BattleFloatingTextMgr, CheckShowFloatingText, fo, hashCode);
    if (!fo.parent || !WorldMapBattleUI::Inst()) {
        CheckFlyQueue(hashCode);
        return;
    }
    // The index operator also creates the pool for this type, which Update needs to find when it
    // returns the finished object.
    std::deque<FloatingTextObj>& free = floatingTextObjPooled[fo.type];
    if (!free.empty()) {
        m_IsFlyDic[hashCode] = true;
        FloatingTextObj pooled = std::move(free.front());
        free.pop_front();
        FloatingTextObj obj = pooled;
        obj.type = fo.type;
        obj.txt = fo.hp;
        obj.hashCode = hashCode;
        if (engine::GameObject* entity = obj.entity.Get()) {
            ResetFloatingText(entity);
            entity->GetTransform()->SetPosition(fo.parent->Position());
            ShowFloatingText(obj);
        } else {
            // The pooled object was destroyed in the meantime: this text is given up and the
            // parent's next one is tried.
            CheckFlyQueue(hashCode);
        }
        if (fo.callBack) fo.callBack(obj);
        return;
    }
    const auto& urls = TextResUrls();
    const auto res = urls.find(fo.type);
    if (res == urls.end()) {
        // NewCri and Dropped have no template: the next text is tried.
        CheckFlyQueue(hashCode);
        return;
    }
    const BattleFloatTextRes textRes = res->second;
    // The request is captured by value, since its queue entry is already gone when the prefab
    // arrives. A failed load drops the text.
    ResourceManager::Load<engine::GameObject>(
        textRes.resUrl, engine::Unowned([this, fo, hashCode, textRes](engine::GameObject* prefab) {
            if (!prefab) return;
            engine::GameObject* entity = engine::Object::Instantiate(prefab);
            floatingTextObjInstantiate = entity;
            if (WorldMapBattleUI* hud = WorldMapBattleUI::Inst()) {
                const auto c = hud->HurtContainers.find(textRes.textType);
                if (c != hud->HurtContainers.end() && c->second)
                    entity->GetTransform()->SetParent(c->second.Get(), true);
            }
            ResetFloatingText(entity);
            // The parent may have gone during the load; the text then keeps the local position
            // from ResetFloatingText.
            if (engine::Transform* parent = fo.parent.Get())
                entity->GetTransform()->SetPosition(parent->Position());
            FloatingTextObj obj;
            obj.entity = entity;
            obj.type = fo.type;
            obj.widget = entity->GetComponent<UIWidget>();
            obj.txt = fo.hp;
            obj.hashCode = hashCode;
            if (fo.callBack) fo.callBack(obj);
            ShowFloatingText(obj);
        }),
        eResCachePolicy::PermanentCache);
}

void BattleFloatingTextMgr::ResetFloatingText(engine::GameObject* obj) {
    engine::Transform* t = obj->GetTransform();
    t->SetLocalPosition(engine::Vector3{0.0f, 140.0f, 0.0f});
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
}

void BattleFloatingTextMgr::ShowFloatingText(FloatingTextObj obj) {
    RW_PATCH(BattleFloatingTextMgr, ShowFloatingText, obj);
    AnimationDefault(std::move(obj));
}

void BattleFloatingTextMgr::AnimationDefault(FloatingTextObj obj) {
    RW_PATCH(BattleFloatingTextMgr, AnimationDefault, obj);
    UIWidget* widget = obj.widget.Get();
    if (!widget) return;
    // Zero and below read as healing: -250 shows "+250", 0 shows "+0", and 250 shows "250".
    widget->SetText(
        0, obj.txt <= 0 ? "+" + std::to_string(obj.txt < 0 ? -obj.txt : obj.txt) : std::to_string(obj.txt));
    widget->GetTransform()->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f});
    // Holds the time played so far, not a clock time; Update adds each frame's dt to it.
    obj.startTime = 0.0f;
    engine::RectTransform* rect = widget->tra();
    obj.startPos = rect ? rect->AnchoredPosition() : engine::Vector2{};
    obj.endPos = obj.startPos + engine::Vector2{0.0f, 50.0f};
    ++ShownCount;
    m_PlayingTextList.push_back(std::move(obj));
}

void BattleFloatingTextMgr::Update(float dt) {
    RW_PATCH(BattleFloatingTextMgr, Update, dt);
    // Runs backwards because entries are erased on the way, and texts started by CheckFlyQueue are
    // appended behind the index, so they first move in the next frame.
    for (std::size_t i = m_PlayingTextList.size(); i-- > 0;) {
        UIWidget* widget = m_PlayingTextList[i].widget.Get();
        if (!widget) {
            m_PlayingTextList.erase(m_PlayingTextList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float t = m_PlayingTextList[i].startTime + dt;
        if (t >= 0.5f) {
            // Moved out before the erase, as CheckFlyQueue may append to the list and reallocate
            // it.
            FloatingTextObj ended = std::move(m_PlayingTextList[i]);
            m_PlayingTextList.erase(m_PlayingTextList.begin() + static_cast<std::ptrdiff_t>(i));
            // The next text starts first, so it never takes the object that just ended.
            CheckFlyQueue(ended.hashCode);
            if (auto pool = floatingTextObjPooled.find(ended.type); pool != floatingTextObjPooled.end())
                pool->second.push_back(ended);
            // The object is not deactivated, only parked off-screen until it is taken from the
            // pool and placed at a new parent.
            if (engine::GameObject* entity = ended.entity.Get())
                entity->GetTransform()->SetPosition(engine::Vector3{-9999.0f, 0.0f, 0.0f});
            continue;
        }
        FloatingTextObj& obj = m_PlayingTextList[i];
        obj.startTime = t;
        if (engine::RectTransform* rect = widget->tra())
            rect->SetAnchoredPosition(obj.startPos + (obj.endPos - obj.startPos) * std::clamp(t, 0.0f, 1.0f));
        // Scale grows from 1 to 2 over the first 0.2 s, falls back to 1 by 0.3 s and then holds: t
        // = 0.1 gives 1.5, t = 0.25 gives 1.5, t = 0.4 gives 1.
        const float s = t < 0.2f ? 1.0f + 5.0f * t : (t < 0.3f ? 2.0f - 10.0f * (t - 0.2f) : 1.0f);
        widget->GetTransform()->SetLocalScale(engine::Vector3{s, s, s});
    }
}

void BattleFloatingTextMgr::SetZoomType(std::int32_t zoomType) {
    RW_PATCH(BattleFloatingTextMgr, SetZoomType, zoomType);
    if (MBattleData::BattleFloatingTextZoom >= zoomType) {
        IsEnable = true;
        return;
    }
    // Only waiting texts are dropped. Those already playing run to their end, then find an empty
    // queue and lower the flag.
    IsEnable = false;
    for (auto& [key, queue] : m_floatTxtDic)
        queue.clear();
}

void BattleFloatingTextMgr::Clear(engine::Transform* parent) {
    RW_PATCH_OVERLOAD(BattleFloatingTextMgr, Clear, 1, parent);
    if (!parent) return;
    const std::int32_t key = FloatingTextKey(parent);
    std::deque<FlyTextObj>& queue = GetQueueByHashCode(key);
    // Emptied before it goes to the spare queues, since GetQueueByHashCode hands a spare out as it
    // is. A key still in the waiting list does no harm: FixedUpdate finds no flag for it and
    // passes on.
    queue.clear();
    pools.push_back(std::move(queue));
    m_floatTxtDic.erase(key);
    m_IsFlyDic.erase(key);
}

void BattleFloatingTextMgr::Clear() {
    RW_PATCH(BattleFloatingTextMgr, Clear);
    m_PlayingTextList.clear();
    WaitCheckFlyList.clear();
    m_waitSet.clear();
    for (auto& [type, queue] : floatingTextObjPooled)
        queue.clear();
    floatingTextObjPooled.clear();
    for (auto& [key, queue] : m_floatTxtDic)
        queue.clear();
    m_floatTxtDic = {};
    m_IsFlyDic = {};
}
