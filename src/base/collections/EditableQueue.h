#pragma once

#include <initializer_list>
#include <vector>

#include "base/collections/PositionalList.h"

namespace BaseModule::Collections {

/// A FIFO queue that also allows reading, removing and searching anywhere in it; positions count
/// from the front.
template <class T>
class EditableQueue : public PositionalList<T> {
public:
    void Enqueue(const T& item) { this->_items.push_back(item); }
    /// Appends the items in order, so the first of them leaves the queue first.
    void Enqueue(const std::vector<T>& items) {
        this->_items.insert(this->_items.end(), items.begin(), items.end());
    }
    void Enqueue(std::initializer_list<T> items) {
        this->_items.insert(this->_items.end(), items.begin(), items.end());
    }

    /// Removes and returns the front, or `T{}` when empty.
    T Dequeue() {
        if (this->_items.empty())
            return T{};
        T front = std::move(this->_items.front());
        this->_items.erase(this->_items.begin());
        return front;
    }

    /// The front without removing it, or `T{}` when empty.
    T Pop() const { return this->Get(0); }

    void Clear() { this->_items.clear(); }
};

}  // namespace BaseModule::Collections
