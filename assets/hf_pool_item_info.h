#pragma once
// A stack of recycled items of one kind: the item recycled last is handed out first. It makes
// nothing; its owner makes an item when it has none to give. Items that are engine objects are
// watched: one destroyed while kept comes out as null. Main thread.

#include <optional>
#include <typeinfo>
#include <vector>

#include "platform/core/ref.h"
#include "util/i_recycle.h"

class HF_PoolItemInfo {
public:
    // Recycles the item and keeps it (a null item is kept as null).
    void Recycle(IRecycle* item);
    // True with the item recycled last (null when a null or destroyed one was kept), false with
    // null when the stack is empty. A kept item that is not a T throws std::bad_cast.
    template <class T>
    bool TryGetPoolItem(T*& item);
    // Throws every kept item away (its ClearMemory when it has one) and starts an empty stack.
    void Clear();
    std::size_t Count() const { return Objects ? Objects->size() : 0; }

    struct Entry {
        IRecycle* item = nullptr;
        engine::Ref<engine::Object> watch;  // set for engine objects
        IRecycle* Get() const { return watch == nullptr && isObject ? nullptr : item; }
        bool isObject = false;
    };
    std::optional<std::vector<Entry>> Objects;  // made on first use
};

template <class T>
bool HF_PoolItemInfo::TryGetPoolItem(T*& item) {
    if (!Objects) Objects.emplace();
    item = nullptr;
    if (Objects->empty()) return false;
    IRecycle* top = Objects->back().Get();
    Objects->pop_back();
    if (!top) return true;
    T* typed = dynamic_cast<T*>(top);
    if (!typed) throw std::bad_cast();
    item = typed;
    return true;
}
