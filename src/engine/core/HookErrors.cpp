/*
 * Turns an exception caught by CallGuarded into one log line; both reporters go through Report,
 * which names the owner from its id.
 */
#include "engine/core/HookErrors.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Engine {

namespace {
void Report(ObjectId owner, std::string_view message) {
    std::string who;
    // Tested first because Find returns nullptr for a none id too, which would read as a destroyed
    // object.
    if (owner.IsNone())
        who = "a free listener";
    else if (const Object* object = Object::Find(owner))
        who = object->Describe();
    else
        who = "a destroyed object";  // the code that threw destroyed its own owner
    Log::Error("Error in " + who + ": " + std::string(message));
}
}  // namespace

void ReportHookError(ObjectId owner, const std::exception& error) {
    Report(owner, error.what());
}

void ReportUnknownHookError(ObjectId owner) {
    Report(owner, "unknown exception");
}

}  // namespace Engine
