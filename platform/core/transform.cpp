/*
 * Stores a local pose per transform and works out the world pose when it is read. World setters
 * convert to local values, then Touch() stamps the change and marks the subtree dirty; the next
 * world read runs EnsureWorld(), which refreshes dirty ancestors first. Reparenting and the order
 * of roots go through the current player's Scene. The changed flag is independent of the dirty
 * flags, so reading a pose does not clear it.
 */
#include "platform/core/transform.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <stdexcept>

#include "platform/base/debug_log.h"
#include "platform/core/player.h"

namespace engine {
namespace {

// Needed for changing parents and for the sibling index of a root; pose reads and writes work
// without a player.
Scene& SceneOf(const char* operation) {
    Player* player = Player::Current();
    if (!player)
        throw std::logic_error(fmt::format("engine::Transform::{}: no engine::Player is running", operation));
    return player->GetScene();
}

// The scale along a rotation's axes of the 3x3 part of m: exact for rotation * scale matrices,
// and the nearest such scale when m has skew.
Vector3 ScaleAlong(const Matrix4x4& m, Quaternion rotation) {
    // The columns of m are the rotated, scaled axes. Undoing the rotation brings each back to its
    // own axis, where its length and sign can be read. For 90 degrees about Z with scale (2, 3,
    // 1), the columns (0, 2, 0) and (-3, 0, 0) come back as (2, 0, 0) and (0, 3, 0).
    const Quaternion inverse = Quaternion::Inverse(rotation);
    const Vector3 c0 = inverse * Vector3{m.m[0], m.m[1], m.m[2]};
    const Vector3 c1 = inverse * Vector3{m.m[4], m.m[5], m.m[6]};
    const Vector3 c2 = inverse * Vector3{m.m[8], m.m[9], m.m[10]};
    return {c0.x, c1.y, c2.z};
}

// The slow halves of the world pose reads: Rotation() brings the pose up to date, then the clean
// read answers. Out of line, so the reads that find the pose clean (nearly all) keep no frame.
[[gnu::noinline]] Vector3 PositionAfterUpdate(const Transform& t) {
    (void)t.Rotation();
    return t.Position();
}

[[gnu::noinline]] const Matrix4x4& MatrixAfterUpdate(const Transform& t) {
    (void)t.Rotation();
    return t.LocalToWorldMatrix();
}

// Matches segments[k] against the children of t, depth first, and backtracks: with two children
// named "a" of which the second alone has a "b", the path "a/b" still finds it. k must be below
// segments.size().
Transform* FindPath(const Transform* t, const std::vector<std::string_view>& segments, std::size_t k) {
    for (int i = 0, n = t->ChildCount(); i < n; ++i) {
        Transform* child = t->GetChild(i);
        if (child->GetGameObject()->Name() != segments[k]) continue;
        if (k + 1 == segments.size()) return child;
        if (Transform* found = FindPath(child, segments, k + 1)) return found;
    }
    return nullptr;
}

// Stamps of transform changes, main thread only. Starts above the stamp every transform is made
// with, so a new transform reads as changed.
std::uint64_t& TransformChangeClock() {
    static std::uint64_t clock = 1;
    return clock;
}

}  // namespace

Transform::~Transform() = default;

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    GameObject* go = GetGameObject();
    // IsChildOf() counts the transform itself, so this also stops it becoming its own parent. A
    // cycle would make the walks up m_parent endless. Both refusals come before the scene is
    // touched, so the hierarchy stays as it was.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError(fmt::format("SetParent: '{}' can't be put under '{}', which is itself or below it",
                                    Name(), parent->Name()));
        return;
    }
    if (go->m_destroying) {
        Debug::LogError(fmt::format("SetParent: '{}' is being destroyed", Name()));
        return;
    }
    Scene& scene = SceneOf("SetParent");
    Vector3 worldPosition;
    Quaternion worldRotation;
    Matrix4x4 world;
    // Read before the detach, while the old parents still define the world pose. The matrix is
    // copied by value because the getter returns a reference to a cache that later updates
    // overwrite.
    if (worldPositionStays) {
        worldPosition = Position();
        worldRotation = Rotation();
        world = LocalToWorldMatrix();
    }
    scene.Detach(this);
    scene.Attach(this, parent);
    if (worldPositionStays) {
        if (parent) {
            m_localPosition = parent->InverseTransformPoint(worldPosition);
            // World rotation is parent * local, so the parent's inverse goes on the left: a world
            // turn of 120 degrees about Y under a parent turned 90 leaves 30.
            m_localRotation = Quaternion::Inverse(parent->Rotation()) * worldRotation;
            // Uses the local rotation set just above. World scale 2 under a parent of scale 4
            // becomes 0.5.
            m_localScale = ScaleAlong(parent->WorldToLocalMatrix() * world, m_localRotation);
        } else {
            m_localPosition = worldPosition;
            m_localRotation = worldRotation;
            m_localScale = ScaleAlong(world, worldRotation);
        }
    }
    // Needed even when the local values stay, since a new parent alone changes the world pose.
    Touch();
    scene.Refresh(go);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range("Transform child out of bounds");
    return m_children[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!m_parent) return SceneOf("GetSiblingIndex").RootIndexOf(this);
    const auto& siblings = m_parent->m_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) {
        SceneOf("SetSiblingIndex").MoveRoot(this, index);
        return;
    }
    auto& siblings = m_parent->m_children;
    const int last = static_cast<int>(siblings.size()) - 1;
    // The list holds this transform itself, so last is at least 0 and the clamp bounds are in
    // order.
    index = std::clamp(index, 0, last);
    auto from = std::find(siblings.begin(), siblings.end(), this);
    auto to = siblings.begin() + index;
    // Rotating just the span between the two slots keeps the others in order. In A B C D, moving A
    // to 2 gives B C A D, and moving D to 1 gives A D B C. An equal index changes nothing.
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else if (to < from)
        std::rotate(to, from, from + 1);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(std::numeric_limits<int>::max());
}

