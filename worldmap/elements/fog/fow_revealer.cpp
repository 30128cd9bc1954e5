/*
 * Keeps the state of one fog revealer consistent between the main thread, which writes it, and the
 * worker, which copies it. SetPosition, SetSize and SetFogLevel take FOWSystem::RevealerLock(),
 * write their fields and call SetIsChanged, which also marks the system as changed. The getters
 * take no lock, so a reader that needs matching fields holds it across its calls, as TakeShots
 * does. Set the position before the size, because only SetSize works out the covered cells.
 */
#include "worldmap/elements/fog/fow_revealer.h"

#include <algorithm>
#include <mutex>

#include "assets/class_obj_pool.h"
#include "foundation/patch/patch_hook.h"
#include "worldmap/elements/fog/fow_system.h"

namespace FogOfWar {

FOWRevealer* FOWRevealer::Get() {
    RW_PATCH_STATIC(FOWRevealer, Get);
    return Pool::ClassObjPool<FOWRevealer>::Get();
}

void FOWRevealer::OnRelease() {
    RW_PATCH(FOWRevealer, OnRelease);
    std::lock_guard guard(FOWSystem::RevealerLock());
    m_isValid = false;
}

void FOWRevealer::OnInit() {
    RW_PATCH(FOWRevealer, OnInit);
    std::lock_guard guard(FOWSystem::RevealerLock());
    m_isValid = false;
    m_position = {0, 0, 0};
    // Written directly rather than through SetIsChanged, so preparing a pooled revealer does not
    // mark the whole system as changed.
    m_isChanged = true;
}

void FOWRevealer::SetId(std::int32_t id) {
    m_id = id;
}
std::int32_t FOWRevealer::Id() const {
    return m_id;
}
bool FOWRevealer::IsValid() const {
    return m_isValid;
}
engine::Vector3Int FOWRevealer::GetPosition() const {
    return m_position;
}
bool FOWRevealer::IsChanged() const {
    return m_isChanged;
}
std::int32_t FOWRevealer::GetWidth() const {
    return m_Width;
}
std::int32_t FOWRevealer::GetHeight() const {
    return m_Height;
}
eFOWLayer FOWRevealer::fogLevel() const {
    return m_fogLevel;
}
std::int32_t FOWRevealer::xmin() const {
    return m_xmin;
}
std::int32_t FOWRevealer::ymin() const {
    return m_ymin;
}
std::int32_t FOWRevealer::xmax() const {
    return m_xmax;
}
std::int32_t FOWRevealer::ymax() const {
    return m_ymax;
}

// The worker clears the flag under the revealer lock; the main-thread writers hold it too.
void FOWRevealer::SetIsChanged(bool changed) {
    m_isChanged = changed;
    // Clearing is not passed on: TakeShots clears the flag of each revealer it copies, and marking
    // the system there would leave it changed by its own copy.
    if (changed) FOWSystem::MarkChanged();
}

void FOWRevealer::SetValid(bool valid) {
    RW_PATCH(FOWRevealer, SetValid, valid);
    (void)valid;  // a plain revealer keeps its validity
}

void FOWRevealer::SetFogLevel(eFOWLayer level) {
    RW_PATCH(FOWRevealer, SetFogLevel, level);
    std::lock_guard guard(FOWSystem::RevealerLock());
    m_fogLevel = level;
    SetIsChanged(true);
}

void FOWRevealer::SetPosition(engine::Vector3Int position) {
    RW_PATCH(FOWRevealer, SetPosition, position);
    std::lock_guard guard(FOWSystem::RevealerLock());
    m_position = position;
    SetIsChanged(true);
}

void FOWRevealer::SetSize(std::int32_t width, std::int32_t height) {
    RW_PATCH(FOWRevealer, SetSize, width, height);
    std::lock_guard guard(FOWSystem::RevealerLock());
    m_Width = width;
    m_Height = height;
    SetIsChanged(true);
    const std::int32_t W = FOWSystem::worldWidthSize, H = FOWSystem::worldHeightSize;
    // floor(w / 2) to the left, ceiling(w / 2) to the right (sizes are not negative here)
    // In 64 bits: a position and half a size near the ends of int32 must not wrap.
    const auto floorHalf = [](std::int64_t v) { return v >= 0 ? v / 2 : -((-v + 1) / 2); };
    const auto ceilHalf = [](std::int64_t v) { return v >= 0 ? (v + 1) / 2 : -((-v) / 2); };
    const auto edge = [](std::int32_t at, std::int64_t offset, std::int32_t limit) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(at + offset, 0, limit));
    };
    // A width of 3 at x = 10 gives 10 - 1 = 9 and 10 + 2 = 12, so xmax - xmin equals the width. At
    // x = 0 the left edge would be -1 and is clamped to 0.
    m_xmin = edge(m_position.x, -floorHalf(width), W);
    m_ymin = edge(m_position.z, -floorHalf(height), H);
    m_xmax = edge(m_position.x, ceilHalf(width), W);
    m_ymax = edge(m_position.z, ceilHalf(height), H);
}

FOWCharactorRevealer* FOWCharactorRevealer::Get() {
    RW_PATCH_STATIC(FOWCharactorRevealer, Get);
    return Pool::ClassObjPool<FOWCharactorRevealer>::Get();
}

void FOWCharactorRevealer::OnInit() {
    RW_PATCH(FOWCharactorRevealer, OnInit);
    // The base takes the same non-recursive lock, so it must return before the guard below is
    // made. It also clears m_isValid, so validity has to be set after it.
    FOWRevealer::OnInit();
    std::lock_guard guard(FOWSystem::RevealerLock());
    m_id = 0;
    m_isValid = true;
}

void FOWCharactorRevealer::OnRelease() {
    RW_PATCH(FOWCharactorRevealer, OnRelease);
    FOWRevealer::OnRelease();
}

void FOWCharactorRevealer::SetValid(bool valid) {
    RW_PATCH(FOWCharactorRevealer, SetValid, valid);
    std::lock_guard guard(FOWSystem::RevealerLock());
    m_isValid = valid;
    SetIsChanged(true);
}

// Call this before AddRevealer: the queue files a revealer under the id it has at that moment, and
// a later change does not move the entry.
void FOWCharactorRevealer::InitInfo(std::int32_t charaID) {
    RW_PATCH(FOWCharactorRevealer, InitInfo, charaID);
    std::lock_guard guard(FOWSystem::RevealerLock());
    SetIsChanged(true);
    m_id = charaID;
}

}  // namespace FogOfWar
