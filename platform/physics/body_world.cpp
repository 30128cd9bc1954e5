/*
 * Moves rigid bodies with Bullet, which works on copies of the engine's bodies and colliders, and
 * reports which colliders touch. Step syncs the Bullet objects with the live components, pushes
 * poses, speeds and pending forces in, advances the world, writes dynamic bodies back and gathers
 * contacts. It then merges those contacts with the previous step's list to raise Enter, Stay and
 * Exit. Each Bullet object points to its BodyEntry, which leads from callbacks and manifolds back
 * to engine colliders. Sync has to come first, because it drops entries whose components are gone
 * before Before reads through them.
 */
#include "platform/physics/body_world.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <btBulletDynamicsCommon.h>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_events.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh.h"

namespace engine {
namespace {

btVector3 BodyVec(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 BodyVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// Non-finite speeds and forces count as none.
btVector3 BodyFinite(Vector3 v) {
    // One test on the sum is enough, since a NaN or infinity in any component carries into it. A
    // single bad component drops the whole vector to zero.
    return std::isfinite(v.x + v.y + v.z) ? btVector3(v.x, v.y, v.z) : btVector3(0, 0, 0);
}
btQuaternion BodyQuat(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion BodyQuat(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
// Carries position and rotation only. Scale has no place in a Bullet pose, so BodyChild works it
// into the shapes instead.
btTransform BodyPose(const Transform* t) {
    return btTransform(BodyQuat(t->Rotation()), BodyVec(t->Position()));
}

// On an active object, not being destroyed, placed at a finite pose (one that is not would spoil
// the whole world's step).
bool BodyLive(const Component& c) {
    const GameObject* go = c.GetGameObject();
    if (!go || !go->ActiveInHierarchy() || c.IsMarkedForDestroy()) return false;
    const Vector3 p = c.GetTransform()->Position();
    const Quaternion q = c.GetTransform()->Rotation();
    return std::isfinite(p.x + p.y + p.z + q.x + q.y + q.z + q.w);
}

bool BodySolid(const Collider& c) {
    return c.CanTouch() && !c.IsTrigger() && BodyLive(c);
}

}  // namespace

namespace body_world_detail {

// One Bullet object: a body (its object's solid shape colliders as compound children) or a
// standing collider (one child).
struct BodyEntry {
    Ref<Rigidbody> body;
    std::vector<Ref<Collider>> colliders;  // the compound's children in order
    std::vector<float> signature;          // what the shape was built from
    // Kept only to compare addresses in Sync; it is not read through.
    const void* mesh = nullptr;
    // Bullet keeps plain pointers to shapes, motion state and triangle data, so the entry has to
    // own them for as long as the object is in the world.
    std::unique_ptr<btCollisionShape> root;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btDefaultMotionState> motion;
    // Declared after what it points to, so it is destroyed before the shapes and the motion state.
    std::unique_ptr<btCollisionObject> object;
    // Set once in Build. A change of the body's kinematic state alters the signature, so the entry
    // is rebuilt rather than this flag updated.
    bool dynamic = false;
};

// One touching pair of colliders, kept from one step to the next. The collider with the lower
// instance id is first, so a pair has one key whichever way round Bullet reports it. The handles
// let a collider be destroyed between steps.
struct BodyTouch {
    TriggerPass::Pair pair;
    Ref<Collider> first;
    Ref<Collider> second;
    Vector3 relativeVelocity{};
    std::vector<ContactPoint> points;  // as first sees them
};

}  // namespace body_world_detail

using body_world_detail::BodyEntry;
using body_world_detail::BodyTouch;

namespace {

float BodyMaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

// Appends all that the collider's Bullet shape depends on, so that Sync can tell by comparison
// whether to rebuild. Scale is included because it is baked into the shape; position and rotation
// are not, because Before sends them each step. The number ahead of the shape's own values marks
// its kind, and a mesh is known by its address and sizes.
void BodySign(const Collider& c, std::vector<float>& sig, const void*& mesh) {
    const Vector3 s = c.GetTransform()->LossyScale();
    sig.insert(sig.end(), {static_cast<float>(c.InstanceId()), s.x, s.y, s.z});
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        sig.insert(sig.end(), {1, box->Center().x, box->Center().y, box->Center().z, box->Size().x,
                               box->Size().y, box->Size().z});
    } else if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        sig.insert(sig.end(),
                   {2, sphere->Center().x, sphere->Center().y, sphere->Center().z, sphere->Radius()});
    } else if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        sig.insert(sig.end(),
                   {3, capsule->Center().x, capsule->Center().y, capsule->Center().z, capsule->Radius(),
                    capsule->Height(), static_cast<float>(capsule->Direction())});
    } else if (const auto* mc = dynamic_cast<const MeshCollider*>(&c)) {
        mesh = mc->SharedMesh().get();
        sig.insert(sig.end(),
                   {4, mc->Convex() ? 1.0f : 0.0f, static_cast<float>(mc->SharedMesh()->Vertices().size()),
                    static_cast<float>(mc->SharedMesh()->Triangles().size())});
    }
}

// The child shape of a collider and its place in the object's (unscaled) frame.
std::unique_ptr<btCollisionShape> BodyChild(const Collider& c, BodyEntry& e, btTransform& place) {
    const Vector3 s = c.GetTransform()->LossyScale();
    place.setIdentity();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&c)) {
        place.setOrigin(BodyVec(Vector3::Scale(box->Center(), s)));
        const Vector3 half = Vector3::Scale(box->Size(), s) * 0.5f;
        // Bullet wants positive half extents, and a mirrored (negative) scale would make them
        // negative.
        return std::make_unique<btBoxShape>(
            btVector3(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)));
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
        place.setOrigin(BodyVec(Vector3::Scale(sphere->Center(), s)));
        // A sphere can't be stretched, so the largest scale axis wins: radius 0.5 under scale (1,
        // 2, 3) becomes 1.5.
        return std::make_unique<btSphereShape>(sphere->Radius() *
                                               std::max(std::fabs(s.x), BodyMaxAbs(s.y, s.z)));
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&c)) {
        place.setOrigin(BodyVec(Vector3::Scale(capsule->Center(), s)));
        // A direction outside 0 to 2 falls back to the Y axis.
        const int axis = capsule->Direction() >= 0 && capsule->Direction() <= 2 ? capsule->Direction() : 1;
        const float radius = capsule->Radius() * BodyMaxAbs(s[(axis + 1) % 3], s[(axis + 2) % 3]);
        // Bullet's capsule height leaves out the round caps. Along Y with radius 0.5, height 2 and
        // scale (1, 2, 3), the radius is 0.5 x 3 = 1.5 and the straight part is 2 x 2 - 3 = 1.
        // When the caps take up the whole height, it is 0 and the shape is a sphere.
        const float between = std::max(0.0f, capsule->Height() * std::fabs(s[axis]) - 2.0f * radius);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, between);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, between);
        return std::make_unique<btCapsuleShape>(radius, between);
    }
    // The reference cast throws std::bad_cast for a collider of any other kind. The mesh must be
    // set, which Sync checks before it lists a mesh collider.
    const auto& mc = dynamic_cast<const MeshCollider&>(c);
    const Mesh& mesh = *mc.SharedMesh();
    const std::vector<Vector3>& v = mesh.Vertices();
    if (mc.Convex()) {
        auto hull = std::make_unique<btConvexHullShape>();
        // The false puts off the bounds update, which is then done once for all the points by
        // recalcLocalAabb.
        for (const Vector3& p : v)
            hull->addPoint(BodyVec(Vector3::Scale(p, s)), false);
        hull->recalcLocalAabb();
        return hull;
    }
    e.triangles = std::make_unique<btTriangleMesh>();
    const std::vector<int>& t = mesh.Triangles();
    const auto inRange = [&v](int i) { return i >= 0 && static_cast<std::size_t>(i) < v.size(); };
    // Stops before an incomplete last triple, and a triangle with an index outside the vertex list
    // is left out rather than read.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        if (!inRange(t[i]) || !inRange(t[i + 1]) || !inRange(t[i + 2])) continue;
        e.triangles->addTriangle(BodyVec(Vector3::Scale(v[t[i]], s)), BodyVec(Vector3::Scale(v[t[i + 1]], s)),
                                 BodyVec(Vector3::Scale(v[t[i + 2]], s)), false);
    }
    // With no triangle left there is nothing to build a tree over; Build skips a null child.
    if (e.triangles->getNumTriangles() == 0) return nullptr;
    // The shape refers to the triangle data without copying it, which is why the entry owns it.
    return std::make_unique<btBvhTriangleMeshShape>(e.triangles.get(), true);
}

