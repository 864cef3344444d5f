/*
 * Runs a day at the desk, from filling the queue to the last passenger's exit. LoadLevel creates
 * the passengers and their items, StartGame sets them walking, and waypoint events then open the
 * passport and permit a choice. A swipe becomes that choice in MakeChoose, which sends the
 * passenger along the approve or reject route; leaving a control waypoint moves the others up.
 * Rejected passengers queue in _escorts, which the policeman serves one round at a time.
 * _currentPassenger, _canAction and _policemanOnRound carry the state from one callback to the
 * next.
 */
#include "gameplay/GameController.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "base/extensions/Extensions.h"
#include "base/tools/ResourceManager.h"
#include "engine/core/Format.h"
#include "engine/loop/EngineContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/Instantiate.h"
#include "gameplay/InputUtils.h"

namespace Checkpoint {

using BaseModule::Extensions::Extensions;
using Units::MovableUnit;
using Units::Passenger;
using Waypoints::StartWaypoint;
using Waypoints::Waypoint;

namespace {
// LoadLevel deals from this list, so a kind that is not in it is neither carried nor prohibited.
// None is dealt to passengers like the others.
constexpr ItemType kAllKinds[] = {ItemType::Weapon,  ItemType::Food, ItemType::Animals, ItemType::Tools,
                                  ItemType::Poisons, ItemType::None, ItemType::Money};

// Stores handles rather than pointers, so that a component destroyed later reads as empty. Without
// a container the list is empty.
template <class T>
std::vector<Engine::Ref<T>> CollectActive(Engine::GameObject* container) {
    std::vector<Engine::Ref<T>> found;
    if (!container)
        return found;
    for (T* component : container->GetComponentsInChildren<T>(false))
        found.emplace_back(component);
    return found;
}

bool Contains(const std::vector<ItemType>& kinds, ItemType kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}
}  // namespace

void GameController::VisitFields(Engine::FieldVisitor& v) {
    Engine::Field(v, "swipeController", swipeController);
    Engine::Field(v, "factory", factory);
    Engine::Field(v, "airportAnimator", airportAnimator);
    Engine::Field(v, "detectorContainer", detectorContainer);
    Engine::Field(v, "desktopContainer", desktopContainer);
    Engine::Field(v, "cameraShakeAnimation", cameraShakeAnimation);
    Engine::Field(v, "rejectScannerAnimation", rejectScannerAnimation);
    Engine::Field(v, "approveAnimation", approveAnimation);
    Engine::Field(v, "confettiParticles", confettiParticles);
    Engine::Field(v, "customOfficer", customOfficer);
    Engine::Field(v, "policeman", policeman);
    Engine::Field(v, "passengerTemplates", passengerTemplates);
    Engine::Field(v, "passengersContainer", passengersContainer);
    Engine::Field(v, "queueWaypointsContainer", queueWaypointsContainer);
    Engine::Field(v, "approveWaypointsContainer", approveWaypointsContainer);
    Engine::Field(v, "rejectWaypointsContainer", rejectWaypointsContainer);
    Engine::Field(v, "policemanWaypointsContainer", policemanWaypointsContainer);
    Engine::Field(v, "xRayWaypoint", xRayWaypoint);
    Engine::Field(v, "approveControllWaypoint", approveControllWaypoint);
    Engine::Field(v, "rejectControlWaypoint", rejectControlWaypoint);
    Engine::Field(v, "policemanFinishWaypoint", policemanFinishWaypoint);
    Engine::Field(v, "openPassportWaypoint", openPassportWaypoint);
    Engine::Field(v, "xRay", xRay);
    Engine::Field(v, "items", items);
    Engine::Field(v, "photoMaterial", photoMaterial);
}

GameController* GameController::Instance() {
    return Engine::EngineContext::Current().Unique().Get<GameController>();
}

void GameController::OnCreate() {
    Engine::EngineContext::Current().Unique().Register(*this);
    _userData = &UserData::Instance();

    // emplace refuses a kind that is already there, so a second set for the same kind stops the
    // set-up instead of being dropped silently.
    for (const ItemSet& set : items)
        if (!_itemsDictionary.emplace(set.type, set.objects).second)
            throw std::runtime_error(Engine::Format("Item set {0} is given twice in the game controller",
                                                    Engine::EnumNameOf(set.type)));

    if (SwipeController* swipes = swipeController.Get())
        swipes->onSwipe.Add(this, &GameController::SwipeControllerOnSwipe);

    _policemanWaypoints = CollectActive<Waypoint>(policemanWaypointsContainer.Get());
    _queueWaypoints = CollectActive<Waypoint>(queueWaypointsContainer.Get());
    // The queue container is read twice: once for the route that passengers walk, and once for the
    // start waypoints, whose queueNumber says who stands where.
    _startWaypoints = CollectActive<StartWaypoint>(queueWaypointsContainer.Get());
    _approveWaypoints = CollectActive<Waypoint>(approveWaypointsContainer.Get());
    _rejectWaypoints = CollectActive<Waypoint>(rejectWaypointsContainer.Get());

    if (Waypoint* w = xRayWaypoint.Get())
        w->onEnter.Add(this, &GameController::XRayWaypointOnEnter);
    if (Waypoint* w = openPassportWaypoint.Get())
        w->onEnter.Add(this, &GameController::OpenPassportWaypointOnEnter);
    // Both exits lead to the same handler, since the queue moves up whichever way the passenger
    // went.
    if (Waypoint* w = approveControllWaypoint.Get())
        w->onExit.Add(this, &GameController::ControllWaypointOnExit);
    if (Waypoint* w = rejectControlWaypoint.Get())
        w->onExit.Add(this, &GameController::ControllWaypointOnExit);
    if (Waypoint* w = policemanFinishWaypoint.Get())
        w->onEnter.Add(this, &GameController::PolicemanFinishWaypointOnEnter);
    _userData->onChanged.Add(this, &GameController::UserDataOnChanged);

    UpdateDetector();
    UpdateDesktop();
    // Comes last, once the subscriptions are made and the first detector and desktop are placed.
    // The object then stays inactive until something else activates it.
    Owner().SetActive(false);
}

// Pairs with the Add in OnCreate; the user data is a shared instance that this controller does not
// own.
void GameController::OnDestroy() {
    _userData->onChanged.Remove(this, &GameController::UserDataOnChanged);
}

void GameController::UserDataOnChanged(UserData::Type type) {
    if (type == UserData::Type::Detector)
        UpdateDetector();
    if (type == UserData::Type::Desktop)
        UpdateDesktop();
}

void GameController::UpdateDesktop() {
    Engine::GameObject* container = desktopContainer.Get();
    if (!container)
        return;
    // The old object goes first, so that the new one replaces it instead of joining it. Without a
    // factory the container stays empty.
    Extensions::Clear(*container);
    if (ObjectsFactory* catalogue = factory.Get())
        catalogue->CreateObject(_userData->Desktop(), container);
}

void GameController::UpdateDetector() {
    Engine::GameObject* container = detectorContainer.Get();
    if (!container)
        return;
    Extensions::Clear(*container);
    if (ObjectsFactory* catalogue = factory.Get())
        catalogue->CreateObject(_userData->Detector(), container);
}

// Keeps the length and order of the handles: a waypoint that no longer exists is passed on as a
// null pointer in its place.
std::vector<Waypoint*> GameController::Resolve(const std::vector<Engine::Ref<Waypoint>>& waypoints) const {
    std::vector<Waypoint*> live;
    live.reserve(waypoints.size());
    for (const Engine::Ref<Waypoint>& waypoint : waypoints)
        live.push_back(waypoint.Get());
    return live;
}

void GameController::ClearLevel() {
    _passengers.clear();
    if (Engine::GameObject* container = passengersContainer.Get())
        Extensions::Clear(*container);
}

// Sets up a whole day but leaves the passengers standing until StartGame. What is left of the
// previous day goes first, including rejected passengers still waiting for the policeman, who is
// put back at the first waypoint of his route.
void GameController::LoadLevel(int passengersCount, int prohibitedCount, bool hasMostWanted) {
    ClearLevel();
    _escorts.clear();
    _policemanOnRound = false;

    if (MovableUnit* officer = policeman.Get(); officer && !_policemanWaypoints.empty())
        officer->Initialize(_policemanWaypoints.front().Get(), Resolve(_policemanWaypoints));

    std::vector<ItemType> kinds = Extensions::Shuffle(kAllKinds).ToVector();
    _prohibitedItems.clear();
    // Takes kinds from the front of the shuffled list, passing over None. That leaves six
    // candidates, so a prohibitedCount of 10 gives six kinds, and 0 or less gives none.
    for (ItemType kind : kinds) {
        if (static_cast<int>(_prohibitedItems.size()) >= prohibitedCount)
            break;
        if (kind != ItemType::None)
            _prohibitedItems.push_back(kind);
    }
    // Disabled kinds leave the deck only when none of them is prohibited today. With Food disabled
    // and Weapon prohibited, six of the seven kinds remain; with Food itself prohibited, all seven
    // stay.
    bool disabledProhibited = std::any_of(_disabledItems.begin(), _disabledItems.end(),
                                          [this](ItemType kind) { return Contains(_prohibitedItems, kind); });
    if (!disabledProhibited)
        std::erase_if(kinds, [this](ItemType kind) { return Contains(_disabledItems, kind); });
    // Shuffled a second time because the prohibited kinds were taken from the front of this list.
    // Dealt in the old order, they would go to the first passengers in the queue.
    std::vector<ItemType> pool = Extensions::Shuffle(kinds).ToVector();
    std::vector<Engine::TemplateRef<Passenger>> templates =
        Extensions::Shuffle(passengerTemplates).ToVector();

    for (int i = 0; i < passengersCount; ++i) {
        // Places are found by queueNumber, counted from 0, not by their order in the container. A
        // number without a start waypoint gets no passenger, so asking for 5 with numbers 0 to 3
        // makes 4.
        auto start = std::find_if(_startWaypoints.begin(), _startWaypoints.end(), [i](const auto& waypoint) {
            return waypoint && waypoint->queueNumber == i;
        });
        if (start == _startWaypoints.end())
            continue;
        // Templates are used once each before any is drawn again: with 3 templates and 5
        // passengers, the first three all differ and the last two are random picks.
        const Engine::TemplateRef<Passenger>& chosen = i < static_cast<int>(templates.size())
                                                           ? templates[static_cast<size_t>(i)]
                                                           : Extensions::Random(passengerTemplates);
        if (!chosen)
            throw std::runtime_error("A passenger template of the game controller is missing");
        Passenger* passenger = Engine::Instantiate(*chosen.Get(), passengersContainer.Get());
        passenger->Initialize(start->Get(), Resolve(_queueWaypoints));

        // Dealt the same way: with a full deck of seven, passengers 0 to 6 carry seven different
        // kinds and later ones a random kind from the deck.
        ItemType kind =
            i < static_cast<int>(pool.size()) ? pool[static_cast<size_t>(i)] : Extensions::Random(pool);
        // None is looked up like any other kind, so it needs an item set with at least one
        // template too.
        auto found = _itemsDictionary.find(kind);
        if (found == _itemsDictionary.end() || found->second.empty())
            throw std::runtime_error(
                Engine::Format("The game controller has no item template for {0}", Engine::EnumNameOf(kind)));
        const Engine::TemplateRef<Engine::GameObject>& itemTemplate = Extensions::Random(found->second);
        if (!itemTemplate)
            throw std::runtime_error("An item template of the game controller is missing");
        Engine::GameObject* item = Engine::Instantiate(*itemTemplate.Get(), nullptr);
        passenger->PutItem(kind, *item);
        _passengers.emplace_back(passenger);
    }

    if (hasMostWanted && !_passengers.empty()) {
        // The cast holds because the loop above puts nothing but Passenger objects into this list.
        // Only the name is kept, so another passenger with the same name counts as wanted as well.
        auto* wanted = static_cast<Passenger*>(Extensions::Random(_passengers).Get());
        _mostWantedPassengerName = wanted->passengerName;
    }
    if (Engine::AnimationController* airport = airportAnimator.Get())
        airport->SetTrigger("start_game");
}

void GameController::StartGame() {
    onGameStarted.Raise();
    // Walks over a copy, because ControllWaypointOnExit erases from _passengers and would break
    // the loop if a step led to it.
    std::vector<Engine::Ref<MovableUnit>> walking = _passengers;
    for (const Engine::Ref<MovableUnit>& passenger : walking)
        if (MovableUnit* unit = passenger.Get())
            unit->MoveToNextWaypoint(false);
}

void GameController::OpenPassportWaypointOnEnter(MovableUnit* unit) {
    if (CustomOfficer* officer = customOfficer.Get())
        officer->OpenPassport();
    // The passport opens for whichever unit arrives, but only a Passenger becomes the current one,
    // whom MakeChoose later acts on.
    auto* passenger = dynamic_cast<Passenger*>(unit);
    if (!passenger)
        return;
    _currentPassenger = passenger;
    passenger->SetItemActive(true);
    onPassengerAtXRay.Raise(passenger->ItemType());
    ShowPhoto(*passenger);
}

// Copies the sprite's own rectangle into a new texture, because the sprite may be one part of a
// larger image: a 64 by 64 rectangle at x 128 becomes a 64 by 64 texture. If the sprite or its
// texture is missing, the material keeps what it had.
void GameController::ShowPhoto(const Passenger& passenger) {
    BaseModule::Tools::ResourceManager* sprites = BaseModule::Tools::ResourceManager::Instance();
    if (!sprites || !photoMaterial)
        return;
    std::shared_ptr<const Engine::Sprite> sprite = sprites->GetSprite(passenger.passengerName);
    if (!sprite || !sprite->GetTexture())
        return;
    Engine::Rect rect = sprite->TextureRect();
    auto width = static_cast<int>(rect.width);
    auto height = static_cast<int>(rect.height);
    std::shared_ptr<Engine::Texture> photo = Engine::Texture::Create(width, height, passenger.passengerName);
    photo->CopyPixels(*sprite->GetTexture(), static_cast<int>(rect.x), static_cast<int>(rect.y), width,
                      height);
    photo->Apply();
    photoMaterial->SetTexture("_MainTex", photo);
}

void GameController::XRayWaypointOnEnter(MovableUnit*) {
    if (Engine::GameObject* view = xRay.Get())
        view->SetActive(true);
    // Opens the way for one choice; MakeChoose closes it again.
    _canAction = true;
}

void GameController::SwipeControllerOnSwipe(SwipeDirection direction) {
    const SwipeController* swipes = swipeController.Get();
    // The condition of the ?: is the whole && expression: a swipe made with a key is checked
    // against a covered desk, and any other swipe, or a missing controller, against the pointer's
    // place.
    if (swipes && swipes->LastSwipeFromKey() ? InputUtils::IsDeskCovered() : InputUtils::IsPointerUnderUI())
        return;
    if (direction == SwipeDirection::Right)
        MakeChoose(true);
    if (direction == SwipeDirection::Left)
        MakeChoose(false);
}

void GameController::MakeChoose(bool approved) {
    if (!_canAction)
        return;
    // Cleared before the event below is raised, so neither a second swipe nor a listener can
    // decide twice for one arrival. The permission is used up even when no passenger is current.
    _canAction = false;
    Passenger* passenger = _currentPassenger.Get();
    if (!passenger)
        return;
    onMakeChoose.Raise(approved, passenger->passengerName, passenger->ItemType());
    if (CustomOfficer* officer = customOfficer.Get())
        officer->Stamp(approved);
    if (Engine::GameObject* view = xRay.Get())
        view->SetActive(false);
    passenger->SetItemActive(false);
    // The chosen route is added before the step, so that the passenger has somewhere to go.
    passenger->AddWaypoints(Resolve(approved ? _approveWaypoints : _rejectWaypoints));
    passenger->MoveToNextWaypoint(false);
    if (!approved) {
        // If the policeman is already on a round, the passenger waits in this queue until
        // PolicemanFinishWaypointOnEnter starts the next one.
        _escorts.emplace_back(passenger);
        if (!_policemanOnRound)
            StartEscort();
        if (Engine::ClipPlayer* flash = rejectScannerAnimation.Get())
            flash->Play();
    }
}

void GameController::ShakeCamera() {
    if (Engine::ClipPlayer* shake = cameraShakeAnimation.Get())
        shake->Play();
    if (_isCorrect)
        if (Engine::ClipPlayer* success = approveAnimation.Get())
            success->Play();
}

void GameController::StartEscort() {
    MovableUnit* officer = policeman.Get();
    if (!officer)
        return;
    // Raised before he moves, because the end of the round clears it. Without a policeman it stays
    // false and the rejected passengers simply remain queued.
    _policemanOnRound = true;
    officer->MoveToNextWaypoint(false);
}

// Sends the policeman and the passenger rejected earliest on to their next waypoints. The
// passenger leaves the queue even if the object is already gone, so the next round gets the next
// one.
void GameController::PassengerArested() {
    if (MovableUnit* officer = policeman.Get())
        officer->MoveToNextWaypoint(false);
    if (_escorts.empty())
        return;
    Engine::Ref<Passenger> arrested = _escorts.front();
    _escorts.pop_front();
    if (Passenger* passenger = arrested.Get())
        passenger->MoveToNextWaypoint(false);
    // By now another passenger may have reached the desk; that one stays current.
    if (_currentPassenger == arrested)
        _currentPassenger = nullptr;
}

// Moves everyone else up one waypoint, then strikes the leaver from the list. With A, B and C, A's
// exit moves B and C, B's exit moves C, and C's exit moves nobody and finishes the day.
void GameController::ControllWaypointOnExit(MovableUnit* unit) {
    std::vector<Engine::Ref<MovableUnit>> waiting = _passengers;
    for (const Engine::Ref<MovableUnit>& entry : waiting)
        if (MovableUnit* other = entry.Get(); other && other != unit)
            other->MoveToNextWaypoint(false);
    auto leaving =
        std::find_if(_passengers.begin(), _passengers.end(),
                     [unit](const Engine::Ref<MovableUnit>& entry) { return entry.Get() == unit; });
    // Only the last passenger's own exit ends the day, so the day ends once.
    if (leaving == _passengers.end())
        return;
    _passengers.erase(leaving);
    if (_passengers.empty())
        GameFinished();
}

void GameController::PolicemanFinishWaypointOnEnter(MovableUnit* unit) {
    if (!unit)
        return;
    // The route is added again before he walks on, which gives him waypoints for another round.
    unit->AddWaypoints(Resolve(_policemanWaypoints));
    unit->MoveToNextWaypoint(true);
    if (unit != policeman.Get())
        return;
    // Back at his post: the next rejected passenger, if one is waiting, is his next round.
    _policemanOnRound = false;
    if (!_escorts.empty())
        StartEscort();
}

void GameController::GameFinished() {
    // The confetti is optional; the end of the day is announced with or without it.
    if (Engine::ParticleEmitter* confetti = confettiParticles.Get())
        confetti->Play();
    onGameFinished.Raise();
}

void GameController::InitialAnimationFinished() {
    onInitialAnimFinished.Raise();
}

}  // namespace Checkpoint
