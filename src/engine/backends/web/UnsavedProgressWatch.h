#pragma once

#include <functional>

namespace Engine {

class PreferenceStore;

/// Watches whether the store can keep progress, so the player hears it once when it cannot (a full
/// storage, a private window) rather than finding it gone after a reload, and keeps trying.
///
/// | at a check, the store                      | what happens                                      |
/// |--------------------------------------------|---------------------------------------------------|
/// | cannot write, first time since it could   | `lost` is called once                              |
/// | cannot write, with changes pending         | they are saved again, every kRetrySeconds          |
/// | can write again after `lost`               | `kept` is called once                              |
///
/// Checked after every frame is drawn, so a purchase whose save failed shows the message in the same
/// frame that shows it bought.
class UnsavedProgressWatch {
public:
    static constexpr double kRetrySeconds = 5;

    UnsavedProgressWatch(PreferenceStore& store, std::function<void()> lost, std::function<void()> kept);

    /// `now` in seconds on any steady clock.
    void Check(double now);

private:
    PreferenceStore& _store;
    std::function<void()> _lost;
    std::function<void()> _kept;
    bool _told = false;
    double _lastTry = 0;
};

}  // namespace Engine
