#pragma once

#include <exception>
#include <utility>

#include "engine/core/FatalError.h"
#include "engine/core/ObjectId.h"

namespace Engine {

/// Writes the one error line for code run on behalf of `owner` (a hook, a timed routine, a listener)
/// that threw: who it ran for, as the owner describes itself, and the message. A none owner is a free
/// listener.
void ReportHookError(ObjectId owner, const std::exception& error);
/// The same for a thrown value that is not a standard exception.
void ReportUnknownHookError(ObjectId owner);

/// The boundary every hook, routine step and listener call goes through: an error in it is reported and
/// the caller goes on with the rest of its batch. Returns whether `call` finished without an error.
template <class F>
bool CallGuarded(ObjectId owner, F&& call) {
    try {
        std::forward<F>(call)();
        return true;
    } catch (const FatalError&) {
        throw;
    } catch (const std::exception& error) {
        ReportHookError(owner, error);
    } catch (...) {
        ReportUnknownHookError(owner);
    }
    return false;
}

}  // namespace Engine
