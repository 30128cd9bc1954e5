#pragma once
// Keeps its object at the weighted mean of its sources' world positions plus a translation
// offset, applied in the late update while active and enabled. No sources (or all weights zero):
// the object stays where it is.

#include <vector>

#include "platform/core/mono_behaviour.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/math/vector3.h"

namespace engine {

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;
};

class PositionConstraint : public MonoBehaviour {
public:
    PositionConstraint() = default;

    int sourceCount() const { return static_cast<int>(m_sources.size()); }
    // The index of the new source.
    int AddSource(const ConstraintSource& source) {
        m_sources.push_back(source);
        return sourceCount() - 1;
    }
    // An index out of range changes nothing.
    void RemoveSource(int index) {
        if (index >= 0 && index < sourceCount()) m_sources.erase(m_sources.begin() + index);
    }
    // An index out of range changes nothing.
    void SetSource(int index, const ConstraintSource& source) {
        if (index >= 0 && index < sourceCount()) m_sources[static_cast<std::size_t>(index)] = source;
    }
    ConstraintSource GetSource(int index) const {
        return index >= 0 && index < sourceCount() ? m_sources[static_cast<std::size_t>(index)]
                                                   : ConstraintSource{};
    }

    Vector3 translationOffset{};
    bool constraintActive = true;
    // How far the object moves from where it is to the constrained position (1: all the way).
    float weight = 1.0f;

    void LateUpdate() override {
        if (!constraintActive) return;
        Vector3 sum{};
        float total = 0.0f;
        for (const ConstraintSource& s : m_sources) {
            const Transform* t = s.sourceTransform.Get();
            if (!t || s.weight <= 0.0f) continue;
            const Vector3 p = t->Position();
            sum = Vector3{sum.x + p.x * s.weight, sum.y + p.y * s.weight, sum.z + p.z * s.weight};
            total += s.weight;
        }
        if (total <= 0.0f) return;
        const Vector3 to{sum.x / total + translationOffset.x, sum.y / total + translationOffset.y,
                         sum.z / total + translationOffset.z};
        if (weight >= 1.0f) {
            GetTransform()->SetPosition(to);
            return;
        }
        const float w = weight <= 0.0f ? 0.0f : weight;
        const Vector3 from = GetTransform()->Position();
        GetTransform()->SetPosition(Vector3{from.x + (to.x - from.x) * w, from.y + (to.y - from.y) * w,
                                            from.z + (to.z - from.z) * w});
    }

private:
    std::vector<ConstraintSource> m_sources;
};

}  // namespace engine
