// The handlers of the per-object kinds: showing, re-parenting and ending an object, its animator
// and instancing names, HUD panels, UI controls, particles, the camera's targets and the steps
// that replace the object's own keys. An event whose record or values do not fit its kind is
// dropped with a trace.

#include "replay/replay_object_handlers.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "assets/res_cache_manager.h"
#include "battle/skills/auto_round_control.h"
#include "battle/units/i_presentation_links.h"
#include "foundation/base/debug.h"
#include "foundation/patch/patch_hook.h"
#include "platform/anim/animation_instancing_mgr.h"
#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/math/vector2.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "replay/i_replay_object.h"
#include "replay/record_byte.h"
#include "replay/record_key.h"
#include "replay/replay_camera_target.h"
#include "replay/replay_manager.h"
#include "replay/replay_object.h"
#include "replay/replay_text.h"
#include "util/abs_com_mono.h"
#include "util/game_entry.h"
#include "util/game_utility.h"

using Rw::Reflection::Value;
using K = ReplayObjectEventKind;

namespace {

// Traces the current frame, the kind's name and the reason, as in "BadEvent=120,", the name and
// ",wrong record". It does not stop the handler; the caller still has to return.
void Drop(const ReplayObjectEventBase& evt, const std::string& why) {
    // The text is built inside a callable that holds evt and why by reference, so it may not
    // outlive this call.
    Rw::Tool::Debug::Log(
        [&evt, &why] {
            return "ReplayObject BadEvent=" + std::to_string(ReplayManager::index_frame()) + "," +
                   ReplayObjectEventKindName(evt.GetEvent()) + "," + why;
        },
        0);
}

// Casts to the record type a handler needs. The failure is traced here, so callers just return on
// null and add no trace of their own.
template <class R>
const R* As(const ReplayObjectEventBase& evt) {
    const auto* r = dynamic_cast<const R*>(&evt);
    if (!r) Drop(evt, "wrong record");
    return r;
}

// The parameter at i of the exact type, or null (traced).
template <class T>
const T* Param(const ReplayObjectEventBase& evt, std::size_t i) {
    // The record type is checked again for each parameter. Handlers therefore read the next
    // parameter only after the previous one succeeded, which keeps a bad event to one trace.
    const auto* e = As<ReplayObjectEvent>(evt);
    if (!e) return nullptr;
    if (i >= e->ps.size()) {
        Drop(evt, std::to_string(e->ps.size()) + " parameters, parameter " + std::to_string(i) + " read");
        return nullptr;
    }
    // Points into the event's own list, so it is good for as long as the event lives and the list
    // is unchanged.
    const T* v = e->ps[i].TryGet<T>();
    if (!v) Drop(evt, "parameter " + std::to_string(i) + " of another type");
    return v;
}

// Returns a pointer so that a stored 0 stays distinct from a record of the wrong type.
const std::uint8_t* ByteOf(const ReplayObjectEventBase& evt) {
    const auto* b = As<ReplayObjectEventByte>(evt);
    return b ? &b->value : nullptr;
}

// Null stands for a missing object as well as a missing animator; the handlers skip both without a
// trace, since the event itself is in order.
engine::Animator* AnimatorOf(ReplayObject& o) {
    engine::GameObject* go = o.gameObject();
    return go ? go->GetComponent<engine::Animator>() : nullptr;
}

engine::RectTransform* RectOf(ReplayObject& o) {
    engine::GameObject* go = o.gameObject();
    return go ? go->GetComponent<engine::RectTransform>() : nullptr;
}

void SetParent(ReplayObject& o, const ReplayObjectEventBase& evt) {
    // Checked before the transform, so a wrong record is traced even when the object has no
    // transform.
    const auto* e = As<ReplayObjectEventSetParent>(evt);
    engine::Transform* self = o.transform();
    if (!e || !self) return;
    IReplayObject* parent = nullptr;
    if (e->parent != 0) {
        parent = ReplayManager::GetReplayObject(e->parent);
        if (!parent) return;  // an index without an entry changes nothing
    }
    // Index 0 is the recorder's "no parent": the object goes to the scene root.
    self->SetParent(parent ? parent->transform() : nullptr, true);
    // Written after the re-parenting so that the recorded pose has the last word. Position and
    // rotation are set directly while the scale is local, hence relative to the new parent.
    self->SetPosition({e->px, e->py, e->pz});
    self->SetRotation(ReplayObject::HeldRotation(RecordByte::BytesToQuaternion(e->rx, e->ry, e->rz, e->rw)));
    self->SetLocalScale({e->sx, e->sy, e->sz});
    // It is the parent, not the moved object, whose lerp is switched off; a move to the root
    // switches off none.
    if (parent) parent->SetLerp(false);
}

void Enable(ReplayObject& o, const ReplayObjectEventBase&) {
    if (engine::GameObject* go = o.gameObject()) go->SetActive(true);
}

void Disable(ReplayObject& o, const ReplayObjectEventBase&) {
    if (engine::GameObject* go = o.gameObject()) go->SetActive(false);
}

// The first test makes a repeated Destroy event harmless to an object that has already ended.
void Destroy(ReplayObject& o, const ReplayObjectEventBase&) {
    if (o.is_destroy()) return;
    // An object named kCacheObject loses just its replay component and the game object stays; for
    // the others the whole game object goes.
    if (o.asset_name == ReplayManager::kCacheObject)
        engine::Destroy(&o);
    else
        engine::Destroy(o.gameObject());
    // Uses o again after engine::Destroy, so that call has to leave it alive until this handler is
    // done.
    o.CallDestroy(false, true);
}

// Walks the components and tests each against the interface, so any class that implements it is
// found. With several, the first in component order wins.
engine::IAnimationInstancing* InstancingOf(ReplayObject& o) {
    engine::GameObject* go = o.gameObject();
    if (!go) return nullptr;
    for (int i = 0; i < go->ComponentCount(); ++i)
        if (auto* a = dynamic_cast<engine::IAnimationInstancing*>(go->GetComponentAt(i))) return a;
    return nullptr;
}

// The instancing kinds look their name up even without the component.
void AvatorAnimation(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::uint8_t* b = ByteOf(evt);
    if (!b) return;
    const std::string name = RecordKey::GetKey(*b);
    if (engine::IAnimationInstancing* a = InstancingOf(o)) a->PlayAnimation(name);
}

void AvatorSetInstance(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::uint8_t* b = ByteOf(evt);
    if (!b) return;
    std::string name;
    bool flag = false;
    // One byte holds both the key and the flag; GetKeyBool splits them into the two variables.
    RecordKey::GetKeyBool(*b, name, flag);
    if (engine::IAnimationInstancing* a = InstancingOf(o)) a->SetInstance(name, flag, false);
}

void AvatorTryRemove(ReplayObject& o, const ReplayObjectEventBase&) {
    if (engine::IAnimationInstancing* a = InstancingOf(o)) a->TryRemove();
}

void AvatorToggleTimeScale(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::uint8_t* b = ByteOf(evt);
    if (!b) return;
    // Casts sideways from the interface to AbsComMono. A null from InstancingOf stays null through
    // the cast, so it needs no test. Any byte other than 0 turns the switch on.
    if (auto* mono = dynamic_cast<AbsComMono*>(InstancingOf(o))) mono->ToggleIgnoreTimeScale(*b != 0);
}

void AvatorPause(ReplayObject& o, const ReplayObjectEventBase&) {
    if (engine::IAnimationInstancing* a = InstancingOf(o)) a->Pause();
}

void AvatorResume(ReplayObject& o, const ReplayObjectEventBase&) {
    if (engine::IAnimationInstancing* a = InstancingOf(o)) a->Resume();
}

void AnimatorPlay(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::uint8_t* b = ByteOf(evt);
    if (!b) return;
    // The byte is a key id, not a state: RecordKey holds the names, so it must know the same keys
    // as the recording did.
    const std::string name = RecordKey::GetKey(*b);
    if (engine::Animator* a = AnimatorOf(o)) a->Play(name);
}

void AnimatorSpeed(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::uint8_t* b = ByteOf(evt);
    if (!b) return;
    // The byte is a code for the speed, not the speed itself; ByteToSpeed has to match the
    // encoding used when recording.
    if (engine::Animator* a = AnimatorOf(o)) a->SetSpeed(RecordByte::ByteToSpeed(*b));
}

void AnimatorSetTrigger(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::uint8_t* b = ByteOf(evt);
    if (!b) return;
    const std::string name = RecordKey::GetKey(*b);
    if (engine::Animator* a = AnimatorOf(o)) a->SetTrigger(name);
}

void AnimatorResetTrigger(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::uint8_t* b = ByteOf(evt);
    if (!b) return;
    const std::string name = RecordKey::GetKey(*b);
    if (engine::Animator* a = AnimatorOf(o)) a->ResetTrigger(name);
}

void AnimatorSetBool(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::uint8_t* b = ByteOf(evt);
    if (!b) return;
    std::string name;
    bool flag = false;
    // The same packing of key and flag as in AvatorSetInstance.
    RecordKey::GetKeyBool(*b, name, flag);
    if (engine::Animator* a = AnimatorOf(o)) a->SetBool(name, flag);
}

void AnimatorCrossFade(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* id = Param<std::uint8_t>(evt, 0);
    if (!id) return;
    const std::string name = RecordKey::GetKey(*id);
    // Read after the name, so a list with the key alone is traced as "1 parameters, parameter 1
    // read" and no fade starts.
    const auto* duration = Param<float>(evt, 1);
    if (!duration) return;
    if (engine::Animator* a = AnimatorOf(o)) a->CrossFade(name, *duration);
}

void AnimatorUpdateMode(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::uint8_t* b = ByteOf(evt);
    if (!b) return;
    engine::Animator* a = AnimatorOf(o);
    if (!a) return;
    // Modes 0 to 2 pass; a 3 is traced and never cast to the enum. The test comes after the
    // animator lookup, so an object without an animator leaves no trace.
    if (*b > 2) {
        Drop(evt, "update mode " + std::to_string(*b));
        return;
    }
    a->SetUpdateMode(static_cast<engine::AnimatorUpdateMode>(*b));
}

// Adds a new target for each event and does not look for an earlier one of the same object.
void CameraTarget(ReplayObject& o, const ReplayObjectEventBase&) {
    ReplayManager::AddCameraTarget(std::make_shared<ReplayCameraTarget>(o.gameObject()));
}

void UpdateObject(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::uint8_t* b = ByteOf(evt);
    if (!b) return;
    // Only exactly 1 shows the object: 0 hides it, and so does 2. This is stricter than the
    // non-zero test of AvatorToggleTimeScale.
    if (engine::GameObject* go = o.gameObject()) go->SetActive(*b == 1);
}

void HudDamage(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* amount = Param<std::int32_t>(evt, 0);
    // The flag is read only once the amount is valid, and a null flag then stands for either
    // failure.
    const auto* twice = amount ? Param<bool>(evt, 1) : nullptr;
    if (!twice) return;
    IPresentationLinks& hud = BattleLinks::Presentation();
    // The flag picks the display: the double one takes the number as text, the other takes it as a
    // number.
    if (*twice)
        hud.ShowHudDoubleCrit(o.transform(), std::to_string(*amount));
    else
        hud.ShowHudCrit(o.transform(), *amount, {});
}

void HudPassive(ReplayObject& o, const ReplayObjectEventBase& evt) {
    // The type is not passed on, yet it must be present as an int32 for the image at position 1 to
    // be read.
    const auto* type = Param<std::int32_t>(evt, 0);
    const auto* image = type ? Param<std::string>(evt, 1) : nullptr;
    if (image) BattleLinks::Presentation().ShowPassiveSkillHud(o.transform(), *image);
}

void SliderValue(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* e = As<ReplayObjectEventSliderValue>(evt);
    engine::GameObject* go = o.gameObject();
    if (!e || !go) return;
    // Undoes the scaling of the record; 255 gives exactly 1, so a full bar reaches its end.
    if (auto* slider = go->GetComponent<engine::Slider>())
        slider->SetValue(static_cast<float>(e->value) / 255.0f);
}

// The sprite comes from the shared asset cache; its handle goes back when the object ends.
void SetSprite(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* path = Param<std::string>(evt, 0);
    engine::GameObject* go = o.gameObject();
    engine::Image* image = path && go ? go->GetComponent<engine::Image>() : nullptr;
    if (!image) return;
    // The load may finish after the image is gone, so the callback keeps this reference and asks
    // it again for the image.
    engine::Ref<engine::Image> target(image);
    AssetResCache* handle = ResCacheManager::LoadAsset<engine::Sprite>(
        *path,
        [target](IResCache* cache) {
            // A failed load leaves the image with the sprite it had.
            if (!cache || !cache->IsUsable()) return;
            auto* sprite = dynamic_cast<engine::Sprite*>(cache->CacheAsset());
            engine::Image* shown = target.Get();
            if (sprite && shown) shown->SetSprite(sprite->shared_from_this());
        },
        nullptr, eResCachePolicy::ReferenceCache, ReplayObjectHandlers::kSpriteExpiry);
    // Without a handle there is nothing to give back, so no release is added.
    if (!handle) return;
    // Each event adds a release for its own handle, so an object that changed sprites three times
    // gives back three handles when it ends.
    o.destroy_events.Add(Delegate<void()>::FromCallable([handle] {
        IResCache* held = handle;
        ResCacheManager::Recycle(held, false);
    }));
}

// Every parameter is an image path; one of another type drops the event.
void AutoRoundControlImages(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* e = As<ReplayObjectEvent>(evt);
    if (!e) return;
    // Collected in full before the control is touched: if the third of three parameters is not a
    // string, none of the images change. An empty list is valid and reaches SetImage as an empty
    // vector.
    std::vector<std::string> paths;
    paths.reserve(e->ps.size());
    for (std::size_t i = 0; i < e->ps.size(); ++i) {
        const auto* path = e->ps[i].TryGet<std::string>();
        if (!path) {
            Drop(evt, "parameter " + std::to_string(i) + " of another type");
            return;
        }
        paths.push_back(*path);
    }
    engine::GameObject* go = o.gameObject();
    if (auto* control = go ? go->GetComponent<AutoRoundControl>() : nullptr) control->SetImage(paths);
}

void FillAmount(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* e = As<ReplayObjectEventFillAmount>(evt);
    engine::GameObject* go = o.gameObject();
    if (!e || !go) return;
    // Touches the image on the object itself, not those on its children.
    if (auto* image = go->GetComponent<engine::Image>())
        image->SetFillAmount(static_cast<float>(e->value) / 255.0f);
}

// The panel follows the first child of the followed object on screen, through the main camera
// and the HUD camera, lifted by the height offset (and moved aside for walls).
void UIPostion(ReplayObject& o, const ReplayObjectEventBase& evt) {
    // Reads positions 0, 2 and 3. Position 1 is neither read nor checked but keeps its place, so
    // the list needs at least four values.
    const auto* index = Param<std::uint16_t>(evt, 0);
    const auto* wall = index ? Param<bool>(evt, 2) : nullptr;
    const auto* offset = wall ? Param<float>(evt, 3) : nullptr;
    if (!offset) return;
    IReplayObject* followed = ReplayManager::GetReplayObject(*index);
    // Without an entry for the index the target is null; UpdateUIPostion then returns early and
    // the panel stays where it is.
    o.hp_target = followed ? followed->transform() : nullptr;
    // The main camera is taken once, at the event; a later change of main camera has no effect
    // until the next such event.
    o.hp_camera = engine::Camera::Main();
    o.hp_wall = *wall;
    o.hp_offset = *offset;
    // The object's own position keys would otherwise compete with UpdateUIPostion for the same
    // panel. Removal relies on an equal delegate, so object and method must match the ones that
    // were added.
    o.update_events.Remove(UpdateEvent(&o, &ReplayObject::UpdatePostions));
    o.update_events.Add(UpdateEvent(&o, &ReplayObject::UpdateUIPostion));
}

void ParticleUnscale(ReplayObject& o, const ReplayObjectEventBase& evt) {
    // Both values are checked before the first particle system is touched, so a bad event changes
    // none of them.
    const auto* unscaled = Param<bool>(evt, 0);
    const auto* speed = unscaled ? Param<float>(evt, 1) : nullptr;
    engine::GameObject* go = o.gameObject();
    if (!speed || !go) return;
    for (engine::ParticleSystem* p : go->GetComponentsInChildren<engine::ParticleSystem>(false)) {
        p->Main().useUnscaledTime = *unscaled;
        p->Main().simulationSpeed = *speed;
    }
}

void RectOffset(ReplayObject& o, const ReplayObjectEventBase&) {
    engine::RectTransform* rect = RectOf(o);
    if (!rect) return;
    // The position is reset first because the offsets are read back afterwards. Setting x to 0 on
    // both sides ties left and right to the anchors, while each y is written back as read.
    rect->SetAnchoredPosition3D({0, 0, 0});
    rect->SetOffsetMin({0, rect->OffsetMin().y});
    rect->SetOffsetMax({0, rect->OffsetMax().y});
}

void RectOffset2(ReplayObject& o, const ReplayObjectEventBase& evt) {
    // Tested here as well, so that an object without a rect is not turned by the step below.
    if (!RectOf(o)) return;
    RectOffset(o, evt);
    // Half a turn about the vertical axis, which shows the rect mirrored left to right.
    if (engine::Transform* t = o.transform()) t->SetEulerAngles({0, 180, 0});
}

// Takes the object's own position, rotation and scale keys out of its updates, so they no longer
// override whatever places it. Nothing here puts them back.
void Follow(ReplayObject& o, const ReplayObjectEventBase&) {
    o.update_events.Remove(UpdateEvent(&o, &ReplayObject::UpdatePostions));
    o.update_events.Remove(UpdateEvent(&o, &ReplayObject::UpdateRotations));
    o.update_events.Remove(UpdateEvent(&o, &ReplayObject::UpdateScales));
}

void TeamSkillStart(ReplayObject& o, const ReplayObjectEventBase&) {
    // Runs alongside the object's own key updates; unlike UIPostion, this handler removes none.
    o.update_events.Add(UpdateEvent(&o, &ReplayObject::UpdateTeamSkill));
}

void ParticlePlay(ReplayObject& o, const ReplayObjectEventBase&) {
    engine::GameObject* go = o.gameObject();
    if (auto* p = go ? go->GetComponent<engine::ParticleSystem>() : nullptr) p->Play();
}

void ParticlePlayAll(ReplayObject& o, const ReplayObjectEventBase&) {
    engine::GameObject* go = o.gameObject();
    if (!go) return;
    // The loop already visits the systems below the object, so each is told not to start its
    // children as well.
    for (engine::ParticleSystem* p : go->GetComponentsInChildren<engine::ParticleSystem>(false))
        p->Play(false);
}

void RectPosition(ReplayObject& o, const ReplayObjectEventBase& evt) {
    // Does not use Param, because the value may be either of two types and Param would trace a
    // mismatch on the first try.
    const auto* e = As<ReplayObjectEvent>(evt);
    if (!e || e->ps.empty()) {
        if (e) Drop(evt, "no parameters");
        return;
    }
    engine::RectTransform* rect = RectOf(o);
    if (!rect) return;
    // A Vector3 also sets the depth; a Vector2 sets just the two plane coordinates.
    if (const auto* v3 = e->ps[0].TryGet<engine::Vector3>())
        rect->SetAnchoredPosition3D(*v3);
    else if (const auto* v2 = e->ps[0].TryGet<engine::Vector2>())
        rect->SetAnchoredPosition(*v2);
}

void RectSize(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* size = Param<engine::Vector2>(evt, 0);
    engine::RectTransform* rect = size ? RectOf(o) : nullptr;
    if (rect) rect->SetSizeDelta(*size);
}

}  // namespace

