#include "platform/physics/physics_events.h"

#include <memory>
#include <string_view>

#include <fmt/format.h>

#include "platform/base/debug_log.h"
#include "platform/core/receivers.h"
#include "platform/core/state_changes.h"
#include "platform/physics/trigger_notices.h"

namespace engine {

namespace {

using Phase = PhysicsEvents::Phase;

bool Touching(std::string_view op, Collider* a, Collider* b) {
    if (!a || !b || a == b) {
        Debug::LogError(fmt::format("PhysicsEvents.{}: needs two different colliders", op));
        return false;
    }
    return a->CanTouch() && b->CanTouch();
}

// The receivers kept for go, told as SendToReceivers tells them.
template <class F>
void SendToKeptTakers(GameObject* go, TriggerNoticeTakers& takers, F&& notify) {
    if (!go || !go->ActiveInHierarchy() || go->IsMarkedForDestroy()) return;
    const TriggerNoticeTakers::List& kept = takers.Of(go);
    if (kept->empty()) return;
    const TriggerNoticeTakers::List list = kept;
    for (const TriggerNoticeTakers::Taker& taker : *list) {
        if (!go->ActiveInHierarchy() || go->IsMarkedForDestroy()) return;
        if (!taker.component.Get()) continue;
        if (!taker.behaviour->AwakeCalled() || taker.behaviour->IsMarkedForDestroy()) continue;
        try {
            notify(*taker.receiver);
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    }
}

// `other` is read at each call: a receiver may free it with DestroyImmediate. With `takers`, the
// receivers come from its kept lists.
void TellTrigger(Collider* self, const Ref<Collider>& otherRef, Phase phase, TriggerNoticeTakers* takers) {
    const auto notify = [&](PhysicsReceiver& r) {
        Collider* o = otherRef.Get();
        switch (phase) {
            case Phase::Enter:
                r.OnTriggerEnter(o);
                break;
            case Phase::Stay:
                r.OnTriggerStay(o);
                break;
            case Phase::Exit:
                r.OnTriggerExit(o);
                break;
        }
    };
    if (takers)
        SendToKeptTakers(self->GetGameObject(), *takers, notify);
    else
        detail::SendToReceivers<PhysicsReceiver>(self->GetGameObject(), notify);
}

// Whether a and b can be told of a trigger contact (the error logged where neither is a trigger).
bool TriggerContact(std::string_view op, Collider* a, Collider* b) {
    if (!Touching(op, a, b)) return false;
    if (!a->IsTrigger() && !b->IsTrigger()) {
        Debug::LogError(
            fmt::format("PhysicsEvents.{}: neither '{}' nor '{}' is a trigger", op, a->Name(), b->Name()));
        return false;
    }
    return true;
}

// Both sides told, a's first; aRef and bRef are handles of a and b.
void TellBoth(Collider* a, const Ref<Collider>& aRef, const Ref<Collider>& bRef, Phase phase,
              TriggerNoticeTakers* takers) {
    TellTrigger(a, bRef, phase, takers);
    // a's receivers may have freed b meanwhile: it hears only while it still exists.
    if (Collider* still = bRef.Get()) TellTrigger(still, aRef, phase, takers);
}

void Trigger(std::string_view op, Collider* a, Collider* b, Phase phase) {
    if (!TriggerContact(op, a, b)) return;
    const Ref<Collider> aRef(a), bRef(b);
    TellBoth(a, aRef, bRef, phase, nullptr);
}

std::string_view TriggerOp(Phase phase) {
    switch (phase) {
        case Phase::Enter:
            return "TriggerEnter";
        case Phase::Stay:
            return "TriggerStay";
        case Phase::Exit:
            break;
    }
    return "TriggerExit";
}

void TellCollision(Collider* self, const Collision& collision, Phase phase) {
    detail::SendToReceivers<PhysicsReceiver>(self->GetGameObject(), [&](PhysicsReceiver& r) {
        switch (phase) {
            case Phase::Enter:
                r.OnCollisionEnter(collision);
                break;
            case Phase::Stay:
                r.OnCollisionStay(collision);
                break;
            case Phase::Exit:
                r.OnCollisionExit(collision);
                break;
        }
    });
}

void Contact(std::string_view op, Collider* a, Collider* b, Vector3 relativeVelocity, Phase phase,
             const std::vector<ContactPoint>& contacts = {}) {
    if (!Touching(op, a, b)) return;
    if (a->IsTrigger() || b->IsTrigger()) {
        Debug::LogError(
            fmt::format("PhysicsEvents.{}: '{}' and '{}' must both be solid", op, a->Name(), b->Name()));
        return;
    }
    std::vector<ContactPoint> turned;
    turned.reserve(contacts.size());
    for (const ContactPoint& c : contacts)
        turned.push_back({c.point, -c.normal, c.separation, c.otherCollider, c.thisCollider});
    const Collision aSide(b, relativeVelocity, contacts);
    const Collision bSide(a, -relativeVelocity, std::move(turned));
    const Ref<Collider> bRef(b);
    TellCollision(a, aSide, phase);
    if (Collider* still = bRef.Get()) TellCollision(still, bSide, phase);
}

}  // namespace

// Whether go's components are those a list was made from (the same objects, by address and
// instance id, in the same order): a receiver's cast depends only on its class, so the list holds.
bool TriggerNoticeTakers::MadeFrom(const GameObject& go, const Kept& kept) {
    const int n = go.ComponentCount();
    if (static_cast<std::size_t>(n) != kept.from.size()) return false;
    for (int i = 0; i < n; ++i) {
        const Component* component = go.GetComponentAt(i);
        const auto& [was, id] = kept.from[static_cast<std::size_t>(i)];
        if (component != was || (component && component->InstanceId() != id)) return false;
    }
    return true;
}

const TriggerNoticeTakers::List& TriggerNoticeTakers::Of(GameObject* go) {
    constexpr std::size_t kManyObjects = 512;
    const std::uint64_t now = ComponentStateChanges();
    const std::uint64_t address = reinterpret_cast<std::uintptr_t>(go);
    Recent& recent = m_recent[(address * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits)];
    Kept* found = nullptr;
    if (recent.go == go) {
        found = recent.kept;
        if (found->at == now) return found->list;
    } else {
        // A full table starts again rather than grow with every object ever told.
        if (m_lists.size() >= kManyObjects && m_lists.find(go) == m_lists.end()) {
            m_lists.clear();
            m_recent.fill({});
        }
        found = &m_lists[go];
        recent = {go, found};
    }
    Kept& kept = *found;
    List& list = kept.list;
    if (list && kept.at == now) return list;
    // The count moved somewhere: the list holds while this object's components are the same.
    if (list && MadeFrom(*go, kept)) {
        kept.at = now;
        return list;
    }
    kept.at = now;
    // The list made again in its own storage when no notice holds it (it was made writable).
    std::shared_ptr<std::vector<Taker>> made;
    if (list && list.use_count() == 1) {
        made = std::const_pointer_cast<std::vector<Taker>>(std::move(list));
        made->clear();
    } else {
        made = std::make_shared<std::vector<Taker>>();
    }
    kept.from.clear();
    for (int i = 0, n = go->ComponentCount(); i < n; ++i) {
        Component* component = go->GetComponentAt(i);
        kept.from.emplace_back(component, component ? component->InstanceId() : 0);
        if (!component) continue;
        const detail::NoticeTaker<PhysicsReceiver> cast = detail::CastForNotices<PhysicsReceiver>(*component);
        if (cast.receiver) made->push_back({Ref<Component>(component), cast.behaviour, cast.receiver});
    }
    list = std::move(made);
    return list;
}

void physics_detail::TriggerNotice(Phase phase, const Ref<Collider>& aRef, const Ref<Collider>& bRef,
                                   TriggerNoticeTakers* takers) {
    Collider* a = aRef.Get();
    Collider* b = bRef.Get();
    if (TriggerContact(TriggerOp(phase), a, b)) TellBoth(a, aRef, bRef, phase, takers);
}

void PhysicsEvents::TriggerEnter(Collider* a, Collider* b) {
    Trigger("TriggerEnter", a, b, Phase::Enter);
}
void PhysicsEvents::TriggerStay(Collider* a, Collider* b) {
    Trigger("TriggerStay", a, b, Phase::Stay);
}
void PhysicsEvents::TriggerExit(Collider* a, Collider* b) {
    Trigger("TriggerExit", a, b, Phase::Exit);
}
void PhysicsEvents::CollisionEnter(Collider* a, Collider* b, Vector3 relativeVelocity) {
    Contact("CollisionEnter", a, b, relativeVelocity, Phase::Enter);
}
void PhysicsEvents::CollisionStay(Collider* a, Collider* b, Vector3 relativeVelocity) {
    Contact("CollisionStay", a, b, relativeVelocity, Phase::Stay);
}
void PhysicsEvents::CollisionExit(Collider* a, Collider* b, Vector3 relativeVelocity) {
    Contact("CollisionExit", a, b, relativeVelocity, Phase::Exit);
}

void PhysicsEvents::CollisionAt(Phase phase, Collider* a, Collider* b, Vector3 relativeVelocity,
                                const std::vector<ContactPoint>& contacts) {
    Contact("CollisionAt", a, b, relativeVelocity, phase, contacts);
}

}  // namespace engine
