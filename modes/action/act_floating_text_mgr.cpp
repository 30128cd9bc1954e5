// The floating texts: requests, the queue pass, showing and the per-frame animation.

#include "modes/action/act_floating_text_mgr.h"

#include <algorithm>
#include <exception>

#include <fmt/format.h>

#include "assets/resource_manager.h"
#include "foundation/patch/patch_hook.h"
#include "modes/action/act_scene_links.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/ui/rect_transform.h"
#include "util/asset_utility.h"
#include "util/p.h"
#include "util/ui_widget.h"
#include "worldmap/battle/map_battle_config.h"
#include "worldmap/core/map/map_camera_controller.h"

namespace {

// A missing widget or rect reads as the origin, so callers need no check.
engine::Vector2 ActTextAnchored(UIWidget* widget) {
    engine::RectTransform* rect = widget ? widget->tra() : nullptr;
    return rect ? rect->AnchoredPosition() : engine::Vector2{};
}

void ActTextSetAnchored(UIWidget* widget, engine::Vector2 p) {
    if (engine::RectTransform* rect = widget ? widget->tra() : nullptr) rect->SetAnchoredPosition(p);
}

// Null both when the fight UI does not exist and when it has no container for this type.
engine::Transform* ActTextContainer(eHurtTextType type) {
    ActBattleUI* ui = ActBattleUI::Inst();
    if (!ui) return nullptr;
    auto it = ui->HurtContainers.find(type);
    return it != ui->HurtContainers.end() ? it->second.Get() : nullptr;
}

// The world map UI is reached through a link of callbacks; an unset callback counts as no UI.
bool ActWorldMapBattleUIExists() {
    const WorldMapBattleUILink& link = WorldMapBattleUILink::Get();
    return link.exists && link.exists();
}

}  // namespace

// The table is built on the first call and shared afterwards. Its keys are the request types that
// can be shown; several of them share one text type and thus one container, as 1 and 20 share
// Gray.
const std::map<std::int32_t, ActFloatTextRes>& ActBattleFloatingTextMgr::TextResUrls() {
    static const std::map<std::int32_t, ActFloatTextRes> urls = [] {
        auto res = [](eHurtTextType t, const char* name) {
            return ActFloatTextRes{t, AssetUtility::GetUIPrefabAsset(name)};
        };
        return std::map<std::int32_t, ActFloatTextRes>{
            {1, res(eHurtTextType::Gray, "ActFloatingGrayText")},
            {20, res(eHurtTextType::Gray, "ActFloatingState")},
            {11003, res(eHurtTextType::Red, "ActFloatingRedText")},
            {11019, res(eHurtTextType::Yellow, "ActFloatingYellowText")},
            {21, res(eHurtTextType::Green, "ActFloatingGreenText")},
            {Dropped, res(eHurtTextType::Green, "ActFloatingDroppedItem")},
        };
    }();
    return urls;
}

ActBattleFloatingTextMgr::ActBattleFloatingTextMgr() {
    m_floatTxtDic.reserve(128);
}

// Returns the one queue of this key, making it on first use. Queues given back by Clear are used
// before new ones are allocated; they were emptied there, so no old request reappears under
// another key.
std::shared_ptr<ActBattleFloatingTextMgr::FlyQueue> ActBattleFloatingTextMgr::GetQueueByHashCode(
    std::int32_t key) {
    RW_PATCH(ActBattleFloatingTextMgr, GetQueueByHashCode, key);
    auto it = m_floatTxtDic.find(key);
    if (it != m_floatTxtDic.end()) return it->second;
    std::shared_ptr<FlyQueue> queue;
    if (!pools.empty()) {
        queue = std::move(pools.front());
        pools.pop_front();
    } else {
        queue = std::make_shared<FlyQueue>();
    }
    m_floatTxtDic[key] = queue;
    return queue;
}

// Queues the request under the parent's instance id and starts the pass at once, so an idle text
// object can be playing before this returns. A null parent is ignored.
void ActBattleFloatingTextMgr::Create(engine::Transform* parent, const std::string& txt, std::int32_t type,
                                      float size, Callback callBack) {
    RW_PATCH(ActBattleFloatingTextMgr, Create, parent, txt, type, size, callBack);
    if (!parent) return;
    const std::int32_t key = parent->InstanceId();
    GetQueueByHashCode(key)->push_back(FlyTextObj{parent, txt, type, std::move(callBack), 0, size});
    // emplace keeps an existing entry, so a parent already marked as flying is not set back to
    // false.
    m_IsFlyDic.emplace(key, false);
    WaitCheckFlyList.insert(key);
    CheckWaitQueues();
}