std::vector<Collider*> BodyColliders(const Rigidbody& body) {
    std::vector<Collider*> out;
    for (ShapeCollider* c : body.GetGameObject()->GetComponents<ShapeCollider>())
        if (BodySolid(*c)) out.push_back(c);
    // A fixed order keeps the signature the same when only the order of the components differs,
    // which spares a needless rebuild.
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->InstanceId() < b->InstanceId(); });
    return out;
}

// Decides for two whole entries: a body with collision detection off, or a single ignored pair
// among their colliders, rules out contact between the two.
bool BodyIgnored(const BodyEntry& a, const BodyEntry& b) {
    for (const BodyEntry* e : {&a, &b})
        if (const Rigidbody* r = e->body.Get(); r && !r->DetectCollisions()) return true;
    for (const Ref<Collider>& p : a.colliders)
        for (const Ref<Collider>& q : b.colliders)
            if (Physics::GetIgnoreCollision(p.Get(), q.Get())) return true;
    return false;
}

// Pairs that may not touch are not tested, and what they touched before is forgotten.
void BodyNearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                      const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const auto* ea = static_cast<const BodyEntry*>(a->getUserPointer());
    const auto* eb = static_cast<const BodyEntry*>(b->getUserPointer());
    if (ea && eb && BodyIgnored(*ea, *eb)) {
        // The pair's algorithm and its manifolds go, as when the broad phase drops a pair.
        if (pair.m_algorithm) {
            // The algorithm lives in memory handed out by the dispatcher, so it is destroyed by
            // hand and its memory given back there instead of being deleted. Clearing the pointer
            // makes Bullet create a new one if the pair may touch again.
            pair.m_algorithm->~btCollisionAlgorithm();
            dispatcher.freeCollisionAlgorithm(pair.m_algorithm);
            pair.m_algorithm = nullptr;
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

Collider* BodyColliderAt(const BodyEntry& e, int index) {
    if (e.colliders.empty()) return nullptr;
    // With a single collider the index is disregarded, since it may then be a triangle number
    // rather than a child number. With several it picks the compound child, and an index past the
    // end gives null.
    const std::size_t i = e.colliders.size() == 1 || index < 0 ? 0 : static_cast<std::size_t>(index);
    return i < e.colliders.size() ? e.colliders[i].Get() : nullptr;
}

}  // namespace

struct BodyWorld::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the parts it points to, so it is destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::map<int, std::unique_ptr<BodyEntry>> entries;  // by body or collider id
    std::vector<BodyTouch> touching;                    // in pair order

    Impl() {
        dispatcher.setNearCallback(&BodyNearCallback);
        // World gravity stays zero, as Before gives each dynamic body its own.
        world.setGravity(btVector3(0, 0, 0));
    }
    ~Impl() {
        // Entries are declared after the world and so are freed before it. Without this the
        // world's destructor would still go through freed objects.
        for (auto& [key, e] : entries)
            world.removeCollisionObject(e->object.get());
    }

    void Sync(float dt);
    void Build(BodyEntry& e, Collider* only);
    void Before(float dt);
    void After();
    std::vector<BodyTouch> Contacts();
};

