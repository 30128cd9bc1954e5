#pragma once
// The doubly linked list the trees keep their objects in. The list owns its nodes; an object
// holds its own node weakly (through its node map), so it can leave a list without a search, and
// a node whose list was cleared or freed simply reads as gone.

#include <cstddef>
#include <list>
#include <memory>

namespace WorldMapFrameWork {

class LinkedListNodeBase {
public:
    virtual ~LinkedListNodeBase() = default;
    // The list holding the node; null once it left it.
    const void* List() const noexcept { return m_list; }

protected:
    LinkedListNodeBase() = default;
    const void* m_list = nullptr;
};

template <class T>
class LinkedList;

template <class T>
class LinkedListNode final : public LinkedListNodeBase {
public:
    explicit LinkedListNode(T* value) : m_value(value) {}
    T* Value() const noexcept { return m_value; }

private:
    friend class LinkedList<T>;
    T* m_value;
    typename std::list<std::shared_ptr<LinkedListNode>>::iterator m_self;
};

template <class T>
class LinkedList {
public:
    using Node = LinkedListNode<T>;
    using Storage = std::list<std::shared_ptr<Node>>;

    LinkedList() = default;
    LinkedList(const LinkedList&) = delete;
    LinkedList& operator=(const LinkedList&) = delete;
    ~LinkedList() { Clear(); }

    std::shared_ptr<Node> AddFirst(T* value) {
        auto node = std::make_shared<Node>(value);
        m_nodes.push_front(node);
        node->m_self = m_nodes.begin();
        node->m_list = this;
        return node;
    }
    // False (and nothing changes) when the node is not in this list.
    bool Remove(LinkedListNodeBase* node) {
        if (!node || node->List() != this) return false;
        auto* own = static_cast<Node*>(node);
        own->m_list = nullptr;
        m_nodes.erase(own->m_self);  // may free the node: nothing touches it after this
        return true;
    }
    void Clear() {
        for (const auto& node : m_nodes)
            node->m_list = nullptr;
        m_nodes.clear();
    }
    bool Contains(const T* value) const {
        for (const auto& node : m_nodes)
            if (node->Value() == value) return true;
        return false;
    }
    std::size_t Count() const noexcept { return m_nodes.size(); }
    bool Empty() const noexcept { return m_nodes.empty(); }

    // Front to back. The call may take the current value out of the list.
    template <class F>
    void ForEach(F&& call) const {
        for (auto it = m_nodes.begin(); it != m_nodes.end();) {
            T* value = (*it)->Value();
            ++it;
            call(value);
        }
    }

private:
    Storage m_nodes;
};

}  // namespace WorldMapFrameWork
