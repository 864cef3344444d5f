#pragma once

#include "engine/core/FatalError.h"

namespace Engine {

/// A resource file that is missing or malformed. The message names the file and, where it applies,
/// the object path and the field. It ends start-up, and a run, even when a hook meets it.
class LoadError : public FatalError {
public:
    using FatalError::FatalError;
};

}  // namespace Engine
