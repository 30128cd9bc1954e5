/*
 * Calls registered objects once per pass, through one Phase for each of the three kinds of
 * callback. A Phase groups objects by concrete type, and a Registry holds the objects of one type;
 * a pass walks the types and, within each, the objects. Changes made in mid-walk are held back at
 * both levels: a Registry queues adds and removes until its outermost visit ends, and a Phase
 * keeps new types in a pending table until its outermost pass ends. Each pass stores its delta
 * time in dt or fdt before walking, because the per-entry step reads it from there.
 */
#include "foundation/mono/map_cs_update_mgr.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "foundation/base/delegate.h"
#include "foundation/patch/patch_hook.h"
#include "platform/base/no_destructor.h"
#include "platform/core/time.h"

float MapCsUpdateMgr::dt = 0.0f;
float MapCsUpdateMgr::fdt = 0.0f;

namespace {

// The objects of one concrete type, keyed by identity (never by a hash code, which two objects
// may share). Adds and removes made while it is visited wait until the visit ends: adds first,
// then removes, so an object removed and registered again during a visit ends it unregistered.
template <class I>
class Registry {
public:
    Registry() { m_coms.reserve(16); }

    bool ContainsKey(const void* key) const { return m_coms.find(key) != m_coms.end(); }
    std::size_t Count() const { return m_coms.size(); }

    void Add(const void* key, I* value) {
        // Inserting into m_coms during a visit could move the entries that the loop in Foreach is
        // reading. ContainsKey does not see a queued object, but adding it again just assigns the
        // same key.
        if (m_depth > 0) {
            m_addList.insert_or_assign(key, value);
        } else {
            m_coms.insert_or_assign(key, value);
        }
    }

    void Remove(const void* key) {
        // The removal is queued even when the object is only in m_addList: ApplyPending then
        // inserts it and erases it again.
        if (m_depth > 0) {
            m_delectList.insert_or_assign(key, true);
        } else {
            m_coms.erase(key);
        }
    }

    template <class Step>
    void Foreach(Step step) {
        struct Visit {
            Registry& registry;
            explicit Visit(Registry& r) : registry(r) { ++registry.m_depth; }
            ~Visit() {
                // Only the outermost visit applies the queues. With one visit nested in another,
                // the inner end takes the depth from 2 to 1 and changes nothing, since the outer
                // loop is still walking m_coms.
                if (--registry.m_depth == 0) registry.ApplyPending();
            }
        } visit(*this);
        for (const auto& [key, value] : m_coms) {
            // An object removed during this visit is still in m_coms and may already be destroyed.
            // The test compares keys only, so its pointer is not followed.
            if (!m_delectList.empty() && m_delectList.find(key) != m_delectList.end()) continue;
            try {
                step(key, value);
            } catch (...) {
                Rw::ReportCallbackError(std::current_exception());
            }
        }
    }

private:
    void ApplyPending() {
        for (const auto& [key, value] : m_addList)
            m_coms.insert_or_assign(key, value);
        m_addList.clear();
        for (const auto& entry : m_delectList)
            m_coms.erase(entry.first);
        m_delectList.clear();
    }

    tsl::ordered_map<const void*, I*> m_coms;
    tsl::ordered_map<const void*, I*> m_addList;
    tsl::ordered_map<const void*, bool> m_delectList;
    int m_depth = 0;  // visits running (a pass may run inside another)
};

// One phase: the active tables by type, in the order the types joined, and the tables of types
// seen for the first time since the phase's last pass.
template <class I>
class Phase {
public:
    using Table = tsl::ordered_map<std::type_index, std::unique_ptr<Registry<I>>>;

    Phase() {
        m_active.reserve(8);
        m_pending.reserve(8);
    }

    void Register(I* object) {
        if (!object) return;
        const I& held = *object;
        // typeid on a reference to a polymorphic object gives its dynamic type, so objects
        // registered through the same interface are still split by their own class.
        const std::type_index type(typeid(held));
        Registry<I>* registry = Find(m_active, type);
        if (!registry) registry = Find(m_pending, type);
        if (!registry)
            registry = m_pending.emplace(type, std::make_unique<Registry<I>>()).first.value().get();
        const void* key = Rw::IdentityOf(object);
        if (!registry->ContainsKey(key)) registry->Add(key, object);
    }

    // Also looks at the tables still pending: an object registered and removed before its type's
    // first pass must not be called later.
    void Unregister(I* object) {
        if (!object) return;
        // The object must still be alive and have the dynamic type it was registered with. Inside
        // a base class destructor typeid already names the base, and the lookup would go to a
        // different table.
        const I& held = *object;
        const std::type_index type(typeid(held));
        Registry<I>* registry = Find(m_active, type);
        if (!registry) registry = Find(m_pending, type);
        if (registry) registry->Remove(Rw::IdentityOf(object));
    }

    template <class Step>
    void Pass(Step step) {
        struct Running {
            Phase& phase;
            explicit Running(Phase& p) : phase(p) { ++phase.m_depth; }
            ~Running() {
                // For a type first registered between passes 1 and 2, pass 2 walks without it and
                // promotes it here, so its first call comes in pass 3. Registered during pass 1,
                // it is promoted when that pass ends and called in pass 2.
                if (--phase.m_depth == 0) phase.Promote();
            }
        } running(*this);
        // New types go to the pending table during the pass, so the active one is not changed.
        for (auto& entry : m_active) {
            // Only the table being visited queues its changes. An object of another active type
            // that registers meanwhile goes straight into its own table, and is still called in
            // this pass if that table comes later.
            Registry<I>& registry = *entry.second;
            // A table stays active after its last object leaves, so the type keeps its place and a
            // new object of it need not wait for promotion.
            if (registry.Count() > 0) registry.Foreach(step);
        }
    }