// Fills an entry whose colliders are already listed and adds its object to the world. The entry
// must stay at the same address afterwards, because the object keeps a pointer to it. The only
// parameter is read just for a standing collider, which has no body to take the pose from.
void BodyWorld::Impl::Build(BodyEntry& e, Collider* only) {
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(e.colliders.size()));
    for (const Ref<Collider>& c : e.colliders) {
        btTransform place;
        std::unique_ptr<btCollisionShape> child = BodyChild(*c.Get(), e, place);
        if (!child) continue;
        compound->addChildShape(place, child.get());
        e.children.push_back(std::move(child));
    }
    Rigidbody* body = e.body.Get();
    const Transform* t = body ? body->GetTransform() : only->GetTransform();
    if (e.children.empty()) {
        // A body without solid colliders still has to move, so it gets an empty shape.
        e.root = std::make_unique<btEmptyShape>();
    } else {
        e.root = std::move(compound);
    }
    if (!body) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(e.root.get());
        object->setWorldTransform(BodyPose(t));
        object->setUserPointer(&e);
        // Standing colliders are in the static group and mask that group out, so they do not pair
        // with each other.
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        e.object = std::move(object);
        return;
    }
    e.dynamic = !body->IsKinematic();
    // Bullet takes zero mass to mean an object that can't be moved, so a dynamic body gets at
    // least a tiny one.
    const btScalar mass = !e.dynamic ? 0.0f : body->Mass() > 1e-7f ? body->Mass() : 1e-7f;
    btVector3 inertia(0, 0, 0);
    if (e.dynamic) {
        if (e.children.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            e.root->calculateLocalInertia(mass, inertia);
    }
    e.motion = std::make_unique<btDefaultMotionState>(BodyPose(t));
    btRigidBody::btRigidBodyConstructionInfo info(mass, e.motion.get(), e.root.get(), inertia);
    info.m_friction = 0.6f;
    auto rigid = std::make_unique<btRigidBody>(info);
    rigid->setUserPointer(&e);
    // Bullet would otherwise put a resting body to sleep and ignore the forces that Before applies
    // later.
    rigid->setActivationState(DISABLE_DEACTIVATION);
    rigid->setFlags(rigid->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (!e.dynamic)
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (e.children.empty())
        rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (e.dynamic && body->GetCollisionDetectionMode() != CollisionDetectionMode::Discrete &&
        !e.children.empty()) {
        btVector3 lo, hi;
        e.root->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 size = hi - lo;
        // Fast bodies are swept so that they don't pass through thin things in one step. For a
        // smallest side of 1, least is 0.5, the sweep starts once a step moves the body more than
        // 0.25, and it uses a sphere of radius 0.4.
        const btScalar least = std::min({size.x(), size.y(), size.z()}) * 0.5f;
        rigid->setCcdMotionThreshold(least * 0.5f);
        rigid->setCcdSweptSphereRadius(least * 0.8f);
    }
    world.addRigidBody(rigid.get());
    e.object = std::move(rigid);
}

void BodyWorld::Impl::Sync(float /*dt*/) {
    // What should stand in the world now, by id.
    struct Wanted {
        Rigidbody* body = nullptr;
        Collider* collider = nullptr;
        std::vector<Collider*> colliders;
        std::vector<float> signature;
        const void* mesh = nullptr;
    };
    std::map<int, Wanted> wanted;
    for (Rigidbody* r : Rigidbody::All()) {
        if (!BodyLive(*r)) continue;
        Wanted w{r, nullptr, BodyColliders(*r), {}, nullptr};
        // Mass, kinematic state and detection mode are used only in Build, so a change in them has
        // to force a rebuild. Drag, constraints and gravity are sent each step and need no place
        // here.
        w.signature = {r->IsKinematic() ? 1.0f : 0.0f, r->Mass(),
                       static_cast<float>(r->GetCollisionDetectionMode())};
        for (Collider* c : w.colliders)
            BodySign(*c, w.signature, w.mesh);
        wanted.emplace(r->InstanceId(), std::move(w));
    }
    const auto standing = [&](Collider* c) {
        // A collider beside a Rigidbody is left to that body's entry.
        if (!BodySolid(*c) || c->GetGameObject()->GetComponent<Rigidbody>()) return;
        Wanted w{nullptr, c, {c}, {}, nullptr};
        BodySign(*c, w.signature, w.mesh);
        wanted.emplace(c->InstanceId(), std::move(w));
    };
    for (ShapeCollider* c : ShapeCollider::All())
        standing(c);
    // BodySign and BodyChild read through the mesh, so a collider without one is passed over here.
    for (MeshCollider* c : MeshCollider::All())
        if (c->SharedMesh()) standing(c);

    // A changed entry is removed here and made anew in the loop below. Little is lost, because
    // speeds live in the Rigidbody and touches are tracked by collider ids, so a pair that still
    // touches after a rebuild gets Stay.
    for (auto it = entries.begin(); it != entries.end();) {
        const auto w = wanted.find(it->first);
        const bool same = w != wanted.end() && w->second.signature == it->second->signature &&
                          w->second.mesh == it->second->mesh && it->second->body.Get() == w->second.body;
        if (same) {
            ++it;
            continue;
        }
        world.removeCollisionObject(it->second->object.get());
        it = entries.erase(it);
    }
    for (auto& [key, w] : wanted) {
        if (entries.count(key)) continue;
        auto e = std::make_unique<BodyEntry>();
        e->body = Ref<Rigidbody>(w.body);
        for (Collider* c : w.colliders)
            e->colliders.emplace_back(c);
        e->signature = std::move(w.signature);
        e->mesh = w.mesh;
        Build(*e, w.collider);
        entries.emplace(key, std::move(e));
    }
}

void BodyWorld::Impl::Before(float dt) {
    const Vector3 gravity = Physics::Gravity();
    for (auto& [key, e] : entries) {
        Rigidbody* r = e->body.Get();
        if (!r) {
            e->object->setWorldTransform(BodyPose(e->colliders.front()->GetTransform()));
            continue;
        }
        auto* rigid = static_cast<btRigidBody*>(e->object.get());
        const btTransform pose = BodyPose(r->GetTransform());
        if (!e->dynamic) {
            // Bullet reads a kinematic body's pose from its motion state during the step and works
            // out its speed from the move, so it can push dynamic bodies.
            e->motion->setWorldTransform(pose);
            continue;
        }
        rigid->setWorldTransform(pose);
        rigid->setInterpolationWorldTransform(pose);
        // Also recomputes the world-space inertia for this rotation, which the torque calls below
        // depend on.
        rigid->setCenterOfMassTransform(pose);
        const int f = r->Constraints();
        // A factor of 0 keeps forces and impulses from changing the speed on that axis. It must be
        // set before the apply calls, which multiply by it.
        rigid->setLinearFactor(btVector3((f & FreezePositionX) ? 0 : 1, (f & FreezePositionY) ? 0 : 1,
                                         (f & FreezePositionZ) ? 0 : 1));
        rigid->setAngularFactor(btVector3((f & FreezeRotationX) ? 0 : 1, (f & FreezeRotationY) ? 0 : 1,
                                          (f & FreezeRotationZ) ? 0 : 1));
        // Bullet scales speeds by (1 - d)^dt; the body loses 1 / (1 + drag x dt) a step.
        const auto damping = [dt](float drag) {
            if (!(drag > 0.0f) || !(dt > 0.0f)) return 0.0f;
            // With drag 1 and dt 0.02 a step keeps 1 / 1.02 = 0.980 of the speed. Raised to 1 / dt
            // = 50 that is about 0.372, so d is 0.628, and Bullet's (1 - d)^0.02 gives 0.980 back.
            return std::clamp(1.0f - std::pow(1.0f / (1.0f + drag * dt), 1.0f / dt), 0.0f, 1.0f);
        };
        rigid->setDamping(damping(r->Drag()), damping(r->AngularDrag()));
        rigid->setGravity(r->UseGravity() ? BodyVec(gravity) : btVector3(0, 0, 0));
        rigid->setLinearVelocity(BodyFinite(r->Velocity()));
        rigid->setAngularVelocity(BodyFinite(r->AngularVelocity()));
        rigid->clearForces();
        // Impulses change the speed at once, so they have to follow the calls that set it or be
        // overwritten. An impulse of 6 on mass 2 adds 3.
        rigid->applyCentralImpulse(BodyFinite(r->PendingImpulse()));
        rigid->applyTorqueImpulse(BodyFinite(r->PendingTorqueImpulse()));
        rigid->applyCentralForce(BodyFinite(r->PendingForce()));
        rigid->applyTorque(BodyFinite(r->PendingTorque()));
        // Pending forces count for one step; left in place they would be applied again in the
        // next.
        r->ClearPending();
    }
}

void BodyWorld::Impl::After() {
    for (auto& [key, e] : entries) {
        Rigidbody* r = e->body.Get();
        if (!r || !e->dynamic || !BodyLive(*r)) continue;
        const auto* rigid = static_cast<const btRigidBody*>(e->object.get());
        const btTransform& pose = rigid->getWorldTransform();
        // The shapes are placed in the object's own frame with no centre-of-mass offset, so
        // Bullet's pose is the transform's pose as it stands.
        r->GetTransform()->SetPositionAndRotation(BodyVec(pose.getOrigin()), BodyQuat(pose.getRotation()));
        r->SetVelocity(BodyVec(rigid->getLinearVelocity()));
        r->SetAngularVelocity(BodyVec(rigid->getAngularVelocity()));
    }
}

std::vector<BodyTouch> BodyWorld::Impl::Contacts() {
    // Collects points by collider pair, because one manifold may cover several children of a
    // compound. The map also yields the result in pair order, which the merge in Step relies on.
    std::map<Pair, BodyTouch> found;
    const int n = dispatcher.getNumManifolds();
    for (int m = 0; m < n; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const auto* ea = static_cast<const BodyEntry*>(manifold->getBody0()->getUserPointer());
        const auto* eb = static_cast<const BodyEntry*>(manifold->getBody1()->getUserPointer());
        if (!ea || !eb || BodyIgnored(*ea, *eb)) continue;
        // A standing collider is not a rigid body, so upcast gives null and its speed counts as
        // zero.
        const Vector3 va = BodyVec(btRigidBody::upcast(manifold->getBody0())
                                       ? btRigidBody::upcast(manifold->getBody0())->getLinearVelocity()
                                       : btVector3(0, 0, 0));
        const Vector3 vb = BodyVec(btRigidBody::upcast(manifold->getBody1())
                                       ? btRigidBody::upcast(manifold->getBody1())->getLinearVelocity()
                                       : btVector3(0, 0, 0));
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            // Bullet's solver makes the same test, so a point it would not solve is not reported.
            if (p.getDistance() > manifold->getContactProcessingThreshold()) continue;
            Collider* a = BodyColliderAt(*ea, p.m_index0);
            Collider* b = BodyColliderAt(*eb, p.m_index1);
            if (!a || !b || !a->CanTouch() || !b->CanTouch()) continue;
            const bool aFirst = a->InstanceId() < b->InstanceId();
            Collider* first = aFirst ? a : b;
            Collider* second = aFirst ? b : a;
            const Pair key{first->InstanceId(), second->InstanceId()};
            BodyTouch& touch = found[key];
            if (!touch.first) {
                touch.pair = key;
                touch.first = Ref<Collider>(first);
                touch.second = Ref<Collider>(second);
                // Speed of second as seen from first: first moving at (3, 0, 0) against a standing
                // second gives (-3, 0, 0).
                touch.relativeVelocity = aFirst ? vb - va : va - vb;
            }
            // Bullet's normal lies on B pointing toward A.
            const Vector3 normal = BodyVec(p.m_normalWorldOnB);
            const Vector3 point =
                (BodyVec(p.getPositionWorldOnA()) + BodyVec(p.getPositionWorldOnB())) * 0.5f;
            // The normal is turned to point toward first, so a first resting on top of second gets
            // (0, 1, 0).
            touch.points.push_back({point, aFirst ? normal : -normal, p.getDistance(), Ref<Collider>(first),
                                    Ref<Collider>(second)});
        }
    }
    std::vector<BodyTouch> out;
    out.reserve(found.size());
    for (auto& [key, touch] : found)
        out.push_back(std::move(touch));
    return out;
}

