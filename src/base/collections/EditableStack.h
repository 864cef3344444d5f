#pragma once

#include <vector>

#include "base/collections/PositionalList.h"

namespace BaseModule::Collections {

/// A LIFO stack whose items stay visible and removable from anywhere; positions count from the bottom
/// (0 is the oldest, Count - 1 the top).
template <class T>
class EditableStack : public PositionalList<T> {
public:
    /// Bottom first, top last.
    const std::vector<T>& Items() const { return this->_items; }

    void Push(const T& item) { this->_items.push_back(item); }

    /// Removes and returns the top, or `T{}` when empty.
    T Pop() {
        if (this->_items.empty())
            return T{};
        T top = std::move(this->_items.back());
        this->_items.pop_back();
        return top;
    }

    /// The top without removing it, or `T{}` when empty.
    T Peek() const { return this->_items.empty() ? T{} : this->_items.back(); }
};

}  // namespace BaseModule::Collections
