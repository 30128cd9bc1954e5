#pragma once
// What a finished projectile leaves behind (arrows in a shield or in the ground), read from the
// projectile row's attachment text, and the two things of the battle side the model pool needs to
// place them: the anchor component on a unit's model and the target fighter. They live here, below
// the battle, because the model pool sticks the attachments; the projectiles of the skills layer
// use them from here.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/records/battle/skill_enums.h"
#include "platform/core/behaviour.h"
#include "platform/math/vector3.h"

namespace engine {
class GameObject;
}

struct ProjectileAttachment {
    enProjectileAttachment type = enProjectileAttachment::None;
    float destroyTime = 0.0f;  // seconds (whole seconds in the text)
    std::string effectName;
    std::int32_t minCount = 0;
    std::int32_t maxCount = 0;

    // The attachments of a text: entries at '|', fields at '&' (type, destroy time, effect name,
    // min count, max count; missing trailing fields keep their defaults). Cached by the text
    // itself for the life of the process; null or empty gives the shared empty list. An entry
    // with a malformed number is reported and left out.
    static const std::vector<ProjectileAttachment>& Resolver(std::string_view text);
};

// Marker on a unit's model: shield attachments become its children.
class ProjectileAttachmentAnchor : public engine::Behaviour {
public:
    ProjectileAttachmentAnchor() = default;
    ProjectileAttachmentAnchor(const ProjectileAttachmentAnchor&) = default;
};

// The target of a projectile as the attachments see it (of the battle units' fighter contract).
class IAttachmentFighter {
public:
    virtual ~IAttachmentFighter() = default;
    // The fighter's scene object; null once it is gone.
    virtual engine::GameObject* gameObject() const = 0;
    virtual engine::Vector3 position() const = 0;
};
