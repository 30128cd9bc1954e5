/*
 * Runs small decorative UI effects by moving, turning, scaling and showing scene nodes. A script
 * call or a lifecycle event starts an effect, and later steps follow from tween callbacks,
 * coroutines, timers or the frame update. Tween callbacks hold a Ref and test Get() before use,
 * because the node may be destroyed while the tween runs. HeroTrunkContrl and UIEffectComplete
 * drop their pending step before starting a new one, so a replay does not end early on an old
 * timer. Script callbacks are optional and are tested before they are called.
 */
#include "ui/framework/animation/decorations.h"

#include <algorithm>
#include <utility>

#include "foundation/mono/timer_manager.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/debug_log.h"
#include "platform/base/random.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/core/time.h"
#include "platform/math/quaternion.h"
#include "platform/render/renderer.h"
#include "platform/tween/shortcuts.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/rect_transform_utility.h"
#include "ui/framework/animation/item_anims.h"
#include "util/game_utility_ui_links.h"

namespace {

// Looks the marker up by name in the scene and logs a miss. Null goes back to the caller, which
// must give up before touching the marker's transform.
engine::GameObject* DecorationMarker(const char* name) {
    engine::GameObject* marker = engine::GameObject::Find(name);
    if (!marker) engine::Debug::LogError(std::string("Kun: no scene object named ") + name);
    return marker;
}

// Switches direct children and leaves the parent itself as it is, so the parent's own active state
// and position stay usable.
void DecorationShowChildren(engine::Transform* parent, bool show) {
    for (int i = 0; i < parent->ChildCount(); ++i)
        parent->GetChild(i)->GetGameObject()->SetActive(show);
}

}  // namespace

// ---- Kun

void Kun::SetDrawOrder(int order) {
    // An object without a renderer is left alone, so callers need not check for one.
    if (engine::Renderer* renderer = GetGameObject()->GetComponent<engine::Renderer>())
        renderer->SetSortingOrder(order);
}

// Flies this object to the spot marker while the usual children of the home marker are hidden,
// then brings them back and destroys itself. Both markers are looked up before anything changes,
// so a missing one leaves the scene as it was.
void Kun::SpwanAnimationForHongbaoKun(std::int32_t duration) {
    RW_PATCH(Kun, SpwanAnimationForHongbaoKun, duration);
    engine::GameObject* home = DecorationMarker("KunPostion");
    engine::GameObject* spot = DecorationMarker("HunBaoKunPostion");
    if (!home || !spot) return;
    SetDrawOrder(90);
    engine::Transform* homeNode = home->GetTransform();
    DecorationShowChildren(homeNode, false);
    engine::Transform* own = GetTransform();
    const float seconds = static_cast<float>(duration);
    // The move lasts the full duration and the scaling ends five seconds sooner: 8 gives an 8
    // second move and 3 seconds of scaling, while 5 or less makes the scaling immediate.
    auto move = engine::DOMove(own, spot->GetTransform()->Position(), seconds);
    // A scale shorter than nothing counts as none.
    engine::DOScale(own, 1.0f, std::max(0.0f, seconds - 5.0f));
    // Joins the home marker's parent rather than the marker, so showing or hiding the marker's
    // children does not reach this object. Passing true keeps the world position, and the flight
    // does not jump.
    own->SetParent(homeNode->Parent(), true);
    engine::Ref<engine::Transform> homeRef(homeNode);
    engine::Ref<engine::GameObject> self(GetGameObject());
    move->OnComplete(engine::Unowned([homeRef, self] {
        // The two handles are tested separately, so losing one of the objects does not skip the
        // step for the other.
        if (engine::Transform* h = homeRef.Get()) DecorationShowChildren(h, true);
        if (engine::GameObject* go = self.Get()) engine::Object::Destroy(go);
    }));
}

