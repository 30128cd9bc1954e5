/*
 * Steps the frame counters of instanced models and keeps the lists that an update and a draw pass
 * walk. Starting a clip stores its index in the instance's clip list; registry updates then move
 * the frame at the clip's rate until it wraps or stops, and a draw only counts visible instances.
 * The registry holds plain pointers, so an instance has to be removed before it is destroyed.
 */
#include "platform/anim/instancing_layer.h"

#include <algorithm>

namespace engine::instancing {

AnimationInfo* BakedAnimation::Find(std::string_view name) {
    for (AnimationInfo& clip : clips)
        if (clip.animationName == name) return &clip;
    return nullptr;
}

bool Instance::PlayClip(std::string_view name) {
    if (!aniInfo) return false;
    for (std::size_t i = 0; i < aniInfo->size(); ++i) {
        if ((*aniInfo)[i].animationName != name) continue;
        // Playing the running clip again rewinds it. isPaused is not touched, so a paused instance
        // holds frame 0 until that flag is cleared.
        aniIndex = static_cast<int>(i);
        curFrame = 0.0f;
        isPlaying = true;
        return true;
    }
    return false;
}

const AnimationInfo* Instance::CurrentClip() const {
    // aniIndex is -1 until a clip is played and may be too large once aniInfo points to a shorter
    // list, hence the check on each read.
    if (!aniInfo || aniIndex < 0 || static_cast<std::size_t>(aniIndex) >= aniInfo->size()) return nullptr;
    return &(*aniInfo)[static_cast<std::size_t>(aniIndex)];
}

void Instance::Advance(float dt) {
    const AnimationInfo* clip = CurrentClip();
    if (!clip || !isPlaying || isPaused) return;
    curFrame += playSpeed * speedParameter * speedParmaeterEx * dt * static_cast<float>(clip->fps);
    const float last = static_cast<float>(std::max(clip->totalFrame - 1, 0));
    if (curFrame <= last) return;
    // With 30 frames the last is 29: 30.5 wraps to 0.5, while 29.5 becomes -0.5 and is raised to
    // 0. With totalFrame 0 the subtraction would never end, so such a clip stops instead.
    if (clip->wrapMode == WrapMode::Loop && clip->totalFrame > 0) {
        while (curFrame > last)
            curFrame -= static_cast<float>(clip->totalFrame);
        curFrame = std::max(curFrame, 0.0f);
    } else {
        curFrame = last;
        isPlaying = false;
    }
}

void Registry::SetBaked(const Object& prototype, std::shared_ptr<BakedAnimation> baked) {
    m_baked[prototype.InstanceId()] = std::move(baked);
}

std::shared_ptr<BakedAnimation> Registry::FindBaked(const Object* prototype) const {
    if (!prototype) return nullptr;
    const auto it = m_baked.find(prototype->InstanceId());
    return it == m_baked.end() ? nullptr : it->second;
}

void Registry::AddBoundingSphere(Instance& instance) {
    if (std::find(m_spheres.begin(), m_spheres.end(), &instance.boundingSpere) == m_spheres.end())
        m_spheres.push_back(&instance.boundingSpere);
}

void Registry::AddInstance(Instance& instance) {
    if (std::find(m_instances.begin(), m_instances.end(), &instance) == m_instances.end())
        m_instances.push_back(&instance);
}

void Registry::RemoveInstance(Instance& instance) {
    std::erase(m_instances, &instance);
    std::erase(m_spheres, &instance.boundingSpere);
    for (Instance* child : instance.listAttachment)
        if (child->parentInstance == &instance) child->parentInstance = nullptr;
    instance.listAttachment.clear();
}

void Registry::Attach(Instance& parent, Instance& child) {
    // Leaving the old parent first also keeps a child from being listed twice when it is attached
    // to the same parent again.
    if (child.parentInstance) Detach(*child.parentInstance, child);
    parent.listAttachment.push_back(&child);
    child.parentInstance = &parent;
}

void Registry::Detach(Instance& parent, Instance& child) {
    std::erase(parent.listAttachment, &child);
    if (child.parentInstance == &parent) child.parentInstance = nullptr;
}

void Registry::Update(float dt) {
    for (Instance* instance : m_instances)
        instance->Advance(dt);
}

int Registry::Draw() {
    int drawn = 0;
    for (const Instance* instance : m_instances)
        if (instance->visible) ++drawn;
    m_drawn = drawn;
    ++m_passes;
    return drawn;
}

}  // namespace engine::instancing
