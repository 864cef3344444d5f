#pragma once

namespace BaseModule::Localization {

/// A component that shows texts of the string table. Those set up before the table loaded (the first
/// screen's, created with the scene) are told when it loads, so they show their texts in the device's
/// language rather than the designed ones.
class ITableLoadedHandler {
public:
    virtual ~ITableLoadedHandler() = default;
    virtual void OnTableLoaded() = 0;
};

}  // namespace BaseModule::Localization