    // Types are forgotten along with objects, so the next object of any type starts in the pending
    // table again.
    void Clear() {
        m_active.clear();
        m_pending.clear();
    }

private:
    static Registry<I>* Find(Table& table, std::type_index type) {
        auto it = table.find(type);
        return it == table.end() ? nullptr : it->second.get();
    }

    void Promote() {
        for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
            // The iterator of tsl::ordered_map exposes the mapped value as const; value() gives
            // the modifiable one that the move needs. Only the unique_ptr moves, so the Registry
            // keeps its address.
            m_active.insert_or_assign(it->first, std::move(it.value()));
        }
        m_pending.clear();
    }

    Table m_active;
    Table m_pending;
    int m_depth = 0;
};

// The three phases outlive every other static: pooled objects torn down at exit unregister here.
Phase<ICsUpdate>& mUpdateDict() {
    static NoDestructor<Phase<ICsUpdate>> phase;
    return phase.get();
}

Phase<ICsLateUpdate>& mLateUpdateDict() {
    static NoDestructor<Phase<ICsLateUpdate>> phase;
    return phase.get();
}

Phase<ICsFixedUpdate>& mFixedUpdateDict() {
    static NoDestructor<Phase<ICsFixedUpdate>> phase;
    return phase.get();
}

}  // namespace

void MapCsUpdateMgr::RegisterUpdate(ICsUpdate* update) {
    RW_PATCH_STATIC(MapCsUpdateMgr, RegisterUpdate, update);
    mUpdateDict().Register(update);
}

void MapCsUpdateMgr::RegisterLateUpdate(ICsLateUpdate* update) {
    RW_PATCH_STATIC(MapCsUpdateMgr, RegisterLateUpdate, update);
    mLateUpdateDict().Register(update);
}

void MapCsUpdateMgr::RegisterFixedUpdate(ICsFixedUpdate* update) {
    RW_PATCH_STATIC(MapCsUpdateMgr, RegisterFixedUpdate, update);
    mFixedUpdateDict().Register(update);
}

void MapCsUpdateMgr::UnregisterUpdate(ICsUpdate* update) {
    RW_PATCH_STATIC(MapCsUpdateMgr, UnregisterUpdate, update);
    mUpdateDict().Unregister(update);
}

void MapCsUpdateMgr::UnregisterLateUpdate(ICsLateUpdate* update) {
    RW_PATCH_STATIC(MapCsUpdateMgr, UnregisterLateUpdate, update);
    mLateUpdateDict().Unregister(update);
}

void MapCsUpdateMgr::UnregisterFixedUpdate(ICsFixedUpdate* update) {
    RW_PATCH_STATIC(MapCsUpdateMgr, UnregisterFixedUpdate, update);
    mFixedUpdateDict().Unregister(update);
}

void MapCsUpdateMgr::Update() {
    RW_PATCH_STATIC_OVERLOAD(MapCsUpdateMgr, Update, 0);
    dt = engine::Time::DeltaTime();
    mUpdateDict().Pass([](const void* key, ICsUpdate* update) { Update(key, update); });
}

void MapCsUpdateMgr::LateUpdate() {
    RW_PATCH_STATIC_OVERLOAD(MapCsUpdateMgr, LateUpdate, 0);
    dt = engine::Time::DeltaTime();
    mLateUpdateDict().Pass([](const void* key, ICsLateUpdate* update) { LateUpdate(key, update); });
}

void MapCsUpdateMgr::FixedUpdate() {
    RW_PATCH_STATIC_OVERLOAD(MapCsUpdateMgr, FixedUpdate, 0);
    fdt = engine::Time::FixedDeltaTime();
    mFixedUpdateDict().Pass([](const void* key, ICsFixedUpdate* update) { FixedUpdate(key, update); });
}

void MapCsUpdateMgr::Update(const void* key, ICsUpdate* update) {
    RW_PATCH_STATIC_OVERLOAD(MapCsUpdateMgr, Update, 1, key, update);
    if (update) update->Update(dt);
}

void MapCsUpdateMgr::LateUpdate(const void* key, ICsLateUpdate* update) {
    RW_PATCH_STATIC_OVERLOAD(MapCsUpdateMgr, LateUpdate, 1, key, update);
    if (update) update->LateUpdate(dt);
}

void MapCsUpdateMgr::FixedUpdate(const void* key, ICsFixedUpdate* update) {
    RW_PATCH_STATIC_OVERLOAD(MapCsUpdateMgr, FixedUpdate, 1, key, update);
    if (update) update->FixedUpdate(fdt);
}

void MapCsUpdateMgr::DoStart() {
    RW_PATCH(MapCsUpdateMgr, DoStart);
}

void MapCsUpdateMgr::OnInit() {
    RW_PATCH(MapCsUpdateMgr, OnInit);
    GameWorldSingle::OnInit();
    // Register hands over the stored instance, which Instance() sets before it calls OnInit.
    Register();
}

// Replaces the base version, which throws. Objects are not told that they were dropped and must
// register again to be called.
void MapCsUpdateMgr::Reset() {
    RW_PATCH(MapCsUpdateMgr, Reset);
    mUpdateDict().Clear();
    mLateUpdateDict().Clear();
    mFixedUpdateDict().Clear();
}
