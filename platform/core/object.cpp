/*
 * Gives engine objects their identity and passes destruction on to the running player's scene. The
 * RefCell is shared with the Refs to an object, and the destructor clears its target so that they
 * read null afterwards.
 */
#include "platform/core/object.h"

#include <fmt/format.h>

#include <atomic>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"

namespace engine {
namespace {

int NextInstanceId() {
    static std::atomic<int> next{1};
    // Relaxed order is enough: the increment is atomic, so two threads can't draw the same id, and
    // no other data depends on its order.
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

Object::Object() : m_instanceId(NextInstanceId()) {}

// m_refCell is left empty on purpose; sharing it would let the copy's destructor clear Refs to the
// original.
Object::Object(const Object& other) : m_instanceId(NextInstanceId()), m_name(other.m_name) {}

Object::~Object() {
    if (m_refCell) m_refCell->target = nullptr;
}

const std::shared_ptr<detail::RefCell>& Object::RefCell() const {
    if (!m_refCell) {
        m_refCell = std::make_shared<detail::RefCell>();
        m_refCell->target = const_cast<Object*>(this);
    }
    return m_refCell;
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    Player* player = Player::Current();
    if (!player) return;  // nothing can be alive without a player
    // The due moment is in game time: at time 10 a delay of 2.5 gives 12.5. A negative delay acts
    // like zero.
    if (delay > 0.0f)
        player->GetScene().ScheduleDestroy(obj, player->Clocks().time + static_cast<double>(delay));
    else
        player->GetScene().MarkForDestroy(obj);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    if (Player* player = Player::Current()) player->GetScene().DestroyImmediate(obj);
}

void Object::DontDestroyOnLoad(Object* obj) {
    if (!obj) return;
    GameObject* go = dynamic_cast<GameObject*>(obj);
    if (!go) {
        auto* component = dynamic_cast<Component*>(obj);
        if (!component) return;
        go = component->GetGameObject();
    }
    if (go->GetTransform()->Parent()) {
        Debug::LogWarning(
            fmt::format("DontDestroyOnLoad: '{}' has a parent; only root objects can be kept", go->Name()));
        return;
    }
    if (Player* player = Player::Current()) player->GetScene().SetKept(go, true);
}

}  // namespace engine