// Replaces whatever sits under the home marker with this object and calls back on landing. The
// callback is stored before the marker lookup, so with no marker it is kept but no flight starts
// to call it.
void Kun::SpwanAnimation(std::int32_t duration, CallBack callback) {
    RW_PATCH(Kun, SpwanAnimation, duration, callback);
    mCallBack = std::move(callback);
    engine::GameObject* home = DecorationMarker("KunPostion");
    if (!home) return;
    SetDrawOrder(90);
    engine::Transform* homeNode = home->GetTransform();
    // Clears the marker before this object is parented to it below; the other way round it would
    // destroy itself. Counting upwards relies on Destroy leaving the children in place for now,
    // since immediate removal would shift the indices and skip every second one.
    for (int i = 0; i < homeNode->ChildCount(); ++i)
        engine::Object::Destroy(homeNode->GetChild(i)->GetGameObject());
    engine::Transform* own = GetTransform();
    const float seconds = static_cast<float>(duration);
    engine::DOMove(own, homeNode->Position(), seconds);
    // Scale and move share one duration, so the end of the scaling also marks the landing.
    auto scale = engine::DOScale(own, 1.0f, seconds);
    own->SetParent(homeNode, true);
    engine::Ref<Kun> self(this);
    scale->OnComplete(engine::Unowned([self] {
        Kun* me = self.Get();
        if (!me) return;
        // One step below the 90 used in flight, so a later arrival is drawn over the one that has
        // landed.
        me->SetDrawOrder(89);
        // Reads the member at landing time, so a callback assigned through the bound field during
        // the flight is the one that runs.
        if (me->mCallBack) me->mCallBack();
    }));
}

// Plays one trip of 18 seconds: 10 out to x 1000, a jump to x -1000, then 8 back to the local
// position held at the start. That position is captured by value because the node has long since
// moved when the second leg needs it.
void Kun::HideAndShowAnimation() {
    RW_PATCH(Kun, HideAndShowAnimation);
    engine::Transform* own = GetTransform();
    const engine::Vector3 home = own->LocalPosition();
    const engine::Vector3 world = own->Position();
    engine::Ref<engine::Transform> ref(own);
    engine::DOLocalMove(own, engine::Vector3{1000.0f, world.y, world.z}, 10.0f)
        ->OnComplete(engine::Unowned([ref, home] {
            engine::Transform* t = ref.Get();
            if (!t) return;
            t->SetLocalPosition(engine::Vector3{-1000.0f, 0.0f, 0.0f});
            engine::DOLocalMove(t, home, 8.0f);
        }));
}

// Repeats an out-and-back trip of two 8 second legs by calling itself when the second leg ends.
// That leg finishes at home, so the next lap reads the same home position again. The chain ends
// when the Ref no longer yields the component.
void Kun::LoopMoveAnimation() {
    RW_PATCH(Kun, LoopMoveAnimation);
    engine::Transform* own = GetTransform();
    engine::DOTween::Kill(own, true);
    const engine::Vector3 home = own->LocalPosition();
    const engine::Vector3 world = own->Position();
    engine::Ref<Kun> self(this);
    engine::DOLocalMove(own, engine::Vector3{1000.0f, world.y, world.z}, 8.0f)
        ->SetEase(engine::Ease::Linear)
        .OnComplete(engine::Unowned([self, home] {
            Kun* me = self.Get();
            if (!me) return;
            engine::Transform* t = me->GetTransform();
            t->SetLocalPosition(engine::Vector3{-1000.0f, 0.0f, 0.0f});
            engine::DOLocalMove(t, home, 8.0f)
                ->SetEase(engine::Ease::Linear)
                .OnComplete(engine::Unowned([self] {
                    if (Kun* again = self.Get()) again->LoopMoveAnimation();
                }));
        }));
}

// ---- HongbaoRain

void HongbaoRain::Awake() {
    RW_PATCH(HongbaoRain, Awake);
    if (engine::Image* envelope = image.Get()) envelope->GetGameObject()->SetActive(false);
    if (engine::Transform* area = parent.Get()) area->GetGameObject()->SetActive(false);
    if (engine::Transform* effect = effectMask.Get()) effect->GetGameObject()->SetActive(false);
    isStart = false;
    CreateTempTime = CreateOneTime;
}

