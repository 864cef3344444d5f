#pragma once

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace BaseModule::Collections {

/// A FIFO queue that keeps only the newest `Limit` items: each enqueue drops the oldest ones beyond it.
/// The default limit of 0 keeps nothing.
template <class T>
class FixedSizedQueue {
public:
    FixedSizedQueue() = default;
    explicit FixedSizedQueue(int limit) { SetLimit(limit); }

    int Limit() const { return _limit; }
    /// Takes effect on the next enqueue; a lowered limit does not drop anything by itself.
    void SetLimit(int limit) {
        if (limit < 0)
            throw std::invalid_argument("FixedSizedQueue: negative limit");
        _limit = limit;
    }

    int Count() const { return static_cast<int>(_items.size()); }

    void Enqueue(const T& obj) {
        _items.push_back(obj);
        while (Count() > _limit)
            _items.pop_front();
    }

    /// Removes and returns the oldest item; an empty queue is a caller's mistake.
    T Dequeue() {
        if (_items.empty())
            throw std::logic_error("Queue empty.");
        T front = std::move(_items.front());
        _items.pop_front();
        return front;
    }

    bool Contains(const T& obj) const { return std::find(_items.begin(), _items.end(), obj) != _items.end(); }
    void Clear() { _items.clear(); }

private:
    std::deque<T> _items;
    int _limit = 0;
};

}  // namespace BaseModule::Collections