// Handles waiting keys until the budget is spent. Whatever is left stays in the set and is picked
// up by a later call.
void ActBattleFloatingTextMgr::CheckWaitQueues() {
    std::int32_t budget = MaxCount;
    while (budget > 0 && !WaitCheckFlyList.empty()) {
        const std::int32_t key = *WaitCheckFlyList.begin();
        // Removed before the work, so a key that throws is not tried again in the same pass.
        WaitCheckFlyList.erase(WaitCheckFlyList.begin());
        try {
            CheckFlyQueue(key);
            budget -= 1;
        } catch (const std::exception& e) {
            // One entity's failure costs two of the budget; the pass goes on, with a trace.
            P::LogError(fmt::format("floating texts of {0} failed: {1}", key, e.what()));
            budget -= 2;
        }
    }
}

// Empties the queue of one parent. It is entered from the waiting pass, when a text ends, and
// again from CheckShowFloatingText when a request cannot be shown, so it has to cope with a
// missing or already drained queue.
void ActBattleFloatingTextMgr::CheckFlyQueue(std::int32_t key) {
    RW_PATCH(ActBattleFloatingTextMgr, CheckFlyQueue, key);
    auto it = m_floatTxtDic.find(key);
    if (it == m_floatTxtDic.end() || it->second->empty()) {
        m_IsFlyDic[key] = false;
        return;
    }
    // The shared pointer keeps the queue alive if a request's callback clears this parent during
    // the loop.
    std::shared_ptr<FlyQueue> queue = it->second;
    while (!queue->empty()) {
        FlyTextObj request = std::move(queue->front());
        // Popped before it is handled, because the handling can re-enter this function and must
        // not meet the same request again.
        queue->pop_front();
        CheckShowFloatingText(request, key);
    }
}

// Projects the parent's world position into the container and lifts it by 80 units to put the text
// above it. With no projection set the result is (0, 80).
engine::Vector2 ActBattleFloatingTextMgr::ScreenPoint(engine::Transform* container,
                                                      engine::Transform* parent) {
    const auto& project = ActSceneLinks::Get().worldToUIPoint;
    const engine::Vector2 p = project ? project(parent->Position(), container) : engine::Vector2{};
    return {p.x, p.y + 80.0f};
}

// Shows a request with an idle object of the same type if there is one, otherwise loads the
// template. A request whose parent is gone, or that has no UI to appear in, is dropped and the
// rest of the queue goes on.
void ActBattleFloatingTextMgr::CheckShowFloatingText(const FlyTextObj& request, std::int32_t key) {
    RW_PATCH(ActBattleFloatingTextMgr, CheckShowFloatingText, request, key);
    engine::Transform* parent = request.parent.Get();
    if (!parent || (!ActWorldMapBattleUIExists() && !ActBattleUI::Inst())) {
        CheckFlyQueue(key);
        return;
    }
    // The lookup creates the type's pool entry even when it is empty. OnDestroy relies on that,
    // since it gives objects back only to entries that exist.
    std::deque<FloatingTextObj>& idle = floatingTextObjPooled[request.type];
    if (!idle.empty()) {
        m_IsFlyDic[key] = true;
        FloatingTextObj obj = std::move(idle.front());
        idle.pop_front();
        if (engine::GameObject* go = obj.entity.Get()) {
            // A pooled object still has the place and scale of its last use, so it is reset before
            // the new size and position are applied.
            ResetFloatingText(go);
            if (UIWidget* w = obj.widget.Get())
                w->SetScale(KEY::ActFloatingGreenText_RectTransform, request.size);
            if (engine::Transform* gray = ActTextContainer(eHurtTextType::Gray))
                ActTextSetAnchored(obj.widget.Get(), ScreenPoint(gray, parent));
            obj.type = request.type;
            obj.txt = request.txt;
            obj.hashCode = key;
            if (request.callBack) request.callBack(obj);
            ShowFloatingText(std::move(obj));
        } else {
            CheckFlyQueue(key);
            if (request.callBack) request.callBack(obj);
        }
        return;
    }
    auto res = TextResUrls().find(request.type);
    if (res == TextResUrls().end()) {
        CheckFlyQueue(key);
        return;
    }
    // Request and key are captured by value because the load may finish after this call's request
    // is gone.
    auto done = [request, key](engine::Object* asset) { Instance().OnTemplateLoaded(asset, request, key); };
    // When set, this hook replaces the resource manager, which lets a caller supply the templates
    // itself.
    if (LoadTemplate) {
        LoadTemplate(res->second.resUrl, done);
    } else {
        ResourceManager::Load(res->second.resUrl, engine::Unowned(done), eResCachePolicy::PermanentCache);
    }
}