// Sets both countdowns and shows the area. Calling it during a rain overwrites the remaining times
// and the callback rather than adding to them.
void HongbaoRain::StartRain(float time_, float callBackTime_, std::function<void()> callBack_) {
    RW_PATCH(HongbaoRain, StartRain, time_, callBackTime_, callBack_);
    time = time_;
    callBackTime = callBackTime_;
    callBack = std::move(callBack_);
    if (engine::Transform* area = parent.Get()) area->GetGameObject()->SetActive(true);
    if (engine::Transform* effect = effectMask.Get()) effect->GetGameObject()->SetActive(true);
    isStart = true;
}

// Counts down the callback and the rain separately. With time 3 and callBackTime 5 the rain ends
// first and the callback does not run; a callBackTime of zero or less also means no call.
void HongbaoRain::Update() {
    RW_PATCH(HongbaoRain, Update);
    if (!isStart) return;
    const float dt = DeltaTime();
    if (callBackTime > 0.0f) {
        callBackTime -= dt;
        // Runs once per StartRain: the countdown is now zero or below, so the outer test fails on
        // later frames.
        if (callBackTime <= 0.0f && callBack) callBack();
    }
    // Tested before time is reduced, so the rain closes on the frame after it runs out. With equal
    // times the callback therefore still fires before the area is hidden.
    if (time <= 0.0f) {
        isStart = false;
        if (engine::Transform* area = parent.Get()) area->GetGameObject()->SetActive(false);
        if (engine::Transform* effect = effectMask.Get()) effect->GetGameObject()->SetActive(false);
        return;
    }
    // The interval is counted and creates nothing: the scripts pace the envelopes.
    if (CreateTempTime > 0.0f)
        CreateTempTime -= dt;
    else
        CreateTempTime = CreateOneTime;
    time -= dt;
}

// Drops one copy of the template at a random x and tilt and removes it after its 5 second fall. It
// does not look at isStart; the template and the area are its sole conditions.
void HongbaoRain::CreateItem() {
    RW_PATCH(HongbaoRain, CreateItem);
    engine::Image* envelope = image.Get();
    engine::Transform* area = parent.Get();
    if (!envelope || !area) return;
    engine::GameObject* copy = engine::Object::Instantiate(envelope->GetGameObject(), area, false);
    engine::Transform* t = copy->GetTransform();
    const int x = engine::UiRandom::Range(-621, 621);
    const int angle = engine::UiRandom::Range(-40, 30);
    t->SetLocalPosition(engine::Vector3{static_cast<float>(x), 0.0f, 0.0f});
    t->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, static_cast<float>(angle)));
    // The copy inherits the template's hidden state, so it is placed and tilted first and does not
    // show up at the template's position.
    copy->SetActive(true);
    engine::Ref<engine::GameObject> ref(copy);
    engine::DOLocalMoveY(t, -3000.0f, 5.0f)->OnComplete(engine::Unowned([ref] {
        if (engine::GameObject* go = ref.Get()) engine::Object::Destroy(go);
    }));
}

// ---- ShakeHongbao

void ShakeHongbao::Start() {
    RW_PATCH(ShakeHongbao, Start);
    if (StartEnable) ToShake();
}

