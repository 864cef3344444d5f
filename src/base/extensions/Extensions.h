#pragma once

#include <cstdint>
#include <iterator>
#include <memory>
#include <ranges>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/extensions/ShuffledSequence.h"
#include "engine/core/Random.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Rect.h"
#include "engine/scene/GameObject.h"

namespace Engine {
class Button;
class Rigidbody2D;
}  // namespace Engine

namespace BaseModule::Extensions {

/// Free-standing helpers of the base library.
///
/// Two sources of randomness stay apart here: `Random` draws from the process's shared generator, so a
/// seeded run picks the same elements again; `Shuffle` without a generator makes a private one per call,
/// seeded from the millisecond tick count, and leaves the shared sequence untouched.
class Extensions {
public:
    Extensions() = delete;

    /// A lazily shuffled copy of `source`, drawn with a private generator seeded from the tick count now.
    template <std::ranges::input_range R>
    static ShuffledSequence<std::ranges::range_value_t<R>> Shuffle(const R& source) {
        return Shuffle(source, std::make_shared<Engine::RandomGenerator>(TickSeed()));
    }

    /// A lazily shuffled copy of `source`, drawn with `rng`; throws std::invalid_argument naming "rng" at
    /// once when it is none.
    template <std::ranges::input_range R, ShuffleGenerator G>
    static ShuffledSequence<std::ranges::range_value_t<R>, G> Shuffle(const R& source,
                                                                      std::shared_ptr<G> rng) {
        return {ToVector(source), std::move(rng)};
    }

    /// An element picked with the shared generator. Throws std::out_of_range for an empty sequence.
    template <std::ranges::input_range R>
    static std::ranges::range_value_t<R> Random(const R& source) {
        auto elements = ToVector(source);
        return elements.at(
            static_cast<size_t>(Engine::Random::Range(0, static_cast<int32_t>(elements.size()))));
    }

    /// Destroys every direct child of `parent` at the end of the frame; children added meanwhile survive.
    static void Clear(Engine::GameObject& parent);
    /// Destroys every direct child of `parent` now.
    static void ClearImmediate(Engine::GameObject& parent);

    /// One entry per direct child, in child order: its component of type T, or nullptr where it has none.
    template <class T>
    static std::vector<T*> GetAllChildren(const Engine::GameObject& parent) {
        std::vector<T*> found;
        found.reserve(parent.ChildCount());
        for (size_t i = 0; i < parent.ChildCount(); ++i)
            found.push_back(parent.Child(i)->GetComponent<T>());
        return found;
    }

    /// The box seen from the front: at its minimum x and y, as wide and high as it is; depth is dropped.
    static Engine::Rect ToRect(const Engine::Bounds& box) {
        return {box.min.x, box.min.y, box.max.x - box.min.x, box.max.y - box.min.y};
    }

    /// The first box grown to contain each following one. Throws std::invalid_argument when there is
    /// no box at all.
    template <std::ranges::input_range R>
    static Engine::Bounds Encapsulation(const R& boxes) {
        auto it = std::ranges::begin(boxes);
        auto end = std::ranges::end(boxes);
        if (it == end)
            throw std::invalid_argument("Encapsulation needs at least one box");
        Engine::Bounds result = *it;
        for (++it; it != end; ++it)
            result.Encapsulate(*it);
        return result;
    }

    /// Width, height and depth of the box around what every active renderer on `object` and its
    /// descendants draws, in world units. Throws std::invalid_argument when none is active.
    static Engine::Vector3 GetSize(const Engine::GameObject& object);

    /// Sets the text of the first active text label on the button's object or its descendants; a
    /// button without one is left alone.
    static void SetText(const Engine::Button& button, const std::string& textValue);
    /// Sets the colour of that same label; a button without one is left alone.
    static void SetTextColor(const Engine::Button& button, Engine::Color color);

    /// Pushes `body` away from `explosionPosition` with a force of explosionForce × (1 − distance /
    /// explosionRadius), the distance taken in 3D from the body's object. There is no cut-off: beyond
    /// the radius the factor is negative and the body is pulled in. A body at the very point is not
    /// pushed. Throws std::invalid_argument when the force is not finite (a radius of 0).
    static void AddExplosionForce(Engine::Rigidbody2D& body, float explosionForce,
                                  Engine::Vector3 explosionPosition, float explosionRadius);
    /// The same push, then a second one straight up of explosionForce × (1 − upliftModifier /
    /// explosionRadius).
    static void AddExplosionForce(Engine::Rigidbody2D& body, float explosionForce,
                                  Engine::Vector3 explosionPosition, float explosionRadius,
                                  float upliftModifier);

private:
    /// The private shuffle generator's seed: the tick count, as the game has always seeded it.
    static uint32_t TickSeed();

    template <std::ranges::input_range R>
    static std::vector<std::ranges::range_value_t<R>> ToVector(const R& source) {
        return std::vector<std::ranges::range_value_t<R>>(std::ranges::begin(source),
                                                          std::ranges::end(source));
    }
};

}  // namespace BaseModule::Extensions
