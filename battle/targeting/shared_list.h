#pragma once
// A list that never changes after it is made, shared by its copies: copying one (a target filter
// handed out of its parse cache by value) takes a reference instead of copying the elements. It
// reads like a const std::vector and compares equal to a vector of the same elements. The count is
// atomic, so copies may live on several threads.

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

template <class E>
class SharedList {
public:
    using value_type = E;
    using const_iterator = typename std::vector<E>::const_iterator;

    SharedList() = default;
    // An empty list shares nothing.
    SharedList(std::vector<E> items)  // NOLINT(google-explicit-constructor): reads as the vector it was
        : m_items(items.empty() ? nullptr : std::make_shared<const std::vector<E>>(std::move(items))) {}

    const std::vector<E>& Vector() const { return m_items ? *m_items : Empty(); }

    const_iterator begin() const { return Vector().begin(); }
    const_iterator end() const { return Vector().end(); }
    std::size_t size() const { return m_items ? m_items->size() : 0; }
    bool empty() const { return !m_items; }
    const E& front() const { return m_items->front(); }
    const E& operator[](std::size_t i) const { return (*m_items)[i]; }

    friend bool operator==(const SharedList& a, const SharedList& b) {
        return a.m_items == b.m_items || a.Vector() == b.Vector();
    }
    friend bool operator==(const SharedList& a, const std::vector<E>& b) { return a.Vector() == b; }

private:
    static const std::vector<E>& Empty() {
        static const std::vector<E> none;
        return none;
    }

    std::shared_ptr<const std::vector<E>> m_items;
};
