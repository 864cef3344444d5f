#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

/// A resource file that is missing or malformed. The message names the file and, where it applies,
/// the object path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