void ActBattleFloatingTextMgr::OnTemplateLoaded(engine::Object* asset, const FlyTextObj& request,
                                                std::int32_t key) {
    auto* prefab = dynamic_cast<engine::GameObject*>(asset);
    engine::Transform* parent = request.parent.Get();
    auto res = TextResUrls().find(request.type);
    // The parent may have disappeared during the load, so it is checked again; in that case
    // nothing is instantiated.
    if (!prefab || !parent || res == TextResUrls().end()) return;
    engine::GameObject* go = engine::Object::Instantiate(prefab);
    floatingTextObjInstantiate = go;
    const eHurtTextType textType = res->second.textType;
    if (ActWorldMapBattleUIExists() && WorldMapBattleUILink::Get().container) {
        if (engine::Transform* c = WorldMapBattleUILink::Get().container(textType))
            go->GetTransform()->SetParent(c, false);
    }
    // The fight UI's container comes second and wins if both UIs offer one. With neither, the
    // object keeps the local position set by ResetFloatingText.
    engine::Transform* container = ActTextContainer(textType);
    if (container) go->GetTransform()->SetParent(container, false);
    ResetFloatingText(go);
    FloatingTextObj obj;
    obj.entity = go;
    obj.widget = go->GetComponent<UIWidget>();
    obj.type = request.type;
    obj.txt = request.txt;
    obj.hashCode = key;
    if (UIWidget* w = obj.widget.Get()) w->SetScale(KEY::ActFloatingGreenText_RectTransform, request.size);
    if (container) ActTextSetAnchored(obj.widget.Get(), ScreenPoint(container, parent));
    // The callback comes before the start of the animation because the record is moved away on the
    // next line.
    if (request.callBack) request.callBack(obj);
    ShowFloatingText(std::move(obj));
}

void ActBattleFloatingTextMgr::ResetFloatingText(engine::GameObject* obj) {
    RW_PATCH_STATIC(ActBattleFloatingTextMgr, ResetFloatingText, obj);
    engine::Transform* t = obj->GetTransform();
    t->SetLocalPosition({0.0f, 140.0f, 0.0f});
    t->SetLocalRotation(engine::Quaternion::Identity());
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
}

void ActBattleFloatingTextMgr::ShowFloatingText(FloatingTextObj obj) {
    RW_PATCH(ActBattleFloatingTextMgr, ShowFloatingText, obj);
    AnimationDefault(std::move(obj));
}

// Fills in the content, sets the path and adds the text to the playing list; Update does the rest.
void ActBattleFloatingTextMgr::AnimationDefault(FloatingTextObj obj) {
    RW_PATCH(ActBattleFloatingTextMgr, AnimationDefault, obj);
    UIWidget* widget = obj.widget.Get();
    if (widget) {
        // For type 20 the text is not displayed but names a sprite in the ActFight folder.
        if (obj.type == 20)
            widget->SetSprite(KEY::Img_State_Image, "ActFight/" + obj.txt, nullptr, false,
                              ImageFormatType::png);
        else
            widget->SetText(KEY::Text_Text, obj.txt);
    }
    const engine::Vector2 p = ActTextAnchored(widget);
    if (engine::GameObject* go = obj.entity.Get()) go->GetTransform()->SetLocalScale({1.0f, 1.0f, 1.0f});
    // Despite its name this holds the seconds played so far, not a point in time.
    obj.startTime = 0.0f;
    // The offset spreads texts that start together. It changes only the start: with y = 100 and r
    // = -20 an ordinary text moves from 80 towards 150. It draws from the shared random numbers,
    // so an extra draw here shifts all later ones.
    const int r = engine::Random::Range(-30, 30);
    obj.startPos = {p.x, p.y + static_cast<float>(r)};
    obj.endPos = {p.x, p.y + (obj.type == Dropped ? 150.0f : 50.0f)};
    ++ShownCount;
    PlayingTextList.push_back(std::move(obj));
}

void ActBattleFloatingTextMgr::Update() {
    Update(engine::Time::DeltaTime());
}

