#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// The class-wide "current" instance of an engine service (the resource folder, the template library,
/// ...), set by whoever owns the instance. Deriving from `CurrentInstance<T>` gives T its `Current`,
/// `SetCurrent` and `HasCurrent`; T names itself for the error with
/// `static constexpr const char* kServiceName`. An instance destroyed while current stops being
/// current, so `Current` never hands out a dangling service.
template <class T>
class CurrentInstance {
public:
    /// Throws std::logic_error when none is set: running without the service would be worse.
    static T& Current() {
        if (!_current)
            throw std::logic_error(std::string("No ") + T::kServiceName + " has been set");
        return *_current;
    }
    static bool HasCurrent() { return _current != nullptr; }
    /// Does not take ownership; nullptr unsets.
    static void SetCurrent(T* instance) {
        _current = instance;
        _currentBase = instance;
    }

protected:
    CurrentInstance() = default;
    ~CurrentInstance() {
        if (_currentBase == this)
            SetCurrent(nullptr);
    }
    CurrentInstance(const CurrentInstance&) = default;
    CurrentInstance& operator=(const CurrentInstance&) = default;

private:
    // The base subobject is kept beside the instance so the destructor can compare without casting.
    static inline T* _current = nullptr;
    static inline const CurrentInstance* _currentBase = nullptr;
};

}  // namespace Engine
