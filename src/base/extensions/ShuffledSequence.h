#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/RandomGenerator.h"

namespace BaseModule::Extensions {

/// What a shuffle draws with: `Range(a, b)` uniform over a .. b-1.
template <class G>
concept ShuffleGenerator = requires(G& generator, int32_t a, int32_t b) {
    { generator.Range(a, b) } -> std::convertible_to<int32_t>;
};

/// A lazily shuffled copy of a sequence (an incremental Fisher-Yates). Nothing is drawn until it is
/// enumerated, and each enumeration shuffles afresh with the same generator, so two enumerations give two
/// orders: take `ToVector()` once when one order must be used more than once.
template <class T, ShuffleGenerator G = Engine::RandomGenerator>
class ShuffledSequence {
public:
    /// Throws std::invalid_argument naming "rng" when there is no generator.
    ShuffledSequence(std::vector<T> source, std::shared_ptr<G> rng)
        : _source(std::move(source)), _rng(std::move(rng)) {
        if (!_rng)
            throw std::invalid_argument("rng");
    }

    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;

        const T& operator*() const { return *_current; }
        const T* operator->() const { return &*_current; }
        Iterator& operator++() {
            Advance();
            return *this;
        }
        void operator++(int) { Advance(); }
        bool operator==(std::default_sentinel_t) const { return !_current.has_value(); }

    private:
        friend class ShuffledSequence;

        Iterator(std::vector<T> buffer, std::shared_ptr<G> rng)
            : _buffer(std::move(buffer)), _rng(std::move(rng)) {
            Advance();
        }

        // Step i yields buffer[j] for a j drawn from i .. n-1, then moves buffer[i] into the freed slot.
        void Advance() {
            if (_next >= _buffer.size()) {
                _current.reset();
                return;
            }
            auto j = static_cast<size_t>(
                _rng->Range(static_cast<int32_t>(_next), static_cast<int32_t>(_buffer.size())));
            _current = _buffer[j];
            _buffer[j] = _buffer[_next];
            ++_next;
        }

        std::vector<T> _buffer;
        std::shared_ptr<G> _rng;  // shared, so an iterator may outlive its sequence
        size_t _next = 0;
        std::optional<T> _current;
    };

    /// Starts an enumeration: copies the source and draws the first element.
    Iterator begin() const { return Iterator(_source, _rng); }
    std::default_sentinel_t end() const { return {}; }

    /// One enumeration, kept.
    std::vector<T> ToVector() const {
        std::vector<T> result;
        result.reserve(_source.size());
        for (const T& element : *this)
            result.push_back(element);
        return result;
    }

private:
    std::vector<T> _source;
    std::shared_ptr<G> _rng;
};

}  // namespace BaseModule::Extensions
