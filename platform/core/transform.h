#pragma once
// Position, rotation and scale of a game object and its place in the hierarchy. Local values are
// stored; the world matrix and rotation are cached and recomputed on read after a change of this
// transform or of an ancestor (a dirty flag pushed down to the children).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/matrix4x4.h"
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"

namespace engine {

enum class Space { World, Self };

// Not a scene component: every game object is made with its own.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Transform* Parent() const { return m_parent; }
    // worldPositionStays keeps the world position, rotation and (as far as it can be) scale;
    // otherwise the local values stay. A parent that would make a cycle is refused (logged).
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    // Throws std::out_of_range outside 0..ChildCount()-1.
    Transform* GetChild(int index) const;
    // Index among the parent's children (among the scene's roots for a root).
    int GetSiblingIndex() const;
    // Clamped to the valid range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by path of child names, "a/b/c" (inactive ones too); null when none matches.
    Transform* Find(std::string_view path) const;
    Transform* Root() const;
    // True for parent itself and for any of its descendants.
    bool IsChildOf(const Transform* parent) const;

    Vector3 Position() const;
    void SetPosition(Vector3 position);
    Vector3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vector3 position);
    Quaternion Rotation() const;
    void SetRotation(Quaternion rotation);
    Quaternion LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(Quaternion rotation);
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalEulerAngles() const { return m_localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vector3 scale);
    // World scale read off the world matrix (exact without skew).
    Vector3 LossyScale() const;

    // Set by every change of the position, rotation, scale or parent of this transform or of an
    // ancestor (whether or not the value differs); set at creation. The engine never clears it:
    // whoever reads it clears it.
    bool HasChanged() const;
    void SetHasChanged(bool changed);

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    // Points get position, rotation and scale; directions rotation only; vectors rotation and scale.
    Vector3 TransformPoint(Vector3 point) const { return LocalToWorldMatrix().MultiplyPoint3x4(point); }
    Vector3 InverseTransformPoint(Vector3 point) const {
        return WorldToLocalMatrix().MultiplyPoint3x4(point);
    }
    Vector3 TransformDirection(Vector3 direction) const { return Rotation() * direction; }
    Vector3 InverseTransformDirection(Vector3 direction) const {
        return Quaternion::Inverse(Rotation()) * direction;
    }
    Vector3 TransformVector(Vector3 vector) const { return LocalToWorldMatrix().MultiplyVector(vector); }
    Vector3 InverseTransformVector(Vector3 vector) const {
        return WorldToLocalMatrix().MultiplyVector(vector);
    }

    const Matrix4x4& LocalToWorldMatrix() const;
    const Matrix4x4& WorldToLocalMatrix() const;

    // How many times the world matrix and rotation were made, brought up to date first: it moves
    // each time they are made again after a change of this transform's pose or parent or of an
    // ancestor's, and only then. While it reads the same, LocalToWorldMatrix() and Rotation()
    // answer the same bits (a reader may keep what it worked out of them by this count).
    std::uint64_t WorldPoseVersion() const {
        if (m_worldDirty) EnsureWorld();
        return m_worldVersion;
    }

    // Turns +Z towards the target with +Y as close to worldUp as possible; nothing when the target
    // is at this position.
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::Up());
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::Up());
    void Translate(Vector3 translation, Space relativeTo = Space::Self);
    // Euler degrees applied Z, X, Y about the local (Self) or world axes.
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(float xDeg, float yDeg, float zDeg, Space relativeTo = Space::Self) {
        Rotate(Vector3{xDeg, yDeg, zDeg}, relativeTo);
    }
    void Rotate(Vector3 axis, float angleDeg, Space relativeTo = Space::Self);
    // Turns about the world axis through point by angleDeg: the position goes round the point and
    // the rotation turns by the same amount. A zero axis leaves it as it is.
    void RotateAround(Vector3 point, Vector3 axis, float angleDeg);

private:
    friend class GameObject;
    friend class Scene;

    // A change of the pose or the parent: stamps it and marks the world pose dirty.
    void Touch();
    void MarkDirty();
    void EnsureWorld() const;
    void CopyPoseFrom(const Transform& other);

    Vector3 m_localPosition{};
    Quaternion m_localRotation = Quaternion::Identity();
    Vector3 m_localScale = Vector3::One();

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;  // owned by their game objects, in sibling order
    int m_rootIndex = -1;                // slot in the scene's root list while a root
    // Stamps of a process-wide change clock: the last change and the last clearing of the changed
    // flag. A descendant compares its clearing with its ancestors' changes, so a change costs no
    // walk down the hierarchy.
    std::uint64_t m_changedAt = 1;
    std::uint64_t m_clearedAt = 0;

    mutable Matrix4x4 m_localToWorld = Matrix4x4::Identity();
    mutable Matrix4x4 m_worldToLocal = Matrix4x4::Identity();
    mutable Quaternion m_worldRotation = Quaternion::Identity();
    mutable std::uint64_t m_worldVersion = 0;  // counts the makings of the two above
    // Invariant: a dirty transform has only dirty descendants, so marking stops at a dirty one.
    mutable bool m_worldDirty = true;
    mutable bool m_inverseDirty = true;
};

}  // namespace engine
