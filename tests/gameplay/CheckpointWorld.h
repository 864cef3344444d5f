/*
 * Assembles a miniature game level as a test fixture and steps it by hand, so a test can play
 * whole days and look at any part. Build makes detached root objects and templates, wires the
 * controller to them and only then hands the roots to the scene, filling the fixture's raw
 * pointers on the way. StartDay then loads a day and waits for the opening, after which AtXRay,
 * Swipe and RunUntil carry it forward one backend step at a time. Calls go in that order, since
 * the driving helpers use pointers that are null before Build.
 */
#pragma once

// A small checkpoint built in code, driven by the real frame loop on the headless backend:
//
//   queue     Start 2 (0,-6) → Start 1 (0,-5) → Start 0 (0,-4) → Path (0,-3) → OpenPassport (0,-2) → XRay
//   (0,-1) approve   Approve (1,-1) → ApproveControl (2,-1) → ApproveEnd (3,-1) reject    Held (-1,-1) stops
//   → RejectControl (-2,-2) → RejectEnd (-3,-3) policeman Post (-2,0) stops → Arrest (-1.5,-1) stops with
//   "arest" → Back (-2,1) → Finish (-2,0.5)
//
// Start waypoints, Held, Post, Arrest and XRay stop units; every other waypoint passes them on.
// The policeman's arrest state, the airport's opening and the officer's stamping states carry the
// game's state callbacks, so a day runs to its end on frames alone once the player swipes.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "base/tools/ResourceManager.h"
#include "catalogue/ObjectsFactory.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/assets/Resources.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/input/Input.h"
#include "engine/loop/EngineContext.h"
#include "engine/loop/EngineLoop.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PointerEvents.h"
#include "gameplay/CustomOfficer.h"
#include "gameplay/GameController.h"
#include "gameplay/ItemType.h"
#include "gameplay/MovableUnit.h"
#include "gameplay/Passenger.h"
#include "gameplay/StartWaypoint.h"
#include "gameplay/SwipeController.h"
#include "gameplay/Waypoint.h"
#include "gameplay/behaviours/ArestedAnimationBehaviour.h"
#include "gameplay/behaviours/HideStampBehaviour.h"
#include "gameplay/behaviours/InitialAnimationFinished.h"
#include "gameplay/behaviours/PutStampBehaviour.h"
#include "support/ScopedPreferences.h"

namespace Checkpoint::Testing {

using Units::MovableUnit;
using Units::Passenger;
using Waypoints::StartWaypoint;
using Waypoints::Waypoint;

// WireController walks this list to give each kind its item set, None included, so a kind left out
// here would have no set in the controller.
inline constexpr ItemType kAllItemTypes[] = {ItemType::Weapon, ItemType::Food,    ItemType::Animals,
                                             ItemType::Tools,  ItemType::Poisons, ItemType::None,
                                             ItemType::Money};
inline const std::vector<std::string> kPassengerNames = {"Anna",  "Boris",  "Clara",  "Dmitri",
                                                         "Elena", "Fyodor", "Galina", "Igor"};

/// What the fixture is built with; tests change it before Build().
struct WorldOptions {
    // Place n stands at y = -4 - n, so a longer queue grows downwards, away from the XRay: five
    // places would reach y = -8.
    int startWaypoints = 3;
    std::vector<std::string> passengerNames = kPassengerNames;
    /// Kinds that get no item set, to show that a missing one is an error.
    std::vector<ItemType> kindsWithoutItems;
    /// Passenger names with no photo sprite.
    std::vector<std::string> namesWithoutPhoto;
    // Goes into every passenger template's moveSpeed; the policeman has his own value in
    // BuildUnits and does not follow it.
    float passengerSpeed = 4;
};

/// Resets the process-wide services before anything of the world is made.
struct CleanServices {
    // Swipe works in these pixels: its centre (540, 960) is half of this size, so the two must
    // change together.
    CleanServices() { Engine::Input::SetScreenSize(1080, 1920); }
};

// The order of the fields is part of the design: C++ builds them top down and destroys them bottom
// up, so whatever another field is built from or borrows has to stand above it.
class CheckpointWorld : public ::testing::Test {
protected:
    // The fields are already built when this body runs, so the context is given a finished
    // resource set and backend. It holds the plain address of _resources, which the fixture owns.
    CheckpointWorld() {
        Engine::EngineContext& context = Engine::EngineContext::Current();
        context.resources = &_resources;
        context.Attach(backend);
    }

