#pragma once
// A 32-bit state set with listeners per bit mask. A listener hears only changes made with exactly
// its mask (a listener of mask 4 is not told about AddState(12)), and only when the bits changed.

#include <cstdint>
#include <list>
#include <utility>
#include <vector>

#include "foundation/base/delegate.h"

class BitState {
public:
    using Callback = Delegate<void(bool)>;
    using Listener = std::pair<std::uint32_t, Callback>;

    explicit BitState(std::uint32_t value = 0);

    // Sets the bits; when the state changed, tells the listeners of mask `value` true.
    void AddState(std::uint32_t value);
    // Clears the bits; when the state changed, tells the listeners of mask `value` false.
    void RemoveState(std::uint32_t value);
    // One bit: the mask is 1 << (idx mod 32).
    void AddStateByIdx(int idx);
    void RemoveStateByIdx(int idx);

    // True when every bit of `key` is set (so true for key 0).
    bool operator[](std::uint32_t key) const { return Get(key); }
    bool Get(std::uint32_t key) const;
    // AddState(key) when value, else RemoveState(key).
    void Set(std::uint32_t key, bool value);
    bool CheckState(int idx) const;

    // One callback may be registered several times.
    void RegsionListener(std::uint32_t bit, const Callback& callBack);
    void RegsionListenerByIdx(int idx, const Callback& callBack);
    // While listeners are being told, the removal is recorded, applied after the walk, and false
    // is answered. Otherwise removes the first equal pair and answers whether there was one.
    bool UnRegsionListener(std::uint32_t bit, const Callback& callBack);
    bool UnRegsionListenerByIdx(int idx, const Callback& callBack);

    std::uint32_t Value() const { return m_value; }

private:
    static std::uint32_t MaskOf(int idx);
    void Notify(std::uint32_t mask, bool value);
    bool RemoveListener(std::uint32_t bit, const Callback& callBack);

    std::uint32_t m_value = 0;
    std::list<Listener> m_list;
    std::vector<Listener> m_listTempRemove;
    bool m_isforeach = false;
};