// The update that UIPostion installs; it works from the hp_ fields which that handler fills. It
// places the panel outright on each run, so deltaTime has no part in the result.
void ReplayObject::UpdateUIPostion(float deltaTime) {
    RW_PATCH(ReplayObject, UpdateUIPostion, deltaTime);
    // Fetched anew on each run since target and camera can vanish between updates. If one is
    // missing, or the target has no child, the panel keeps its last place.
    engine::Transform* t = hp_target.Get();
    engine::Transform* p = GetTransform();
    engine::Camera* c = hp_camera.Get();
    if (!t || !p || !c || !p->Parent() || t->ChildCount() == 0) return;
    engine::Vector3 world = t->GetChild(0)->Position();
    // The lift is added in the world before projection, so it looks smaller on screen the further
    // away the object is.
    world.y += hp_offset;
    const engine::Vector3 screen = c->WorldToScreenPoint(world);
    engine::GameObject* parentObject = p->Parent()->GetGameObject();
    auto* parentRect = parentObject ? parentObject->GetComponent<engine::RectTransform>() : nullptr;
    auto* rect = GetGameObject() ? GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!parentRect || !rect) return;
    // The main camera gave screen coordinates; the HUD camera now turns them into the space of the
    // parent's rect, which is why the parent must have one. The depth is dropped.
    engine::Vector2 at =
        GameUtility::ScreenPosToUIPos(parentRect, engine::Vector2{screen.x, screen.y}, GameEntry::HpCamera());
    // Added after the conversion, in UI units, so the shift is the same at any distance.
    if (hp_wall)
        at = at + engine::Vector2{ReplayObjectHandlers::kWallOffsetX, ReplayObjectHandlers::kWallOffsetY};
    rect->SetAnchoredPosition(at);
}