// Builds a burst of left, right and back to upright, repeats it loopTime times, pauses, and loops
// that without end. With duration 0.1, loopTime 3 and delayTime 1, a burst takes 0.4 seconds and a
// full cycle 1.2 + 1 = 2.2 seconds. It does not stop an earlier sequence, so a running shake is
// replaced through ReStartShake.
void ShakeHongbao::ToShake() {
    RW_PATCH(ShakeHongbao, ToShake);
    engine::Transform* t = GetTransform();
    auto burst = engine::DOTween::Sequence();
    burst->Append(
        engine::DOLocalRotate(t, engine::Vector3{0.0f, 0.0f, -10.0f}, duration, engine::RotateMode::Fast));
    // This swing covers 20 degrees against 10 for the outer two, so it gets twice the time to keep
    // the same average speed.
    burst->Append(engine::DOLocalRotate(t, engine::Vector3{0.0f, 0.0f, 10.0f}, 2.0f * duration,
                                        engine::RotateMode::Fast));
    burst->Append(
        engine::DOLocalRotate(t, engine::Vector3{0.0f, 0.0f, 0.0f}, duration, engine::RotateMode::Fast));
    burst->SetLoops(loopTime);
    sequence = engine::DOTween::Sequence();
    sequence->Append(burst);
    sequence->AppendInterval(delayTime);
    // The endless loop belongs to the outer sequence; the nested burst needs a finite count or the
    // pause after it would not be reached.
    sequence->SetLoops(-1);
}

void ShakeHongbao::ReStartShake() {
    RW_PATCH(ShakeHongbao, ReStartShake);
    // The old sequence must go before ToShake overwrites the handle, or it would keep turning the
    // node with nothing left to stop it by.
    if (sequence) sequence->Kill(false);
    ToShake();
}

void ShakeHongbao::StopShake() {
    RW_PATCH(ShakeHongbao, StopShake);
    if (sequence) sequence->Kill(false);
    // Killing without completing leaves the node at whatever tilt it had, so it is set upright by
    // hand.
    GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
}

// ---- XiaoTou

void XiaoTou::MoveXiaoTou(std::int32_t duration, std::int32_t distance) {
    RW_PATCH(XiaoTou, MoveXiaoTou, duration, distance);
    engine::Transform* t = GetTransform();
    // Completing a running slide also fires its callback, which returns the node to its start.
    // Home must be read after this, or repeated calls would take a point in mid-slide as the new
    // start.
    engine::DOTween::Kill(t, true);
    const engine::Vector3 home = t->LocalPosition();
    engine::Ref<engine::Transform> ref(t);
    engine::DOLocalMoveX(t, home.x + static_cast<float>(distance), static_cast<float>(duration))
        ->SetEase(engine::Ease::Linear)
        .OnComplete(engine::Unowned([ref, home] {
            engine::Transform* node = ref.Get();
            if (!node) return;
            // Hidden before it is moved back, so the jump to the start is not seen.
            node->GetGameObject()->SetActive(false);
            node->SetLocalPosition(home);
        }));
}

// ---- BugSwitch

void BugSwitch::OnEnable() {
    RW_PATCH(BugSwitch, OnEnable);
    totalTime = static_cast<float>(engine::UiRandom::Range(500, 700)) * 0.01f;
    engine::Transform* t = GetTransform();
    if (t->ChildCount() < 2) {
        engine::Debug::LogError("BugSwitch: two floating tips are expected as children");
        return;
    }
    child1 = t->GetChild(0)->GetGameObject()->GetComponent<FadeInOut>();
    child2 = t->GetChild(1)->GetGameObject()->GetComponent<FadeInOut>();
    if (FadeInOut* a = child1.Get()) a->TotalTime = totalTime;
    if (FadeInOut* b = child2.Get()) b->TotalTime = totalTime;
    StartCoroutine(Switching());
}

void BugSwitch::OnDisable() {
    RW_PATCH(BugSwitch, OnDisable);
    // OnEnable starts a new loop on each activation, so the old one has to end here or two loops
    // would flip the same flag.
    StopAllCoroutines();
}

void BugSwitch::StartShow() {
    RW_PATCH(BugSwitch, StartShow);
    StartCoroutine(Switching());
}

// Shows one child and hides the other, flips the flag and waits, without end. The children are
// counted again on each pass because they may have changed during the wait. The flag is a member,
// so the alternation carries on from where it was after a disable.
engine::Coroutine BugSwitch::Switching() {
    for (;;) {
        engine::Transform* t = GetTransform();
        if (t->ChildCount() < 2) co_return;
        t->GetChild(0)->GetGameObject()->SetActive(isSwitch);
        t->GetChild(1)->GetGameObject()->SetActive(!isSwitch);
        isSwitch = !isSwitch;
        auto wait = engine::WaitForSeconds{totalTime};
        co_await wait;
    }
}