Transform* Transform::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    std::vector<std::string_view> segments;
    for (std::size_t start = 0;;) {
        std::size_t slash = path.find('/', start);
        // A length of npos takes the rest of the path. "a//b" yields "a", "" and "b", and an empty
        // segment matches just a child with an empty name.
        segments.push_back(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return FindPath(this, segments, 0);
}

Transform* Transform::Root() const {
    const Transform* t = this;
    while (t->m_parent)
        t = t->m_parent;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* parent) const {
    if (!parent) return false;
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == parent) return true;
    return false;
}

Vector3 Transform::Position() const {
    if (m_worldDirty) return PositionAfterUpdate(*this);
    return {m_localToWorld.m[12], m_localToWorld.m[13], m_localToWorld.m[14]};
}

void Transform::SetPosition(Vector3 position) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local 2.
    m_localPosition = m_parent ? m_parent->InverseTransformPoint(position) : position;
    Touch();
}

void Transform::SetLocalPosition(Vector3 position) {
    m_localPosition = position;
    Touch();
}

Quaternion Transform::Rotation() const {
    EnsureWorld();
    return m_worldRotation;
}

void Transform::SetRotation(Quaternion rotation) {
    m_localRotation = m_parent ? Quaternion::Inverse(m_parent->Rotation()) * rotation : rotation;
    Touch();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    m_localRotation = rotation;
    Touch();
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    // Each call converts through the parent's pose alone, so neither disturbs the other's result.
    SetRotation(rotation);
}

void Transform::SetLocalScale(Vector3 scale) {
    m_localScale = scale;
    Touch();
}

Vector3 Transform::LossyScale() const {
    return ScaleAlong(LocalToWorldMatrix(), Rotation());
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (m_worldDirty) return MatrixAfterUpdate(*this);
    return m_localToWorld;
}

const Matrix4x4& Transform::WorldToLocalMatrix() const {
    // Must come first: a rebuild of the world matrix sets m_inverseDirty, which is tested next.
    EnsureWorld();
    if (m_inverseDirty) {
        m_worldToLocal = m_localToWorld.Inverse();
        m_inverseDirty = false;
    }
    return m_worldToLocal;
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
    if (target) LookAt(target->Position(), worldUp);
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    const Vector3 forward = worldPosition - Position();
    // A zero vector gives no direction to look in.
    if (forward.SqrMagnitude() == 0.0f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

void Transform::Translate(Vector3 translation, Space relativeTo) {
    // Rotation only, so scale does not stretch the step: a translation of length 1 moves one world
    // unit even at scale 2.
    if (relativeTo == Space::Self) translation = TransformDirection(translation);
    SetPosition(Position() + translation);
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    // Multiplying the turn on the right applies it about the transform's own axes, on the left
    // about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::Rotate(Vector3 axis, float angleDeg, Space relativeTo) {
    const Quaternion turn = Quaternion::AngleAxis(angleDeg, axis);
    if (relativeTo == Space::Self)
        SetLocalRotation(m_localRotation * turn);
    else
        SetRotation(turn * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angleDeg) {
    if (axis.SqrMagnitude() == 0.0f) return;
    const Quaternion turn = Quaternion::AngleAxis(angleDeg, axis);
    // Turns the offset from the point: (3, 0, 0) about (1, 0, 0) by 180 degrees around Y has
    // offset (2, 0, 0), which becomes (-2, 0, 0), giving (-1, 0, 0).
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

bool Transform::HasChanged() const {
    // Ancestors' change stamps are held against this transform's own clearing: cleared at 7 with a
    // parent changed at 8 reads as changed, even if the parent's flag has been cleared since.
    for (const Transform* t = this; t; t = t->m_parent)
        if (t->m_changedAt > m_clearedAt) return true;
    return false;
}

void Transform::SetHasChanged(bool changed) {
    // Clearing takes the current stamp without advancing the clock, so the next change is always
    // greater. Setting takes a new stamp, which descendants see as a change too.
    if (changed)
        m_changedAt = ++TransformChangeClock();
    else
        m_clearedAt = TransformChangeClock();
}

void Transform::Touch() {
    // Stamped outside MarkDirty(), which returns early on a dirty transform and would lose a
    // second change made before any read.
    m_changedAt = ++TransformChangeClock();
    MarkDirty();
}

void Transform::MarkDirty() {
    if (m_worldDirty) return;
    m_worldDirty = true;
    m_inverseDirty = true;
    for (Transform* child : m_children)
        child->MarkDirty();
}

void Transform::EnsureWorld() const {
    if (!m_worldDirty) return;
    const Matrix4x4 local = Matrix4x4::TRS(m_localPosition, m_localRotation, m_localScale);
    if (m_parent) {
        // The parent's matrix and rotation are used below, so they must be current. This also
        // leaves no clean transform under a dirty one, which the early return in MarkDirty()
        // relies on.
        m_parent->EnsureWorld();
        m_localToWorld = m_parent->m_localToWorld * local;
        m_worldRotation = m_parent->m_worldRotation * m_localRotation;
    } else {
        m_localToWorld = local;
        m_worldRotation = m_localRotation;
    }
    ++m_worldVersion;
    m_worldDirty = false;
    m_inverseDirty = true;
}

// Copies local values only, so under a different parent the world pose can differ from the
// other's.
void Transform::CopyPoseFrom(const Transform& other) {
    m_localPosition = other.m_localPosition;
    m_localRotation = other.m_localRotation;
    m_localScale = other.m_localScale;
    Touch();
}

}  // namespace engine
