#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace BaseModule::Collections {

/// A LIFO stack whose items stay visible and removable from anywhere; positions count from the bottom.
/// Reads past the top answer `T{}` (none for handles and pointers) rather than failing; a negative index
/// can only be a caller's mistake and throws.
template <class T>
class EditableStack {
public:
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }
    /// Bottom first, top last.
    const std::vector<T>& Items() const { return _items; }

    void Push(const T& item) { _items.push_back(item); }

    /// Removes and returns the top, or `T{}` when empty.
    T Pop() {
        if (_items.empty())
            return T{};
        T top = std::move(_items.back());
        _items.pop_back();
        return top;
    }

    /// The top without removing it, or `T{}` when empty.
    T Peek() const { return _items.empty() ? T{} : _items.back(); }

    /// The item `index` places above the bottom, or `T{}` past the top.
    T Get(int index) const {
        if (index < 0)
            throw std::out_of_range("EditableStack::Get: negative index");
        if (index >= Count())
            return T{};
        return _items[static_cast<size_t>(index)];
    }

    void RemoveAt(int position) {
        if (position < 0 || position >= Count())
            throw std::out_of_range("EditableStack::RemoveAt: no such position");
        _items.erase(_items.begin() + position);
    }

    /// Removes the occurrence nearest the bottom; does nothing when the item is absent.
    void Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end())
            _items.erase(it);
    }

    bool Contains(const T& item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

private:
    std::vector<T> _items;
};

}  // namespace BaseModule::Collections