// ---- UIEffectComplete

void UIEffectComplete::OnDisable() {
    RW_PATCH(UIEffectComplete, OnDisable);
    Stop();
}

void UIEffectComplete::OnDestroy() {
    RW_PATCH(UIEffectComplete, OnDestroy);
    Stop();
}

// Starts a single countdown, replacing the previous one. A time of 0 means the last time is used
// again: after a call with 2, a call with 0 waits 2 seconds too. On an inactive object nothing is
// stored, since a coroutine could not run there.
void UIEffectComplete::SetCallBack(float callbackTime_, std::function<void()> callback_) {
    RW_PATCH(UIEffectComplete, SetCallBack, callbackTime_, callback_);
    if (!GetGameObject()->ActiveInHierarchy()) return;
    Stop();
    if (callbackTime_ != 0.0f) callbackTime = callbackTime_;
    callback = std::move(callback_);
    m_countdown = StartCoroutine(Countdown(callbackTime));
}

// Repeats the countdown with the stored time and callback. This works after Stop or after a
// finished run because neither clears them.
void UIEffectComplete::Reset() {
    RW_PATCH(UIEffectComplete, Reset);
    if (!GetGameObject()->ActiveInHierarchy()) return;
    Stop();
    m_countdown = StartCoroutine(Countdown(callbackTime));
}

void UIEffectComplete::Stop() {
    RW_PATCH(UIEffectComplete, Stop);
    StopCoroutine(m_countdown);
}

engine::Coroutine UIEffectComplete::Countdown(float seconds) {
    auto wait = engine::WaitForSeconds{seconds};
    co_await wait;
    // The action stored at this moment.
    if (callback) callback();
}

// ---- HeroTrunkContrl

void HeroTrunkContrl::Start() {
    RW_PATCH(HeroTrunkContrl, Start);
    if (engine::Transform* p = processAni.Get()) p->GetGameObject()->SetActive(false);
    if (engine::Transform* t = turnAni.Get()) t->GetGameObject()->SetActive(false);
    for (std::size_t i = 0; i < trackList.size(); ++i) {
        if (engine::Transform* track = trackList[i].Get()) track->GetGameObject()->SetActive(false);
        // bodyList may be shorter than trackList, so its index is checked separately.
        if (i < bodyList.size())
            if (engine::Transform* body = bodyList[i].Get()) body->GetGameObject()->SetActive(false);
    }
}

// Drops both callbacks and both timers, so a sequence cut short by hiding does not report its end
// later.
void HeroTrunkContrl::OnDisable() {
    RW_PATCH(HeroTrunkContrl, OnDisable);
    callback = nullptr;
    callback1 = nullptr;
    TimerManager::StopTimer(TimerCallBack(this, &HeroTrunkContrl::playEndAni2));
    TimerManager::StopTimer(TimerCallBack(this, &HeroTrunkContrl::EndAni));
}

// Runs a two-stage sequence: the process animation for processTime, then playEndAni2 adds the turn
// animation for turnTime, then EndAni hides both. Ids count from 1, so {1, 3} shows entries 0 and
// 2 of the lists and hides the rest.
void HeroTrunkContrl::playAni(std::vector<std::int32_t> campIds, std::function<void()> callBack,
                              std::function<void()> callBack1) {
    RW_PATCH(HeroTrunkContrl, playAni, campIds, callBack, callBack1);
    callback = std::move(callBack);
    callback1 = std::move(callBack1);
    for (std::size_t i = 0; i < trackList.size(); ++i) {
        const bool shown =
            std::find(campIds.begin(), campIds.end(), static_cast<std::int32_t>(i) + 1) != campIds.end();
        if (engine::Transform* track = trackList[i].Get()) track->GetGameObject()->SetActive(shown);
        if (i < bodyList.size())
            if (engine::Transform* body = bodyList[i].Get()) body->GetGameObject()->SetActive(shown);
    }
    if (engine::Transform* p = processAni.Get()) p->GetGameObject()->SetActive(true);
    // Either stage may still be pending from an earlier play, so both timers are stopped;
    // otherwise an old EndAni could hide the new animation early.
    TimerManager::StopTimer(TimerCallBack(this, &HeroTrunkContrl::playEndAni2));
    TimerManager::StopTimer(TimerCallBack(this, &HeroTrunkContrl::EndAni));
    TimerManager::StartTimer(TimerCallBack(this, &HeroTrunkContrl::playEndAni2), processTime);
}

