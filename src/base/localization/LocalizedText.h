#pragma once

#include <string>
#include <string_view>

#include "base/localization/ITableLoadedHandler.h"
#include "engine/scene/Component.h"

namespace Engine {
class Text;
}

namespace BaseModule::Localization {

/// Replaces the text of the label on its own object with the localized text of `key` at creation, or,
/// for a label created before the table was loaded (the first screen's), when it loads. A key the
/// table does not hold leaves the label's designed text.
class LocalizedText : public Engine::Component, public ITableLoadedHandler {
    ENGINE_COMPONENT(LocalizedText)
public:
    void VisitFields(Engine::FieldVisitor& visitor);

    /// Shows the localized text of `key` (the `key` field stays as it is).
    void SetText(std::string_view key);
    /// Shows the localized text of the field `key`, then `delimeter`, then `value`; only the
    /// localized part follows `upperCase`. An unknown key shows the not-found text.
    void Append(std::string_view value, std::string_view delimeter);

    /// The table has been loaded: a label created before it shows its text now.
    void OnTableLoaded() override;

    /// Set-up defaults for a newly made label: 200 by 40 keeping its anchors, no pointer target.
    static void InitialTextSetup(Engine::Text* text);

    std::string key;
    bool upperCase = false;

protected:
    void OnCreate() override;

private:
    Engine::Text& Label() const;
    std::string Cased(std::string text) const;

    bool _waitsForTable = false;
};

}  // namespace BaseModule::Localization
