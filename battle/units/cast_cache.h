#pragma once
// dynamic_cast for the casts made every frame, answered from the first cast of the same layout.
// A cast's answer depends only on the object's most-derived class and on which of its subobjects
// the pointer names, and that subobject's vtable pointer names exactly this pair (the Itanium C++
// ABI puts it first in every polymorphic subobject, and a class's vtables carry its own type, so
// no two classes share one). The offset found once therefore holds for every later object that
// has the same vtable pointer, whatever class the cast goes to (down, across or not at all).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <type_traits>
#include <unordered_map>

namespace cast_cache_detail {

inline constexpr std::ptrdiff_t kNotCastable = std::numeric_limits<std::ptrdiff_t>::min();

template <class From>
const void* VtableOf(From* p) {
    const void* vptr = nullptr;
    std::memcpy(&vptr, static_cast<const void*>(p), sizeof vptr);
    return vptr;
}

}  // namespace cast_cache_detail

// The same answer as dynamic_cast<To*>(p); each (vtable, To) pair is cast once per thread. The
// layout answered last is kept beside the table: most call sites cast objects of one class in a row.
template <class To, class From>
To* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>, "CachedCast reads the vtable of a polymorphic class");
    using cast_cache_detail::kNotCastable;
    if (!p) return nullptr;
    struct Last {
        const void* vptr;
        std::ptrdiff_t offset;
    };
    thread_local Last last{nullptr, kNotCastable};
    const void* vptr = cast_cache_detail::VtableOf(p);
    auto* from = reinterpret_cast<char*>(const_cast<std::remove_cv_t<From>*>(p));
    std::ptrdiff_t offset;
    if (vptr == last.vptr) {
        offset = last.offset;
    } else {
        thread_local std::unordered_map<const void*, std::ptrdiff_t> known;
        if (const auto it = known.find(vptr); it != known.end()) {
            offset = it->second;
        } else {
            To* to = dynamic_cast<To*>(p);
            offset =
                to ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<To>*>(to)) - from : kNotCastable;
            known.emplace(vptr, offset);
        }
        last = Last{vptr, offset};
    }
    if (offset == kNotCastable) return nullptr;
    return reinterpret_cast<To*>(from + offset);
}