namespace ReplayObjectHandlers {

void ReplayPostion(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* v = Param<engine::Vector3>(evt, 0);
    engine::Transform* t = o.transform();
    if (!v || !t) return;
    t->SetPosition(*v);
    // Just one index is traced. The line shows the position read back beside the recorded one, so
    // a difference between them becomes visible.
    if (o.GetIndex() != kTracedIndex) return;
    Rw::Tool::Debug::Log("ReplayPostion=" + (o.gameObject() ? o.gameObject()->Name() : std::string()) + "," +
                             std::to_string(o.GetIndex()) + "," + ReplayText::Vec(t->Position()) + "," +
                             ReplayText::Vec(*v),
                         0);
}

void ReplayPostionShirk(ReplayObject& o, const ReplayObjectEventBase& evt) {
    // The short form of a position: 16 bits for x and z but 8 for y, in the order x, y, z. All
    // three must be valid before the object moves.
    const auto* x = Param<std::int16_t>(evt, 0);
    const auto* y = x ? Param<std::uint8_t>(evt, 1) : nullptr;
    const auto* z = y ? Param<std::int16_t>(evt, 2) : nullptr;
    if (z && o.transform()) o.transform()->SetPosition(RecordByte::BytesToPostion3(*x, *y, *z));
}

namespace {
// Three offset bytes (two's complement); null (traced) when they are not.
std::optional<engine::Vector3> Offset(const ReplayObjectEventBase& evt) {
    const auto* e = As<ReplayObjectEvent>(evt);
    if (!e) return std::nullopt;
    std::uint8_t b[3];
    // Stops at the first missing or mistyped byte, so b is complete whenever the code below is
    // reached.
    for (std::size_t i = 0; i < 3; ++i) {
        if (i >= e->ps.size()) {
            Drop(evt, std::to_string(e->ps.size()) + " parameters, parameter " + std::to_string(i) + " read");
            return std::nullopt;
        }
        const auto* u = e->ps[i].TryGet<std::uint8_t>();
        if (!u) {
            Drop(evt, "parameter " + std::to_string(i) + " of another type");
            return std::nullopt;
        }
        b[i] = *u;
    }
    // Position and scale offsets share this range, so the recorder has to pack both with the same
    // one.
    return RecordByte::BytesToVector3(b[0], b[1], b[2], kOffsetRange);
}

template <class T>
T OrDefault(const ReplayObjectEvent& e, std::size_t i) {
    // Unlike Param, a missing or mistyped value gives T{} and leaves no trace.
    const T* v = i < e.ps.size() ? e.ps[i].TryGet<T>() : nullptr;
    return v ? *v : T{};
}
}  // namespace

void ReplayPostionOffset(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::optional<engine::Vector3> d = Offset(evt);
    // Relative to where the object is now, so each event must be applied once and in order: from x
    // = 5, an offset of 0.5 gives 5.5, and applied again 6.
    if (d && o.transform()) o.transform()->SetPosition(o.transform()->Position() + *d);
}

void ReplayScaleOffset(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const std::optional<engine::Vector3> d = Offset(evt);
    // The offset is added, not multiplied: a scale of 2 with an offset of 0.5 becomes 2.5.
    if (d && o.transform()) o.transform()->SetLocalScale(o.transform()->LocalScale() + *d);
}

void ReplayTransform(ReplayObject& o, const ReplayObjectEventBase& evt) {
    const auto* e = As<ReplayObjectEvent>(evt);
    engine::Transform* t = o.transform();
    if (!e || !t) return;
    // All three parts are written whatever the list holds, so a short list does not keep the old
    // rotation or scale but sets the default.
    t->SetPosition(OrDefault<engine::Vector3>(*e, 0));
    t->SetRotation(OrDefault<engine::Quaternion>(*e, 1));
    t->SetLocalScale(OrDefault<engine::Vector3>(*e, 2));
}

void ReplayDestroyObject(ReplayObject& o, const ReplayObjectEventBase&) {
    // Ends just the engine object; unlike Destroy above, it neither asks is_destroy nor runs
    // CallDestroy.
    if (engine::GameObject* go = o.gameObject()) engine::Destroy(go);
}

// Assigns by kind, so a second call rewrites the same entries and leaves others in the table
// alone. The public handlers of this namespace, such as ReplayPostion, are not entered here.
void Regist(std::unordered_map<ReplayObjectEventKind, ReplayObject::Handler>& table) {
    table[K::SetParent] = &SetParent;
    table[K::Enable] = &Enable;
    table[K::Disable] = &Disable;
    table[K::Destroy] = &Destroy;
    table[K::AvatorAnimation] = &AvatorAnimation;
    table[K::AvatorSetInstance] = &AvatorSetInstance;
    table[K::AvatorTryRemove] = &AvatorTryRemove;
    table[K::AvatorToggleTimeScale] = &AvatorToggleTimeScale;
    table[K::AvatorPause] = &AvatorPause;
    table[K::AvatorResume] = &AvatorResume;
    table[K::AnimatorPlay] = &AnimatorPlay;
    table[K::AnimatorSpeed] = &AnimatorSpeed;
    table[K::AnimatorSetTrigger] = &AnimatorSetTrigger;
    table[K::AnimatorSetBool] = &AnimatorSetBool;
    table[K::AnimatorCrossFade] = &AnimatorCrossFade;
    table[K::AnimatorResetTrigger] = &AnimatorResetTrigger;
    table[K::AnimatorUpdateMode] = &AnimatorUpdateMode;
    table[K::CameraTarget] = &CameraTarget;
    table[K::UpdateObject] = &UpdateObject;
    table[K::HudDamage] = &HudDamage;
    // Kind and handler are spelled differently, so a search for one does not find the other.
    table[K::HudPasstive] = &HudPassive;
    table[K::SliderValue] = &SliderValue;
    table[K::UIHPPostion] = &UIPostion;
    table[K::ParticleUnscale] = &ParticleUnscale;
    table[K::RectOffset] = &RectOffset;
    table[K::SetSprite] = &SetSprite;
    table[K::FillAmount] = &FillAmount;
    table[K::Follow] = &Follow;
    table[K::TeamSkillStart] = &TeamSkillStart;
    table[K::ParticlePlay] = &ParticlePlay;
    table[K::ParticlePlayAll] = &ParticlePlayAll;
    table[K::RectOffset2] = &RectOffset2;
    // The handler has a longer name than its kind because AutoRoundControl is already the
    // component class it looks up.
    table[K::AutoRoundControl] = &AutoRoundControlImages;
    table[K::RectPosition] = &RectPosition;
    table[K::RectSize] = &RectSize;
}

}  // namespace ReplayObjectHandlers
