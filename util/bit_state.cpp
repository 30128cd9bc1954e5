#include "util/bit_state.h"

#include <exception>
#include <iterator>
#include <string>

#include "foundation/patch/patch_hook.h"
#include "util/p.h"

BitState::BitState(std::uint32_t value) : m_value(value) {
    RW_PATCH_CTOR(BitState, value);
    m_listTempRemove.reserve(4);
}

std::uint32_t BitState::MaskOf(int idx) {
    // Bit numbers wrap like a 32-bit shift count: 33 is bit 1, -1 is bit 31.
    return std::uint32_t{1} << (static_cast<std::uint32_t>(idx) & 31u);
}

void BitState::AddState(std::uint32_t value) {
    RW_PATCH(BitState, AddState, value);
    std::uint32_t before = m_value;
    m_value |= value;
    if (m_value != before) Notify(value, true);
}

void BitState::RemoveState(std::uint32_t value) {
    RW_PATCH(BitState, RemoveState, value);
    std::uint32_t before = m_value;
    m_value &= ~value;
    if (m_value != before) Notify(value, false);
}

void BitState::AddStateByIdx(int idx) {
    RW_PATCH(BitState, AddStateByIdx, idx);
    AddState(MaskOf(idx));
}

void BitState::RemoveStateByIdx(int idx) {
    RW_PATCH(BitState, RemoveStateByIdx, idx);
    RemoveState(MaskOf(idx));
}

bool BitState::Get(std::uint32_t key) const {
    RW_PATCH(BitState, Get, key);
    return (m_value & key) == key;
}

void BitState::Set(std::uint32_t key, bool value) {
    RW_PATCH(BitState, Set, key, value);
    if (value) {
        AddState(key);
    } else {
        RemoveState(key);
    }
}

bool BitState::CheckState(int idx) const {
    RW_PATCH(BitState, CheckState, idx);
    return Get(MaskOf(idx));
}

void BitState::RegsionListener(std::uint32_t bit, const Callback& callBack) {
    RW_PATCH(BitState, RegsionListener, bit, callBack);
    m_list.emplace_back(bit, callBack);
}

void BitState::RegsionListenerByIdx(int idx, const Callback& callBack) {
    RW_PATCH(BitState, RegsionListenerByIdx, idx, callBack);
    RegsionListener(MaskOf(idx), callBack);
}

bool BitState::UnRegsionListener(std::uint32_t bit, const Callback& callBack) {
    RW_PATCH(BitState, UnRegsionListener, bit, callBack);
    if (m_isforeach) {
        m_listTempRemove.emplace_back(bit, callBack);
        return false;
    }
    return RemoveListener(bit, callBack);
}

bool BitState::UnRegsionListenerByIdx(int idx, const Callback& callBack) {
    RW_PATCH(BitState, UnRegsionListenerByIdx, idx, callBack);
    return UnRegsionListener(MaskOf(idx), callBack);
}

bool BitState::RemoveListener(std::uint32_t bit, const Callback& callBack) {
    for (auto it = m_list.begin(); it != m_list.end(); ++it) {
        if (it->first == bit && it->second == callBack) {
            m_list.erase(it);
            return true;
        }
    }
    return false;
}

void BitState::Notify(std::uint32_t mask, bool value) {
    // A listener may change the state again: the inner walk leaves the flag and the recorded
    // removals to the outermost one, so no pair is erased under a running walk. A listener that
    // throws is reported and the others are still told; the flag never stays set.
    struct Walk {
        BitState& state;
        bool outer;
        explicit Walk(BitState& s) : state(s), outer(!s.m_isforeach) { state.m_isforeach = true; }
        ~Walk() {
            if (!outer) return;
            state.m_isforeach = false;
            for (const auto& [bit, callBack] : state.m_listTempRemove)
                state.RemoveListener(bit, callBack);
            state.m_listTempRemove.clear();
        }
    } walk(*this);

    // The walk ends at the pair that was last when it began: listeners registered meanwhile are
    // appended (std::list keeps positions valid) and first hear the next change.
    if (m_list.empty()) return;
    const auto last = std::prev(m_list.end());
    for (auto it = m_list.begin();; ++it) {
        if (it->first == mask && !it->second.IsMissing()) {
            try {
                it->second(value);
            } catch (const std::exception& error) {
                P::LogError("BitState listener of mask " + std::to_string(mask) + " failed: " + error.what());
            } catch (...) {
                P::LogError("BitState listener of mask " + std::to_string(mask) + " failed");
            }
        }
        if (it == last) break;
    }
}
