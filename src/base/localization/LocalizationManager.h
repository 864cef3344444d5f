#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/scene/Component.h"

namespace BaseModule::Localization {

/// The table of user-visible texts, loaded once from the string file of the device's language.
///
/// | when                 | what                                                                   |
/// |----------------------|------------------------------------------------------------------------|
/// | before its 1st frame | the first manager becomes Instance and survives scene changes; a later |
/// |                      | one destroys its own object. Then the table is read from the file of   |
/// |                      | the system language: Belarusian, Russian, Ukrainian → Russian file,    |
/// |                      | anything else → English file.                                          |
/// |                      | Then every label created before (the first screen's) shows its text.  |
/// | before that          | no table: HasLocalizedValue is false, lookups give the not-found text  |
class LocalizationManager : public Engine::Component {
    ENGINE_COMPONENT(LocalizationManager)
public:
    static constexpr std::string_view LocalizeFileNameRu = "localizedText_ru";
    static constexpr std::string_view LocalizeFileNameEn = "localizedText_en";
    /// The most a string file may hold; a larger one is refused with an error, leaving the table empty.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    /// The live manager, or nullptr before one has started (or after it was destroyed).
    static LocalizationManager* Instance();

    /// Whether the live manager's table holds `key` (exact, case-sensitive). False with no manager.
    static bool HasLocalizedValue(std::string_view key);

    /// The text of `key` formatted with `values` ("{0}", "{1}", ...; "{{" and "}}" for braces). Never
    /// fails: an unknown key gives the not-found text; a text that does not format with these values
    /// logs an error and gives the not-found text too.
    template <class... Args>
    static std::string GetLocalizedValue(std::string_view key, const Args&... values) {
        return GetLocalizedValueOf(key, {Engine::FormatArgument(values)...});
    }
    /// GetLocalizedValue with the arguments already in their text form.
    static std::string GetLocalizedValueOf(std::string_view key, const std::vector<std::string>& values);

    /// The string file for a system language ("ru", "uk-UA", "en", ...).
    static std::string_view FileNameFor(std::string_view systemLanguage);

    /// Builds the table from "Localization/<fileName>" of the resource folder. A missing, oversized or
    /// malformed file leaves the table empty, with an error in the log; a malformed entry is skipped
    /// with a warning naming its key; a key given twice keeps its first text, with a warning.
    void LoadLocalizedText(std::string_view fileName);
    /// Whether a load has run (the table may still be empty when its file was missing or broken).
    bool IsLoaded() const { return _loaded; }

protected:
    void OnStart() override;

private:
    std::map<std::string, std::string, std::less<>> _localizedText;
    bool _loaded = false;
};

}  // namespace BaseModule::Localization