void ActBattleFloatingTextMgr::Update(float dt) {
    RW_PATCH(ActBattleFloatingTextMgr, Update, dt);
    // Goes from the back, so erasing an entry does not skip another, and texts appended during the
    // pass wait for the next update.
    for (std::size_t i = PlayingTextList.size(); i-- > 0;) {
        if (i >= PlayingTextList.size()) continue;  // a step below shortened the list
        FloatingTextObj& obj = PlayingTextList[i];
        UIWidget* widget = obj.widget.Get();
        // The widget was destroyed elsewhere, so the record is dropped without going back to the
        // pool.
        if (!widget) {
            PlayingTextList.erase(PlayingTextList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float h = obj.startTime + dt;
        const bool dropped = obj.type == Dropped;
        // Dropped-item texts play for 1 second, all others for half a second.
        if (h < (dropped ? 1.0f : 0.5f)) {
            if (!dropped) {
                // Ordinary texts pop: the scale grows as 1 + 20h up to 0.15 s (3 at 0.1 s), then
                // shrinks (1.5 at 0.25 s) and stays at 1 from 0.3 s on.
                float s = 1.0f;
                if (h < 0.15f)
                    s = 1.0f + 20.0f * h;
                else if (h < 0.3f)
                    s = 2.0f - 10.0f * (h - 0.2f);
                if (engine::GameObject* go = obj.entity.Get()) go->GetTransform()->SetLocalScale({s, s, s});
            }
            // The elapsed seconds serve directly as the share of the path, so at 0.25 s a text has
            // covered a quarter of it. From 80 to 150 that is 97.5.
            const float t = std::min(h, 1.0f);
            ActTextSetAnchored(widget, {obj.startPos.x + (obj.endPos.x - obj.startPos.x) * t,
                                        obj.startPos.y + (obj.endPos.y - obj.startPos.y) * t});
            obj.startTime = h;
            continue;
        }
        // Moved out before the erase, because the erase and any text started by CheckFlyQueue can
        // invalidate the reference into the list.
        FloatingTextObj done = std::move(obj);
        PlayingTextList.erase(PlayingTextList.begin() + static_cast<std::ptrdiff_t>(i));
        // Runs before the object returns to the pool, so a request shown here cannot take the
        // object that is just ending.
        CheckFlyQueue(done.hashCode);
        OnDestroy(done);
    }
}

// Puts the object back for reuse and parks it far to the left instead of deactivating it. After a
// full Clear the type has no pool entry, so the object is parked but not pooled.
void ActBattleFloatingTextMgr::OnDestroy(const FloatingTextObj& obj) {
    RW_PATCH(ActBattleFloatingTextMgr, OnDestroy, obj);
    auto it = floatingTextObjPooled.find(obj.type);
    if (it != floatingTextObjPooled.end()) it->second.push_back(obj);
    if (engine::GameObject* go = obj.entity.Get()) go->GetTransform()->SetPosition({-9999.0f, 0.0f, 0.0f});
}

// Discards what is still waiting for this parent and recycles its queue. Texts already playing run
// on; when they end, CheckFlyQueue finds no queue and just marks the key as not flying.
void ActBattleFloatingTextMgr::Clear(engine::Transform* parent) {
    RW_PATCH_OVERLOAD(ActBattleFloatingTextMgr, Clear, 1, parent);
    if (!parent) return;
    const std::int32_t key = parent->InstanceId();
    std::shared_ptr<FlyQueue> queue = GetQueueByHashCode(key);
    queue->clear();
    // Taken out of the table before it enters the pool, so one queue can never serve two keys.
    m_floatTxtDic.erase(key);
    pools.push_back(std::move(queue));
    m_IsFlyDic.erase(key);
}

// Forgets all playing, waiting and pooled texts without touching their game objects. Update checks
// its index on each step, so the playing list may be emptied while it runs.
void ActBattleFloatingTextMgr::Clear() {
    RW_PATCH_OVERLOAD(ActBattleFloatingTextMgr, Clear, 0);
    PlayingTextList.clear();
    WaitCheckFlyList.clear();
    for (auto& [type, idle] : floatingTextObjPooled)
        idle.clear();
    floatingTextObjPooled.clear();
    // Emptied one by one, because a CheckFlyQueue in progress may still share a queue and would
    // otherwise go on showing its requests.
    for (auto& [key, queue] : m_floatTxtDic)
        queue->clear();
    m_floatTxtDic = {};
    m_floatTxtDic.reserve(128);
    m_IsFlyDic = {};
}

void ActBattleFloatingTextMgr::SetZoomType(std::int32_t zoomType) {
    RW_PATCH(ActBattleFloatingTextMgr, SetZoomType, zoomType);
    const MapCameraController* camera = MapCameraController::Instance();
    // The level comes from the camera, or is 0 without one. With a configured limit of 2, level 2
    // keeps texts enabled and level 3 turns them off.
    const std::int32_t level = camera ? camera->CurZoomType() : 0;
    if (MBattleData::BattleFloatingTextZoom >= level) {
        IsEnable = true;
        return;
    }
    IsEnable = false;
    // Only waiting requests are discarded; the queues stay registered and playing texts finish
    // normally.
    for (auto& [key, queue] : m_floatTxtDic)
        queue->clear();
}
