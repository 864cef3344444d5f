#pragma once

// [SECTION] index: fields set by designers, state of the day, operations (loading a day; playing it),
// internal listeners.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogue/ObjectsFactory.h"
#include "data/UserData.h"
#include "engine/anim/AnimationController.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ParticleEmitter.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"
#include "gameplay/CustomOfficer.h"
#include "gameplay/ItemSet.h"
#include "gameplay/ItemType.h"
#include "gameplay/MovableUnit.h"
#include "gameplay/Passenger.h"
#include "gameplay/StartWaypoint.h"
#include "gameplay/SwipeController.h"
#include "gameplay/Waypoint.h"

namespace Checkpoint {

/// Runs a working day at the checkpoint: loads it (prohibited kinds, the queue of passengers with
/// their hidden items, the wanted person), then brings each passenger to the desk, takes the swipe
/// decision, stamps, sends the passenger through an exit and has the policeman escort the rejected.
///
/// Per passenger: queued → walking to the desk → at the desk (item and photo shown) → judgeable →
/// decided (walking an exit route) → [rejected: arrested, moved on] → past the control exit.
/// Per day: loaded → opening animation → started → passengers judged one at a time → finished.
class GameController : public Engine::Component {
    ENGINE_COMPONENT(GameController)
public:
    // [SECTION] designer-set fields
    Engine::Ref<SwipeController> swipeController;
    Engine::Ref<ObjectsFactory> factory;
    Engine::Ref<Engine::AnimationController> airportAnimator;
    Engine::Ref<Engine::GameObject> detectorContainer;
    Engine::Ref<Engine::GameObject> desktopContainer;
    Engine::Ref<Engine::ClipPlayer> cameraShakeAnimation;
    Engine::Ref<Engine::ClipPlayer> rejectScannerAnimation;
    Engine::Ref<Engine::ClipPlayer> approveAnimation;
    Engine::Ref<Engine::ParticleEmitter> confettiParticles;
    Engine::Ref<CustomOfficer> customOfficer;
    Engine::Ref<Units::MovableUnit> policeman;
    std::vector<Engine::TemplateRef<Units::Passenger>> passengerTemplates;
    Engine::Ref<Engine::GameObject> passengersContainer;
    Engine::Ref<Engine::GameObject> queueWaypointsContainer;
    Engine::Ref<Engine::GameObject> approveWaypointsContainer;
    Engine::Ref<Engine::GameObject> rejectWaypointsContainer;
    Engine::Ref<Engine::GameObject> policemanWaypointsContainer;
    Engine::Ref<Waypoints::Waypoint> xRayWaypoint;
    Engine::Ref<Waypoints::Waypoint> approveControllWaypoint;
    Engine::Ref<Waypoints::Waypoint> rejectControlWaypoint;
    Engine::Ref<Waypoints::Waypoint> policemanFinishWaypoint;
    Engine::Ref<Waypoints::Waypoint> openPassportWaypoint;
    Engine::Ref<Engine::GameObject> xRay;
    std::vector<ItemSet> items;
    std::shared_ptr<Engine::Material> photoMaterial;

    void VisitFields(Engine::FieldVisitor& visitor);

    // [SECTION] state of the day
    /// The live controller, or nullptr.
    static GameController* Instance();
    bool IsCorrect() const { return _isCorrect; }
    void SetIsCorrect(bool value) { _isCorrect = value; }
    const std::vector<ItemType>& ProhibitedItems() const { return _prohibitedItems; }
    const std::string& MostWantedPassengerName() const { return _mostWantedPassengerName; }
    int PassengersLefts() const { return static_cast<int>(_passengers.size()); }
    Units::Passenger* CurrentPassenger() const { return _currentPassenger.Get(); }
    /// Whether a swipe decision is accepted now.
    bool CanAction() const { return _canAction; }

    Engine::Event<> onInitialAnimFinished;
    Engine::Event<> onGameStarted;
    Engine::Event<> onGameFinished;
    Engine::Event<bool, std::string, ItemType> onMakeChoose;
    Engine::Event<ItemType> onPassengerAtXRay;

    // [SECTION] loading a day
    void LoadLevel(int passengersCount, int prohibitedCount, bool hasMostWanted);
    void ClearLevel();
    void StartGame();
    void UpdateDesktop();
    void UpdateDetector();

    // [SECTION] playing it
    void MakeChoose(bool approved);
    void PassengerArested();
    void GameFinished();
    void InitialAnimationFinished();
    void ShakeCamera();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // [SECTION] internal listeners
    void SwipeControllerOnSwipe(SwipeDirection direction);
    void OpenPassportWaypointOnEnter(Units::MovableUnit* unit);
    void XRayWaypointOnEnter(Units::MovableUnit* unit);
    void ControllWaypointOnExit(Units::MovableUnit* unit);
    void PolicemanFinishWaypointOnEnter(Units::MovableUnit* unit);
    void UserDataOnChanged(UserData::Type type);

    void ShowPhoto(const Units::Passenger& passenger);
    /// Sends the policeman on his round for the first rejected passenger still waiting for him.
    void StartEscort();
    std::vector<Waypoints::Waypoint*> Resolve(
        const std::vector<Engine::Ref<Waypoints::Waypoint>>& waypoints) const;

    const std::vector<ItemType> _disabledItems{ItemType::Weapon};
    bool _isCorrect = false;
    std::vector<ItemType> _prohibitedItems;
    std::string _mostWantedPassengerName;
    UserData* _userData = nullptr;
    std::vector<Engine::Ref<Waypoints::Waypoint>> _policemanWaypoints;
    std::vector<Engine::Ref<Waypoints::Waypoint>> _queueWaypoints;
    std::vector<Engine::Ref<Waypoints::Waypoint>> _approveWaypoints;
    std::vector<Engine::Ref<Waypoints::Waypoint>> _rejectWaypoints;
    std::vector<Engine::Ref<Waypoints::StartWaypoint>> _startWaypoints;
    std::vector<Engine::Ref<Units::MovableUnit>> _passengers;
    Engine::Ref<Units::Passenger> _currentPassenger;
    // Rejected passengers not yet arrested, in the order rejected: a rejection while the policeman
    // is still on his round waits for him, so no speed or timing can make him miss one.
    std::deque<Engine::Ref<Units::Passenger>> _escorts;
    bool _policemanOnRound = false;
    std::map<ItemType, std::vector<Engine::TemplateRef<Engine::GameObject>>> _itemsDictionary;
    bool _canAction = false;
};

}  // namespace Checkpoint
