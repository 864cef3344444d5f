#pragma once

#include <stdexcept>

namespace Engine {

/// An error that ends the run rather than the one hook it happens in (a resource that cannot be
/// loaded): the hook error boundary lets it through.
class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