BodyWorld::BodyWorld() = default;
// Defined here because destroying m_impl needs the complete Impl.
BodyWorld::~BodyWorld() = default;

bool BodyWorld::Running() const {
    return m_impl != nullptr;
}

void BodyWorld::AfterFixedUpdate() {
    if (m_autoStep) Step(Time::FixedDeltaTime());
}

void BodyWorld::Step(float dt) {
    if (!m_impl) {
        // No world is made until a live, non-kinematic body exists. Once made, it is stepped even
        // when no such body is left, so ending touches still get their Exit.
        const auto& all = Rigidbody::All();
        const bool moving = std::any_of(all.begin(), all.end(),
                                        [](const Rigidbody* r) { return !r->IsKinematic() && BodyLive(*r); });
        if (!moving) return;
        m_impl = std::make_unique<Impl>();
    }
    Impl& impl = *m_impl;
    impl.Sync(dt);
    impl.Before(dt);
    // Zero substeps makes Bullet advance by exactly dt in one go, with no leftover time carried to
    // the next call.
    impl.world.stepSimulation(dt, 0, dt);
    impl.After();

    std::vector<BodyTouch> now = impl.Contacts();
    std::vector<BodyTouch> before = std::move(impl.touching);
    // Stored before any notice goes out, so a receiver that calls Touching sees the new list,
    // while the loop runs over local copies.
    impl.touching = now;
    // Notices in pair order over both lists; a receiver may free or move anything, so each
    // collider is read again through its handle.
    using Phase = PhysicsEvents::Phase;
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < now.size()) {
        // With before = (1,2), (3,4) and now = (3,4), (5,6), the merge gives Exit for (1,2), Stay
        // for (3,4) and Enter for (5,6). It works only while both lists are sorted by pair.
        const bool gone = j == now.size() || (i < before.size() && before[i].pair < now[j].pair);
        const bool fresh = !gone && (i == before.size() || now[j].pair < before[i].pair);
        const BodyTouch& t = gone ? before[i] : now[j];
        Collider* a = t.first.Get();
        Collider* b = t.second.Get();
        if (gone) {
            ++i;
            // An Exit is sent without points, and only if both colliders still exist and can
            // touch.
            if (a && b && a->CanTouch() && b->CanTouch())
                PhysicsEvents::CollisionAt(Phase::Exit, a, b, t.relativeVelocity, {});
            continue;
        }
        ++j;
        // A Stay uses up an item from both lists.
        if (!fresh) ++i;
        if (a && b)
            PhysicsEvents::CollisionAt(fresh ? Phase::Enter : Phase::Stay, a, b, t.relativeVelocity,
                                       t.points);
    }
}

// Pairs from the latest step in sorted order, or an empty list before the world exists.
std::vector<BodyWorld::Pair> BodyWorld::Touching() const {
    std::vector<Pair> out;
    if (m_impl)
        for (const BodyTouch& t : m_impl->touching)
            out.push_back(t.pair);
    return out;
}

}  // namespace engine
