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

namespace cast_cache_detail {

struct LastLayout {
    const void* vptr;
    std::ptrdiff_t offset;
};

// The offset for a layout not answered last: from the thread's table, or cast once and noted.
// Kept out of line, so that the answer from the last layout stays a few instructions at the caller.
template <class To, class From>
[[gnu::noinline]] std::ptrdiff_t LearnOffset(From* p, const void* vptr, LastLayout& last) {
    thread_local std::unordered_map<const void*, std::ptrdiff_t> known;
    std::ptrdiff_t offset;
    if (const auto it = known.find(vptr); it != known.end()) {
        offset = it->second;
    } else {
        To* to = dynamic_cast<To*>(p);
        auto* from = reinterpret_cast<char*>(const_cast<std::remove_cv_t<From>*>(p));
        offset = to ? reinterpret_cast<char*>(const_cast<std::remove_cv_t<To>*>(to)) - from : kNotCastable;
        known.emplace(vptr, offset);
    }
    last = LastLayout{vptr, offset};
    return offset;
}

}  // namespace cast_cache_detail

// The same answer as dynamic_cast<To*>(p); each (vtable, To) pair is cast once per thread. The
// layout answered last is kept beside the table: most call sites cast objects of one class in a row.
template <class To, class From>
inline To* CachedCast(From* p) {
    static_assert(std::is_polymorphic_v<From>, "CachedCast reads the vtable of a polymorphic class");
    using cast_cache_detail::kNotCastable;
    if (!p) return nullptr;
    thread_local cast_cache_detail::LastLayout last{nullptr, kNotCastable};
    const void* vptr = cast_cache_detail::VtableOf(p);
    const std::ptrdiff_t offset =
        vptr == last.vptr ? last.offset : cast_cache_detail::LearnOffset<To>(p, vptr, last);
    if (offset == kNotCastable) return nullptr;
    return reinterpret_cast<To*>(reinterpret_cast<char*>(const_cast<std::remove_cv_t<From>*>(p)) + offset);
}
