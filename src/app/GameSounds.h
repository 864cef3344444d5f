#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "base/ui/Window.h"
#include "base/ui/WindowsManager.h"
#include "data/UserData.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "gameplay/GameController.h"
#include "gameplay/ItemType.h"

namespace Checkpoint {

/// The game's sounds. It listens to what the checkpoint, the screens, the store and the profile
/// already announce, and asks for the effect of each moment:
///
/// | moment                            | effect                   | heard from                      |
/// |-----------------------------------|--------------------------|---------------------------------|
/// | a swipe: let through, turned back | let-through, turned-back | the checkpoint's decision       |
/// | the decision right, wrong         | right, wrong             | the verdict, a frame later      |
/// | a star lights                     | star                     | the game screen's stars grow    |
/// | the officer's stamp lands         | stamp                    | the camera shake starts         |
/// | the wanted person caught          | caught                   | the caught pop-up opens         |
/// | coins paid                        | coins                    | the profile's coins grow        |
/// | the day's end                     | day-end                  | the result screen opens         |
/// | a purchase                        | purchase                 | the profile's purchase          |
/// | not enough coins                  | not-enough               | the store's "Not enough money"  |
/// | a button, a tab, a setting        | button                   | every window's buttons and tabs |
/// | the lobby                         | lobby (loop)             | while the lobby screen shows    |
///
/// A button's tick is left out when its click has an effect of its own (a purchase, coins paid).
/// Effects of one moment play one after another, kGap apart, never two at once. Nothing is heard
/// while the profile's SoundsEnabled is false.
class GameSounds : public Engine::Component {
    ENGINE_COMPONENT(GameSounds)
public:
    /// Seconds between the starts of two effects (real time: a pop-up that stops the game does not
    /// stop its sounds).
    static constexpr double kGap = 0.12;
    /// Effects waiting beyond this many are dropped: they would come too late to mean anything.
    static constexpr size_t kMaxWaiting = 6;

    void VisitFields(Engine::FieldVisitor& visitor);

    Engine::Ref<BaseModule::Windows::WindowsManager> windowsManager;
    Engine::Ref<GameController> gameController;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void GameControllerOnMakeChoose(bool approved, std::string passangerName, ItemType item);
    void UserDataOnChanged(UserData::Type type);
    void StorageOnSoundEnableChanged(bool value);
    void StorageOnVibroEnableChanged(bool value);
    void ButtonOnClick();
    void TabOnValueChanged(bool isOn);
    void LogOnLine(const Engine::LogLine& line);

    /// New windows: their moments, and a tick for each of their buttons; the lobby's loop.
    void FollowWindows();
    void FollowDecision();
    void FollowStamp();
    void Cue(std::string_view effect);
    void PlayWaiting();

    UserData* _userData = nullptr;
    Engine::Log::SinkId _logSink = 0;
    std::vector<Engine::Ref<BaseModule::Windows::Window>> _seenWindows;
    std::vector<std::string> _cues;    // asked for since the last frame
    std::deque<std::string> _waiting;  // to be played, kGap apart
    double _nextAt = 0;
    int32_t _coins = 0;
    bool _decided = false;
    int32_t _starsBefore = 0;
    bool _stampShaking = false;
};

}  // namespace Checkpoint
