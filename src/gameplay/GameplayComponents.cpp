/*
 * Enters the gameplay's component types into the registry the caller passes, and the behaviours of
 * its animation states into the registry that StateBehaviourRegistry::Current() returns. Types are
 * handed over as template arguments, so the header of a registered type has to be included here. A
 * new type therefore takes two edits in this file: its include and a Register line in the group it
 * belongs to.
 */
#include "gameplay/GameplayComponents.h"

#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/assets/ComponentRegistry.h"
#include "gameplay/CustomOfficer.h"
#include "gameplay/GameController.h"
#include "gameplay/MovableUnit.h"
#include "gameplay/Passenger.h"
#include "gameplay/ProhibitedItem.h"
#include "gameplay/StartWaypoint.h"
#include "gameplay/SwipeController.h"
#include "gameplay/SwipeFollower.h"
#include "gameplay/Waypoint.h"
#include "gameplay/XRayReplacement.h"
#include "gameplay/XRayViewTransition.h"
#include "gameplay/behaviours/ArestedAnimationBehaviour.h"
#include "gameplay/behaviours/HideStampBehaviour.h"
#include "gameplay/behaviours/IdleSwitcher.h"
#include "gameplay/behaviours/InitialAnimationFinished.h"
#include "gameplay/behaviours/PutStampBehaviour.h"
#include "gameplay/behaviours/RandomAnimationSwitcher.h"

namespace Checkpoint {

void RegisterGameplayComponents(Engine::ComponentRegistry& registry) {
    // Base types are listed ahead of the types derived from them: Waypoint before StartWaypoint,
    // MovableUnit before Passenger.
    registry.Register<Waypoints::Waypoint>();
    registry.Register<Waypoints::StartWaypoint>();
    registry.Register<Units::MovableUnit>();
    registry.Register<Units::Passenger>();
    registry.Register<SwipeController>();
    registry.Register<GameController>();
    registry.Register<CustomOfficer>();
    registry.Register<XRayReplacement>();
    registry.Register<XRayViewTransition>();
    registry.Register<ProhibitedItem>();
    registry.Register<SwipeFollower>();

    // This registry is not a parameter: the behaviours go to whichever one is current when the
    // function runs.
    Engine::StateBehaviourRegistry& behaviours = Engine::StateBehaviourRegistry::Current();
    behaviours.Register<AnimationBehaviours::ArestedAnimationBehaviour>();
    behaviours.Register<AnimationBehaviours::HideStampBehaviour>();
    behaviours.Register<AnimationBehaviours::InitialAnimationFinished>();
    behaviours.Register<AnimationBehaviours::PutStampBehaviour>();
    behaviours.Register<AnimationBehaviours::IdleSwitcher>();
    behaviours.Register<AnimationBehaviours::RandomAnimationSwitcher>();
}

}  // namespace Checkpoint
