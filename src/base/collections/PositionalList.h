#pragma once

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace BaseModule::Collections {

/// The list behind the editable queue and stack: reading, removing and searching at any position,
/// counted from the list's start. Reads past the end answer `T{}` (none for handles and pointers)
/// rather than failing, because callers probe "the next one, if any"; a negative index can only be a
/// caller's mistake and throws.
template <class T>
class PositionalList {
public:
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    /// The item at `index`, or `T{}` past the end.
    T Get(int index) const {
        if (index < 0)
            throw std::out_of_range("Get: negative index");
        if (index >= Count())
            return T{};
        return _items[static_cast<size_t>(index)];
    }

    void RemoveAt(int position) {
        if (position < 0 || position >= Count())
            throw std::out_of_range("RemoveAt: no such position");
        _items.erase(_items.begin() + position);
    }

    /// Removes the occurrence nearest the start; does nothing when the item is absent.
    void Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end())
            _items.erase(it);
    }

    bool Contains(const T& item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }

protected:
    std::vector<T> _items;
};

}  // namespace BaseModule::Collections
