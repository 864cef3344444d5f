/*
 * Gives an input script its view of the running game: JSON sections for the dump line and a
 * command that waits for a window. The section functions read the windows manager, the user data,
 * the game controller and the audio, and return finished JSON text. The manager and the controller
 * may be absent, and the sections then still hold their keys, with empty values. Window names are
 * shared by both halves, so a name seen in a dump's window list can be waited for if it stands in
 * kWindowTypeNames.
 */
#include "app/ScriptCommands.h"

#include <nlohmann/json.hpp>

#include "base/ui/WindowsManager.h"
#include "catalogue/ObjectsType.h"
#include "data/UserData.h"
#include "engine/core/Time.h"
#include "engine/device/Audio.h"
#include "engine/prefs/Preferences.h"
#include "engine/script/ScriptRunner.h"
#include "gameplay/GameController.h"
#include "screens/GameWindow.h"
#include "screens/WindowsByType.h"

namespace Checkpoint {

namespace {
using BaseModule::Windows::WindowsManager;

// Long enough for any day to end; a window that takes longer is a hang worth reporting.
constexpr double kWindowWaitSeconds = 600;

// The match is exact, case included. The digits WindowTypeName gives for an unlisted id are not
// accepted here.
bool IsWindowName(const std::string& name) {
    for (const Engine::EnumName& entry : kWindowTypeNames)
        if (entry.name == name)
            return true;
    return false;
}

// Goes through the manager's whole list of open windows, so a window counts wherever it stands in
// that list. Without a manager nothing is open.
bool IsOpen(const std::string& name) {
    WindowsManager* manager = WindowsManager::Instance();
    if (!manager)
        return false;
    for (BaseModule::Windows::Window* window : manager->OpenWindows())
        if (WindowTypeName(window->id) == name)
            return true;
    return false;
}

// An array in the manager's own order; without a manager it is [], not null.
std::string WindowsJson() {
    nlohmann::json names = nlohmann::json::array();
    if (WindowsManager* manager = WindowsManager::Instance())
        for (BaseModule::Windows::Window* window : manager->OpenWindows())
            names.push_back(WindowTypeName(window->id));
    return names.dump();
}

std::string ProfileJson() {
    const UserData& user = UserData::Instance();
    // ordered_json writes the keys in the order they are added below; plain json would sort them
    // by name.
    nlohmann::ordered_json profile;
    profile["CurrentLevel"] = user.CurrentLevel();
    profile["Coins"] = user.Coins();
    profile["OfficerUniform"] = ObjectsTypeName(user.OfficerUniform());
    profile["OfficerHat"] = ObjectsTypeName(user.OfficerHat());
    profile["OfficerAccessories"] = ObjectsTypeName(user.OfficerAccessories());
    profile["Desktop"] = ObjectsTypeName(user.Desktop());
    profile["Detector"] = ObjectsTypeName(user.Detector());
    nlohmann::json purchased = nlohmann::json::array();
    for (ObjectsType item : user.AllPurchasedItem())
        purchased.push_back(ObjectsTypeName(item));
    profile["AllPurchasedItem"] = purchased;
    return profile.dump();
}
// The stars of the day on the open game screen; 0 while none is open.
int32_t DayStars() {
    WindowsManager* manager = WindowsManager::Instance();
    auto* screen =
        manager ? dynamic_cast<const Windows::GameWindow*>(GetOpennedWindow(*manager, WindowType::Game))
                : nullptr;
    return screen ? screen->StarsCount() : 0;
}

std::string GameJson() {
    nlohmann::ordered_json game;
    const GameController* controller = GameController::Instance();
    // The controller can exist while its object is inactive, so both are tested. Without one the
    // keys below keep their types: an empty list, an empty name, 0 and false.
    game["active"] = controller && controller->Owner().ActiveInHierarchy();
    nlohmann::json prohibited = nlohmann::json::array();
    if (controller)
        for (ItemType kind : controller->ProhibitedItems())
            prohibited.push_back(Engine::EnumNameOf(kind));
    game["ProhibitedItems"] = prohibited;
    game["MostWantedPassengerName"] = controller ? controller->MostWantedPassengerName() : "";
    game["PassengersLefts"] = controller ? controller->PassengersLefts() : 0;
    const Units::Passenger* current = controller ? controller->CurrentPassenger() : nullptr;
    // Both branches are wrapped in json because a conditional needs one type; no passenger becomes
    // null rather than an empty name.
    game["currentPassenger"] = current ? nlohmann::json(current->passengerName) : nlohmann::json(nullptr);
    game["IsCorrect"] = controller && controller->IsCorrect();
    game["stars"] = DayStars();
    return game.dump();
}

// The effects played since the last dump, the loop playing and the audio output's state.
std::string SoundsJson() {
    nlohmann::ordered_json sounds;
    sounds["effects"] = Engine::Audio::TakePlayedEffects();
    std::string loop = Engine::Audio::PlayingLoop();
    // An empty name means no loop is playing and is written as null.
    sounds["loop"] = loop.empty() ? nlohmann::json(nullptr) : nlohmann::json(loop);
    sounds["output"] = std::string(Engine::Audio::OutputState());
    sounds["started"] = Engine::Audio::StartedEffects();
    return sounds.dump();
}
}  // namespace

void RegisterDumpSections(Engine::DumpWriter& dump) {
    dump.RegisterSection("windows", WindowsJson);
    dump.RegisterSection("profile", ProfileJson);
    dump.RegisterSection("game", GameJson);
    // The text goes out as JSON, so these are the bare words true and false, without quotes.
    // HasStore comes first, so Store() is not called when there is none.
    dump.RegisterSection("storeWritable", [] {
        return Engine::Preferences::HasStore() && Engine::Preferences::Store().IsWritable() ? "true"
                                                                                            : "false";
    });
    dump.RegisterSection("sounds", SoundsJson);
}

void RegisterScriptCommands(Engine::ScriptRunner& runner) {
    RegisterDumpSections(runner.Dump());

    // Only the starting value for the lambda's own copy, which is mutable and keeps the deadline
    // from frame to frame.
    double deadline = 0;
    runner.RegisterCommand(
        "wait-window",
        [](const std::vector<std::string>& args) {
            // An empty string accepts the line; other text is the complaint. The argument count is
            // tested before args[0] is read.
            return args.size() == 1 && IsWindowName(args[0]) ? ""
                                                             : "expected: wait-window NAME (a window type)";
        },
        [deadline](Engine::ScriptRunner::Context& c) mutable {
            // Set again on each wait's first frame, so every wait gets its full time: one begun at
            // 20 seconds runs out after 620. Unscaled time keeps the limit independent of the
            // game's time scale.
            if (c.frame == 0)
                deadline = Engine::Time::UnscaledTimeSinceStart() + kWindowWaitSeconds;
            // Tested before the deadline, so a window already open ends the wait at once, and one
            // found open on a late frame still counts.
            if (IsOpen(c.line.args[0]))
                return Engine::ScriptRunner::Step::Done;
            if (Engine::Time::UnscaledTimeSinceStart() > deadline)
                c.runner.Fail(c.line, "window " + c.line.args[0] + " did not open within 600 seconds");
            return Engine::ScriptRunner::Step::NeedsFrame;
        });
}

}  // namespace Checkpoint