    // [SECTION] building
    void Build(const WorldOptions& options = {}) {
        // Meant to run once per fixture: a second call would add a second set of objects, and
        // starts and templates would hold both sets while the single pointers showed only the
        // newer one.
        Engine::GameObject* factoryObject = Root("Catalogue");
        factory = factoryObject->AddComponent<ObjectsFactory>();
        for (ObjectsType desk : {ObjectsType::Desktop1, ObjectsType::Desktop2})
            factory->desktops.push_back({desk, &Template(ObjectsTypeName(desk))});
        for (ObjectsType detector : {ObjectsType::Detector1, ObjectsType::Detector2})
            factory->detectors.push_back({detector, &Template(ObjectsTypeName(detector))});

        auto* sprites = Root("Sprites")->AddComponent<BaseModule::Tools::ResourceManager>();
        for (size_t i = 0; i < options.passengerNames.size(); ++i) {
            const std::string& name = options.passengerNames[i];
            // A skipped name still uses up its index, so the other photos keep their shades:
            // without Boris, Anna is still 20 and Clara still 60.
            if (std::find(options.namesWithoutPhoto.begin(), options.namesWithoutPhoto.end(), name) !=
                options.namesWithoutPhoto.end())
                continue;
            // The shade is the red value that tells one sheet from another. It is cut to a byte,
            // so twelve names give 20 to 240, but a thirteenth would make 260 and wrap to 4.
            sprites->spites.push_back(Photo(name, static_cast<uint8_t>(20 * (i + 1))));
        }

        swipes = Root("Swipes")->AddComponent<SwipeController>();
        BuildWaypoints(options);
        BuildUnits();
        BuildEffects();

        // Kept out of _roots so that it joins the scene last, after every object it refers to.
        auto controllerObject = std::make_unique<Engine::GameObject>("GameController");
        game = controllerObject->AddComponent<GameController>();
        // Needs the swipes, factory, waypoints, units and effects made above, because it copies
        // their pointers. It also comes before any AddRoot, so whatever the scene does with a new
        // root finds the references in place.
        WireController(options);
        for (auto& root : _roots)
            scene.AddRoot(std::move(root));
        // The loop above has moved the objects out, leaving null pointers behind; clearing drops
        // those. The raw pointers saved earlier stay good, because only the ownership moved.
        _roots.clear();
        scene.AddRoot(std::move(controllerObject));
        // StartDay watches this count to learn that an opening has ended. It counts up over all
        // the days of a test and is not reset.
        game->onInitialAnimFinished.Add([this] { ++openingsFinished; });
    }

