/*
 * Puts localized text into the label beside the component. Creation tries the key at once and
 * notes whether the table was still missing; the table-loaded call then repeats the attempt for
 * such a label. SetText and Append look the label up on each call and share one casing step.
 */
#include "base/localization/LocalizedText.h"

#include <stdexcept>

#include "base/localization/LocalizationManager.h"
#include "base/localization/UpperCase.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace BaseModule::Localization {

namespace {
constexpr Engine::Vector2 kInitialSize{200, 40};
}

void LocalizedText::VisitFields(Engine::FieldVisitor& visitor) {
    Engine::Field(visitor, "key", key);
    Engine::Field(visitor, "upperCase", upperCase);
}

void LocalizedText::OnCreate() {
    // False for a label created after loading, so a later OnTableLoaded leaves alone whatever
    // SetText or Append has shown since.
    _waitsForTable = LocalizationManager::Instance() == nullptr || !LocalizationManager::Instance()->IsLoaded();
    SetText(key);
}

void LocalizedText::OnTableLoaded() {
    if (!_waitsForTable)
        return;
    _waitsForTable = false;
    SetText(key);
}

Engine::Text& LocalizedText::Label() const {
    Engine::Text* label = Owner().GetComponent<Engine::Text>();
    if (!label)
        throw std::logic_error("LocalizedText on '" + Owner().Path() + "' has no Text beside it");
    return *label;
}

std::string LocalizedText::Cased(std::string text) const {
    return upperCase ? UpperCase(text) : text;
}

void LocalizedText::SetText(std::string_view textKey) {
    // Fetched before the key is checked, so a missing Text component throws even when the key is
    // unknown.
    Engine::Text& label = Label();
    if (!LocalizationManager::HasLocalizedValue(textKey))
        return;
    label.text = Cased(LocalizationManager::GetLocalizedValue(textKey));
}

void LocalizedText::Append(std::string_view value, std::string_view delimeter) {
    Engine::Text& label = Label();
    label.text =
        Cased(LocalizationManager::GetLocalizedValue(key)) + std::string(delimeter) + std::string(value);
}

void LocalizedText::InitialTextSetup(Engine::Text* text) {
    if (!text)
        return;
    Engine::GameObject& owner = text->Owner();
    Engine::RectLayout* layout = owner.GetComponent<Engine::RectLayout>();
    if (!layout)
        layout = owner.AddComponent<Engine::RectLayout>();
    // The size along each axis, whatever the anchors: a stretched side keeps stretching and the
    // element's own extent comes out at the wanted size.
    Engine::Rect parent =
        owner.Parent() ? Engine::RectLayout::ScreenRectOf(*owner.Parent()) : Engine::Rect{0, 0, 0, 0};
    Engine::Vector2 span{(layout->anchorMax.x - layout->anchorMin.x) * parent.width,
                         (layout->anchorMax.y - layout->anchorMin.y) * parent.height};
    // With a parent 1000 wide and anchors 0 to 1, the span is 1000 and sizeDelta.x is 200 - 1000 =
    // -800; with equal anchors the span is 0 and it is 200.
    layout->sizeDelta = kInitialSize - span;
    text->raycastTarget = false;
}

}  // namespace BaseModule::Localization