void HeroTrunkContrl::playEndAni2() {
    RW_PATCH(HeroTrunkContrl, playEndAni2);
    if (callback) callback();
    if (engine::Transform* t = turnAni.Get()) t->GetGameObject()->SetActive(true);
    TimerManager::StartTimer(TimerCallBack(this, &HeroTrunkContrl::EndAni), turnTime);
}

void HeroTrunkContrl::EndAni() {
    RW_PATCH(HeroTrunkContrl, EndAni);
    if (engine::Transform* p = processAni.Get()) p->GetGameObject()->SetActive(false);
    if (engine::Transform* t = turnAni.Get()) t->GetGameObject()->SetActive(false);
    if (callback1) callback1();
}

// Converts the icon of a camp, counted from 1, into a point local to parent. Zero is returned when
// something is missing, which a caller cannot tell from a real point at the origin.
engine::Vector3 HeroTrunkContrl::getPosVec3(std::int32_t campid, engine::RectTransform* parent) {
    RW_PATCH(HeroTrunkContrl, getPosVec3, campid, parent);
    // A camp outside the list has no anchor.
    if (campid < 1 || static_cast<std::size_t>(campid) > UIIconList.size() || !parent)
        return engine::Vector3::Zero();
    engine::Transform* icon = UIIconList[static_cast<std::size_t>(campid - 1)].Get();
    engine::Camera* camera = zhuanzhiCamera.Get();
    if (!icon || !camera) return engine::Vector3::Zero();
    // Two cameras are involved: the icon is projected to the screen with the camera that views it,
    // and the screen point is read back with the UI camera that belongs to parent.
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, icon->Position());
    engine::Vector2 local{};
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
        parent, screen, GameUtilityUILinks::GameEntry()->UICamera(), local);
    return engine::Vector3{local.x, local.y, 0.0f};
}

// ---- ImageColorA, RotationGameObject

void ImageColorA::Start() {
    RW_PATCH(ImageColorA, Start);
    Logo = GetGameObject()->GetComponent<engine::Image>();
}

void ImageColorA::Update() {
    RW_PATCH(ImageColorA, Update);
    // The float start 0.3 lies above the double 0.3: the alpha rises first.
    if (ColorAlpha >= 1.0f || static_cast<double>(ColorAlpha) <= 0.3) c = -c;
    // Works out to 0.75 per second times c, so with c at 1 a rise from 0.3 to 1 takes a little
    // under a second.
    ColorAlpha += DeltaTime() * 0.5f * static_cast<float>(c) * 1.5f;
    if (engine::Image* logo = Logo.Get()) logo->SetColor(engine::Color{255.0f, 255.0f, 255.0f, ColorAlpha});
}

// Adds PreValue degrees per frame, negative for clockwise: 2 gives -6 after three clockwise
// frames. The chosen axes share the one angle and the others are set to 0, which overrides a
// rotation set elsewhere.
void RotationGameObject::Update() {
    RW_PATCH(RotationGameObject, Update);
    value += PreValue * (isClockwise ? -1.0f : 1.0f);
    GetTransform()->SetLocalEulerAngles(
        engine::Vector3{isXAxis ? value : 0.0f, isYAxis ? value : 0.0f, isZAxis ? value : 0.0f});
}