    // [SECTION] driving
    void Frame() { backend.Step(loop); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    /// Runs frames until `done` holds; false if it did not within `seconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds = 30) {
        // The time becomes a whole number of steps, rounded down. The condition is tested before
        // each frame and once more after the last, so a change made by the final frame still
        // counts, and zero seconds gives one test and no frame.
        for (int i = 0; i < static_cast<int>(seconds / Engine::HeadlessBackend::kStep); ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    /// A press, six moves and a release of the mouse pointer, one a frame, through the input queue.
    void Drag(Engine::Vector2 from, Engine::Vector2 to) {
        using Type = Engine::InputEvent::Type;
        input.Push(Engine::InputEvent::Pointer(Type::PointerDown, from));
        Frame();
        // The moves stop at six sevenths of the way and the release covers the last seventh. For a
        // swipe right from x = 390 to 690 they fall at about 433, 476, 519, 561, 604 and 647. The
        // float divisor matters: whole-number division would give 0 for every move.
        for (int i = 1; i <= 6; ++i) {
            input.Push(Engine::InputEvent::Pointer(Type::PointerMove, from + (to - from) * (i / 7.0f)));
            Frame();
        }
        input.Push(Engine::InputEvent::Pointer(Type::PointerUp, to));
        Frame();
    }
    /// A swipe of 300 pixels across the middle of the screen.
    void Swipe(SwipeDirection direction) {
        Engine::Vector2 centre{540, 960};
        // Larger y is up here, so Up goes from (540, 810) to (540, 1110). The last branch takes
        // any direction that is not Left, Right or Up, and so stands for Down.
        Engine::Vector2 reach = direction == SwipeDirection::Left    ? Engine::Vector2{-300, 0}
                                : direction == SwipeDirection::Right ? Engine::Vector2{300, 0}
                                : direction == SwipeDirection::Up    ? Engine::Vector2{0, 300}
                                                                     : Engine::Vector2{0, -300};
        Drag(centre - reach * 0.5f, centre + reach * 0.5f);
    }

    /// Activates the controller, loads a day and starts it once the opening animation has ended.
    void StartDay(int passengers, int prohibited, bool wanted) {
        game->Owner().SetActive(true);
        // Noted before LoadLevel so that this day's opening is told apart from earlier ones: on a
        // second day the count is already 1, and the wait ends only at 2.
        int openings = openingsFinished;
        game->LoadLevel(passengers, prohibited, wanted);
        // A failed ASSERT leaves this function only, without StartGame; the calling test goes on
        // unless it checks for a fatal failure itself.
        ASSERT_TRUE(RunUntil([&] { return openingsFinished > openings; }, 5))
            << "the opening animation never ended";
        game->StartGame();
    }
    bool AtXRay() {
        // Not a mere query: it plays the game on, for up to the default 30 seconds, until the
        // controller accepts a decision. False means that this never happened, so tests should
        // check the result.
        return RunUntil([this] { return game->CanAction(); });
    }

    /// How the game screen judges a decision: the wanted person must be turned back whatever they
    /// carry; anyone else is let through exactly when the item is not prohibited.
    bool IsRightDecision(bool approved, const std::string& passengerName, ItemType item) const {
        // Comes before the items are looked at, so the wanted person with a harmless item is still
        // a wrong approval.
        if (passengerName == game->MostWantedPassengerName())
            return !approved;
        const std::vector<ItemType>& prohibited = game->ProhibitedItems();
        bool isProhibited = std::find(prohibited.begin(), prohibited.end(), item) != prohibited.end();
        // Right when exactly one of the two holds. Approving a prohibited item compares true with
        // true and is wrong; rejecting it compares false with true and is right; rejecting a
        // permitted item compares false with false and is wrong.
        return approved != isProhibited;
    }
    /// Has the controller judge every decision as the game screen does.
    void JudgeDecisions() {
        // One call serves every later day, since the prohibited items and the wanted name are read
        // afresh at each choice. Each further call would add another handler that judges the same
        // choice again.
        game->onMakeChoose.Add([this](bool approved, std::string name, ItemType item) {
            game->SetIsCorrect(IsRightDecision(approved, name, item));
        });
    }

    /// The day's passengers in queue order, without those of an earlier day still waiting for the end
    /// of the frame to be destroyed.
    std::vector<Passenger*> Passengers() const {
        std::vector<Passenger*> day;
        // Follows the container's child order and passes over children without a Passenger. The
        // pointers are borrowed from the scene, so take a new list after frames that may have
        // destroyed passengers.
        for (size_t i = 0; i < passengersContainer->ChildCount(); ++i)
            if (Engine::GameObject* child = passengersContainer->Child(i); !child->IsDestroyPending())
                if (auto* passenger = child->GetComponent<Passenger>())
                    day.push_back(passenger);
        return day;
    }
    bool PolicemanAtPost() const {
        // All three are needed: the waypoint alone does not show that he has arrived, and standing
        // still does not show where he stands.
        return policeman->CurrentWaypoint() == post && !policeman->IsMoving() &&
               policeman->GetTransform().Position() == post->GetTransform().Position();
    }

    // [SECTION] parts
    ::Testing::ScopedPreferences prefs;
    // Nothing reads this field; its constructor does the work. Its place above the resources, the
    // backend and the scene is what makes the screen size set before they exist.
    CleanServices _clean;
    Engine::Resources _resources{CHECKPOINT_FIXTURES_DIR "/resources/checkpoint"};
    Engine::HeadlessBackend backend;
    // Templates outlive the scene, whose destruction destroys their copies.
    std::vector<std::unique_ptr<Engine::GameObject>> templates;
    Engine::Scene scene;
    Engine::InputQueue input;
    // Built from the scene and the queue, so it has to follow both. Frame hands this loop to the
    // backend, and events pushed into input are there for it on the next step.
    Engine::EngineLoop loop{scene, input};

    // This and the raw pointers below are borrowed: the objects belong to the scene once Build is
    // done, and a test must not delete them.
    GameController* game = nullptr;
    int openingsFinished = 0;
    SwipeController* swipes = nullptr;
    ObjectsFactory* factory = nullptr;
    CustomOfficer* officer = nullptr;
    Engine::AnimationController* officerFigure = nullptr;
    MovableUnit* policeman = nullptr;
    Engine::AnimationController* airport = nullptr;
    Engine::GameObject* passengersContainer = nullptr;
    Engine::GameObject* desktopContainer = nullptr;
    Engine::GameObject* detectorContainer = nullptr;
    Engine::GameObject* xRay = nullptr;
    Engine::MeshRenderer* stamp = nullptr;
    Engine::ClipPlayer* cameraShake = nullptr;
    Engine::ClipPlayer* rejectScanner = nullptr;
    Engine::ClipPlayer* success = nullptr;
    Engine::ParticleEmitter* confetti = nullptr;
    // The three materials are handed to the officer and the controller while the fixture keeps its
    // own share, so a test can compare or inspect them at any time.
    std::shared_ptr<Engine::Material> photoMaterial = std::make_shared<Engine::Material>("Photo");
    std::shared_ptr<Engine::Material> approveMaterial = std::make_shared<Engine::Material>("Approved");
    std::shared_ptr<Engine::Material> rejectMaterial = std::make_shared<Engine::Material>("Rejected");

    Engine::GameObject* queueContainer = nullptr;
    Engine::GameObject* approveContainer = nullptr;
    Engine::GameObject* rejectContainer = nullptr;
    Engine::GameObject* policeContainer = nullptr;
    // Filled from the back of the queue: with three places, starts[0] has queueNumber 2 and stands
    // at y = -6, while starts.back() is place 0, next to Path. Do not use a queue number as an
    // index.
    std::vector<StartWaypoint*> starts;
    Waypoint* openPassport = nullptr;
    Waypoint* xRayWaypoint = nullptr;
    Waypoint* approveControl = nullptr;
    Waypoint* approveEnd = nullptr;
    Waypoint* held = nullptr;
    Waypoint* rejectControl = nullptr;
    Waypoint* rejectEnd = nullptr;
    Waypoint* post = nullptr;
    Waypoint* arrest = nullptr;
    Waypoint* policeFinish = nullptr;

private:
    // Holds the object until Build moves it to the scene. The returned pointer survives growth of
    // _roots, because the vector moves the owning pointers and not the objects.
    Engine::GameObject* Root(const std::string& name) {
        _roots.push_back(std::make_unique<Engine::GameObject>(name));
        return _roots.back().get();
    }
    // For objects that are only copied from: they never become scene roots and live as long as the
    // fixture. References stay valid as more templates are added, since each object has its own
    // allocation.
    Engine::GameObject& Template(const std::string& name) {
        templates.push_back(std::make_unique<Engine::GameObject>(name));
        return *templates.back();
    }

    static Waypoint* AddWaypoint(Engine::GameObject& parent, const std::string& name,
                                 Engine::Vector3 position, bool stops, std::string enterTrigger = {}) {
        Engine::GameObject* object = parent.CreateChild(name);
        object->GetTransform().SetPosition(position);
        auto* waypoint = object->AddComponent<Waypoint>();
        // The parameter is the opposite of the field: a waypoint that stops units is one that does
        // not send them on.
        waypoint->moveToNextWhenReached = !stops;
        waypoint->enterTrigger = std::move(enterTrigger);
        return waypoint;
    }

    void BuildWaypoints(const WorldOptions& options) {
        Engine::GameObject* waypoints = Root("Waypoints");
        queueContainer = waypoints->CreateChild("Queue");
        // Counts down so that the children stand in walking order, from the far end of the queue
        // to the XRay. The controller is given the containers, so a waypoint added out of order
        // would change the route.
        for (int place = options.startWaypoints - 1; place >= 0; --place) {
            Engine::GameObject* object = queueContainer->CreateChild("Start");
            object->GetTransform().SetPosition({0, -4.0f - static_cast<float>(place), 0});
            auto* start = object->AddComponent<StartWaypoint>();
            start->queueNumber = place;
            start->moveToNextWhenReached = false;
            starts.push_back(start);
        }
        AddWaypoint(*queueContainer, "Path", {0, -3, 0}, false);
        openPassport = AddWaypoint(*queueContainer, "OpenPassport", {0, -2, 0}, false);
        xRayWaypoint = AddWaypoint(*queueContainer, "XRay", {0, -1, 0}, true);

        approveContainer = waypoints->CreateChild("Approve");
        AddWaypoint(*approveContainer, "Approve", {1, -1, 0}, false);
        approveControl = AddWaypoint(*approveContainer, "ApproveControl", {2, -1, 0}, false);
        approveEnd = AddWaypoint(*approveContainer, "ApproveEnd", {3, -1, 0}, false);

        rejectContainer = waypoints->CreateChild("Reject");
        held = AddWaypoint(*rejectContainer, "Held", {-1, -1, 0}, true);
        rejectControl = AddWaypoint(*rejectContainer, "RejectControl", {-2, -2, 0}, false);
        rejectEnd = AddWaypoint(*rejectContainer, "RejectEnd", {-3, -3, 0}, false);

        policeContainer = waypoints->CreateChild("Police");
        post = AddWaypoint(*policeContainer, "Post", {-2, 0, 0}, true);
        // The word has to match the trigger of the policeman's transition in BuildUnits, spelling
        // included; otherwise his arrest state, and the callback it carries, would not be reached
        // from here.
        arrest = AddWaypoint(*policeContainer, "Arrest", {-1.5f, -1, 0}, true, "arest");
        AddWaypoint(*policeContainer, "Back", {-2, 1, 0}, false);
        policeFinish = AddWaypoint(*policeContainer, "Finish", {-2, 0.5f, 0}, false);
    }

    using Definition = Engine::AnimationControllerDefinition;

    /// A state whose only callback is a fresh B on each controller (none for void).
    template <class B = void>
    static Definition::State State(std::string name, double length) {
        Definition::State state;
        state.name = std::move(name);
        state.length = length;
        // Decided at compile time, so the branch is dropped for void, which has no StaticTypeName
        // and cannot be constructed.
        if constexpr (!std::is_void_v<B>)
            state.behaviours.push_back(
                {std::string(B::StaticTypeName), [] { return std::make_unique<B>(); }});
        return state;
    }
    // The numbers are positions in the definition's states list, so inserting a state in the
    // middle means renumbering the transitions.
    static Definition::Transition OnTrigger(int from, int to, std::string trigger) {
        Definition::Transition transition;
        transition.from = from;
        transition.to = to;
        transition.trigger = std::move(trigger);
        return transition;
    }
    // Has no trigger: the state is left when its length has run out, which is how these figures
    // return to Idle by themselves.
    static Definition::Transition AtEnd(int from, int to) {
        Definition::Transition transition;
        transition.from = from;
        transition.to = to;
        transition.exitTime = true;
        return transition;
    }

    void BuildUnits() {
        namespace Behaviours = AnimationBehaviours;

        Engine::GameObject* policeObject = Root("Policeman");
        auto arrested = std::make_shared<Definition>();
        arrested->states = {State("Idle", 1), State<Behaviours::ArestedAnimationBehaviour>("Arest", 0.3)};
        arrested->transitions = {OnTrigger(0, 1, "arest"), AtEnd(1, 0)};
        policeObject->CreateChild("Body")->AddComponent<Engine::AnimationController>()->SetDefinition(
            arrested);
        policeman = policeObject->AddComponent<MovableUnit>();
        policeman->moveSpeed = 4;

        Engine::GameObject* airportObject = Root("Airport");
        auto opening = std::make_shared<Definition>();
        // StartDay allows five seconds for this half-second state, so a timeout there points to an
        // opening that did not start or did not report its end, not to a slow one.
        opening->states = {State("Idle", 1), State<Behaviours::InitialAnimationFinished>("Opening", 0.5)};
        opening->transitions = {OnTrigger(0, 1, "start_game"), AtEnd(1, 0)};
        airport = airportObject->AddComponent<Engine::AnimationController>();
        airport->SetDefinition(opening);

        Engine::GameObject* officerObject = Root("Officer");
        auto stamping = std::make_shared<Definition>();
        stamping->states = {State("Idle", 1), State("Open", 0.1),
                            State<Behaviours::PutStampBehaviour>("Stamp", 0.2),
                            State<Behaviours::HideStampBehaviour>("Stamped", 0.3)};
        // States are 0 Idle, 1 Open, 2 Stamp and 3 Stamped. A stamp runs 0, 2, 3 and back to 0,
        // taking 0.2 + 0.3 = 0.5 seconds. Its trigger has a transition from Idle only, none from
        // Open.
        stamping->transitions = {OnTrigger(0, 1, "open_passport"), AtEnd(1, 0), OnTrigger(0, 2, "stamp"),
                                 AtEnd(2, 3), AtEnd(3, 0)};
        officerFigure = officerObject->CreateChild("Figure")->AddComponent<Engine::AnimationController>();
        officerFigure->SetDefinition(stamping);
        Engine::GameObject* mark = officerObject->CreateChild("Passport")->CreateChild("Stamp");
        stamp = mark->AddComponent<Engine::MeshRenderer>();
        // The mark starts hidden, so a test that finds it active knows that a stamping has shown
        // it.
        mark->SetActive(false);
        officer = officerObject->AddComponent<CustomOfficer>();
        officer->officerAnimator = officerFigure;
        officer->stampRenderer = stamp;
        officer->approveMaterial = approveMaterial;
        officer->rejectMaterial = rejectMaterial;

        passengersContainer = Root("Passengers");
        Engine::GameObject* desk = Root("Desk");
        desktopContainer = desk->CreateChild("DesktopHolder");
        detectorContainer = desk->CreateChild("DetectorHolder");
        xRay = desk->CreateChild("XRayView");
        xRay->SetActive(false);
    }

    Engine::ClipPlayer* Effect(Engine::GameObject& parent, const std::string& name) {
        auto* player = parent.CreateChild(name)->AddComponent<Engine::ClipPlayer>();
        // The players share one clip name, so tests tell the effects apart by the player and not
        // by the clip.
        player->clips = {"Pulse"};
        return player;
    }

    void BuildEffects() {
        Engine::GameObject* effects = Root("Effects");
        cameraShake = Effect(*effects, "CameraShake");
        rejectScanner = Effect(*effects, "RejectScanner");
        success = Effect(*effects, "Success");
        confetti = effects->CreateChild("Confetti")->AddComponent<Engine::ParticleEmitter>();
    }

    static std::shared_ptr<Engine::Sprite> Photo(const std::string& name, uint8_t shade) {
        // The photo is the middle block of a larger sheet, so a copy of the whole sheet shows.
        auto sheet = Engine::Texture::Create(8, 4, name + "Sheet");
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 8; ++x)
                sheet->SetPixel(x, y, {static_cast<uint8_t>(shade + x), static_cast<uint8_t>(y), 0, 255});
        return std::make_shared<Engine::Sprite>(sheet, Engine::Rect{2, 1, 4, 2}, Engine::Vector2{0.5f, 0.5f},
                                                Engine::Sprite::kDefaultPixelsPerUnit, name);
    }

    void WireController(const WorldOptions& options) {
        for (const std::string& name : options.passengerNames) {
            Engine::GameObject& root = Template("Passenger" + name);
            Engine::GameObject* hand = root.CreateChild("Hand");
            hand->GetTransform().SetLocalPosition({0.3f, 0, 0});
            auto* passenger = root.AddComponent<Passenger>();
            // The same string names the photo sprite made in Build and is what IsRightDecision
            // compares with the wanted name, so the three must stay equal.
            passenger->passengerName = name;
            passenger->itemContainer = hand;
            passenger->moveSpeed = options.passengerSpeed;
            game->passengerTemplates.emplace_back(passenger);
        }
        for (ItemType kind : kAllItemTypes) {
            // A kind listed here gets no entry at all, rather than an entry with an empty list of
            // looks.
            if (std::find(options.kindsWithoutItems.begin(), options.kindsWithoutItems.end(), kind) !=
                options.kindsWithoutItems.end())
                continue;
            Engine::GameObject& look = Template(std::string("Item") + std::string(Engine::EnumNameOf(kind)));
            game->items.push_back({kind, {&look}});
        }
        game->swipeController = swipes;
        game->factory = factory;
        game->airportAnimator = airport;
        game->detectorContainer = detectorContainer;
        game->desktopContainer = desktopContainer;
        game->cameraShakeAnimation = cameraShake;
        game->rejectScannerAnimation = rejectScanner;
        game->approveAnimation = success;
        game->confettiParticles = confetti;
        game->customOfficer = officer;
        game->policeman = policeman;
        game->passengersContainer = passengersContainer;
        game->queueWaypointsContainer = queueContainer;
        game->approveWaypointsContainer = approveContainer;
        game->rejectWaypointsContainer = rejectContainer;
        game->policemanWaypointsContainer = policeContainer;
        // These single waypoints are also children of the containers above. Both must lead to the
        // same objects, or the controller would wait at a waypoint that no unit passes.
        game->xRayWaypoint = xRayWaypoint;
        game->approveControllWaypoint = approveControl;
        game->rejectControlWaypoint = rejectControl;
        game->policemanFinishWaypoint = policeFinish;
        game->openPassportWaypoint = openPassport;
        game->xRay = xRay;
        game->photoMaterial = photoMaterial;
    }

    // Empty once Build has run. Being the last field it is destroyed first, so roots that never
    // reached the scene go before the templates and the backend.
    std::vector<std::unique_ptr<Engine::GameObject>> _roots;
};

}  // namespace Checkpoint::Testing
