#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace BaseModule::Collections {

/// A FIFO queue that also allows reading, removing and searching anywhere in it.
/// Reads past the end answer `T{}` (none for handles and pointers) rather than failing, because callers
/// probe "the next one, if any"; a negative index can only be a caller's mistake and throws.
template <class T>
class EditableQueue {
public:
    int Count() const { return static_cast<int>(_items.size()); }
    bool IsEmpty() const { return _items.empty(); }

    void Enqueue(const T& item) { _items.push_back(item); }
    /// Appends the items in order, so the first of them leaves the queue first.
    void Enqueue(const std::vector<T>& items) { _items.insert(_items.end(), items.begin(), items.end()); }
    void Enqueue(std::initializer_list<T> items) { _items.insert(_items.end(), items.begin(), items.end()); }

    /// Removes and returns the front, or `T{}` when empty.
    T Dequeue() {
        if (_items.empty())
            return T{};
        T front = std::move(_items.front());
        _items.erase(_items.begin());
        return front;
    }

    /// The front without removing it, or `T{}` when empty.
    T Pop() const { return Get(0); }

    /// The item `indx` places behind the front, or `T{}` past the end.
    T Get(int indx) const {
        if (indx < 0)
            throw std::out_of_range("EditableQueue::Get: negative index");
        if (indx >= Count())
            return T{};
        return _items[static_cast<size_t>(indx)];
    }

    void RemoveAt(int position) {
        if (position < 0 || position >= Count())
            throw std::out_of_range("EditableQueue::RemoveAt: no such position");
        _items.erase(_items.begin() + position);
    }

    /// Removes the occurrence nearest the front; does nothing when the item is absent.
    void Remove(const T& item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it != _items.end())
            _items.erase(it);
    }

    bool Contains(const T& item) const {
        return std::find(_items.begin(), _items.end(), item) != _items.end();
    }
    void Clear() { _items.clear(); }

private:
    std::vector<T> _items;
};

}  // namespace BaseModule::Collections
