#pragma once
// A per-frame callback list of the player: a flat vector of behaviours in registration order.
// Removal leaves a hole (so a pass can go on over the same indices) and holes are squeezed out
// after the pass; nothing allocates per frame once the list has grown.

#include <cstddef>
#include <vector>

#include "platform/core/mono_behaviour.h"

namespace engine::detail {

class BehaviourList {
public:
    explicit BehaviourList(std::size_t slot) : m_slot(slot) {}

    bool Contains(const MonoBehaviour* mb) const { return mb->m_slots[m_slot] >= 0; }
    void Add(MonoBehaviour* mb) {
        if (Contains(mb)) return;
        mb->m_slots[m_slot] = static_cast<int>(m_items.size());
        m_items.push_back(mb);
    }
    void Remove(MonoBehaviour* mb) {
        int& index = mb->m_slots[m_slot];
        if (index < 0) return;
        m_items[static_cast<std::size_t>(index)] = nullptr;
        index = -1;
        ++m_holes;
    }

    std::size_t Size() const { return m_items.size(); }
    MonoBehaviour* At(std::size_t i) const { return m_items[i]; }

    // Only between passes: indices move.
    void Compact() {
        if (m_holes == 0) return;
        std::size_t out = 0;
        for (MonoBehaviour* mb : m_items) {
            if (!mb) continue;
            mb->m_slots[m_slot] = static_cast<int>(out);
            m_items[out++] = mb;
        }
        m_items.resize(out);
        m_holes = 0;
    }

private:
    std::size_t m_slot;
    std::vector<MonoBehaviour*> m_items;
    std::size_t m_holes = 0;
};

}  // namespace engine::detail
