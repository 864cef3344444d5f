#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/ObjectId.h"
#include "engine/core/RandomGenerator.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputQueue.h"
#include "engine/script/FrameDriver.h"

namespace Engine {
class GameObject;
}

namespace BaseModule::Windows {
class Window;
}

namespace Checkpoint {

struct AutoplayOptions {
    /// The chance that a decision is the right one.
    float accuracy = 1;
    int days = 1;
    uint32_t seed = 0;
};

/// A bot that plays whole days as a player would: it taps the real buttons and toggles of each screen
/// and swipes through the input queue, one input a frame. It accepts the terms on a new store, closes
/// the pop-ups, decides each passenger at the X-ray (right with probability `accuracy`, from its own
/// generator) and, after each result screen, writes one JSON line of what the game computed:
/// {"day", "passengers", "prohibited", "wanted", "right", "stars", "reward", "coins"}. It ends the run
/// in the lobby once it has played its days.
///
/// | top window                | the bot                                                      |
/// |---------------------------|--------------------------------------------------------------|
/// | License                   | taps the toggle on, then play                                |
/// | a pop-up with a way back  | taps its back button                                         |
/// | Game                      | swipes when a decision is accepted; reads the verdict after  |
/// | Result                    | writes the day's line, taps Next                             |
/// | Lobby                     | taps play, or ends the run when its days are played          |
class Autoplay final : public Engine::FrameDriver {
public:
    /// Game time without any progress after which the bot gives up with an error: a stuck game.
    static constexpr double kStallSeconds = 600;

    Autoplay(const AutoplayOptions& options, Engine::InputQueue& input,
             std::function<void(const std::string&)> printLine);

    bool BeforeFrame() override;

    int DaysPlayed() const { return _daysPlayed; }

private:
    struct Day {
        int32_t day = 0;
        int passengers = 0;
        std::vector<std::string> prohibited;
        std::string wanted;
        int right = 0;
        int32_t coinsAtStart = 0;  // the balance when the day's screen first showed
        int32_t coinsBeforeResult = 0;
    };

    /// Queues a press and a release at the centre of `target`'s rectangle, a frame apart.
    void Tap(const Engine::GameObject& target);
    void Swipe(bool right);
    bool ActOnTopWindow();
    bool TapBackButton(const BaseModule::Windows::Window& window);
    void PlayAtTheDesk();
    void FinishDay();
    void Progress();

    AutoplayOptions _options;
    Engine::InputQueue& _input;
    std::function<void(const std::string&)> _printLine;
    Engine::RandomGenerator _random;
    std::deque<std::vector<Engine::InputEvent>> _pending;  // one batch per frame
    bool _verdictPending = false;
    Engine::ObjectId _dayWindow;  // the game screen of the day being played
    Engine::ObjectId _resultWindow;
    Day _day;
    int _daysPlayed = 0;
    double _lastProgress = 0;
};

}  // namespace Checkpoint
