/*
 * Reads key and text pairs from a JSON file into a map and answers text lookups from it. At start
 * the component claims the unique slot, has its scene keep its object, picks a file by system
 * language, fills the map and then notifies the handlers in its scene. The static lookups reach
 * the map through Instance(), so without a manager they act as they do for an unknown key. A file
 * that is absent or raises LoadError ends in the log, not at the caller.
 */
#include "base/localization/LocalizationManager.h"

#include <optional>
#include <stdexcept>

#include "base/localization/LanguageCode.h"
#include "base/localization/LocalizedData.h"
#include "base/localization/ITableLoadedHandler.h"
#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ReadWholeFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/device/Application.h"
#include "engine/loop/EngineContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace BaseModule::Localization {

namespace {

// Puts commas between values only: "a" and "b" give "a,b", and no values give an empty string.
std::string Joined(const std::vector<std::string>& values) {
    std::string out;
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + values[i];
    return out;
}

/// The file's text, read no further than the limit; nullopt when the folder has no such file.
std::optional<std::string> ReadStringFile(const std::string& relativePath) {
    const Engine::Resources& resources = Engine::Resources::Current();
    if (!resources.Exists(relativePath))
        return std::nullopt;
    return Engine::ReadWholeFile(resources.Root() / relativePath, LocalizationManager::kMaxFileBytes);
}

// Throws LoadError, prefixed with `where`, for a member that is absent or not a string; an empty
// string passes.
std::string StringMember(const nlohmann::json& item, const char* name, const std::string& where) {
    auto found = item.find(name);
    if (found == item.end())
        throw Engine::LoadError(where + ": no \"" + name + "\"");
    if (!found->is_string())
        throw Engine::LoadError(where + ": \"" + name + "\" is not a string");
    return found->get<std::string>();
}

/// The file mapped onto the records by member name; members the format does not name are not read.
/// An entry that is no object or lacks a string key or value is skipped with a warning naming it (by
/// its key where it has one): one typo must not cost the whole language.
LocalizedData::LocalizationData ParseStringFile(const std::string& text, const std::string& fullName) {
    nlohmann::json document = Engine::ParseJson(text, fullName);
    // The order of the tests matters: `document["items"]` on a non-const document would insert a
    // missing member, and on an array it would throw a type error that the LoadError handlers do
    // not catch.
    if (!document.is_object() || !document.contains("items") || !document["items"].is_array())
        throw Engine::LoadError(fullName + ": no \"items\" array");
    LocalizedData::LocalizationData data;
    size_t index = 0;
    for (const nlohmann::json& element : document["items"]) {
        // The index advances for skipped entries too, so the number in a warning is the entry's
        // place in the array. `where` lives outside the try and grows by the key once that is
        // known, as in `items[3] (key "title")`.
        std::string where = fullName + ": items[" + std::to_string(index++) + "]";
        try {
            if (!element.is_object())
                throw Engine::LoadError(where + " is not an object");
            auto key = element.find("key");
            if (key != element.end() && key->is_string())
                where += " (key \"" + key->get<std::string>() + "\")";
            // Both members are read before anything is appended, so a failing entry leaves no
            // half-filled record.
            data.items.push_back({StringMember(element, "key", where), StringMember(element, "value", where)});
        } catch (const Engine::LoadError& error) {
            Engine::Log::Warning(std::string(error.what()) + "; the entry is skipped");
        }
    }
    return data;
}

/// Every component of the scene that shows the table's texts, hidden ones too.
void TellTableLoaded(Engine::Scene& scene) {
    for (size_t i = 0; i < scene.RootCount(); ++i)
        for (ITableLoadedHandler* handler : scene.Root(i)->GetComponentsInChildren<ITableLoadedHandler>(true))
            handler->OnTableLoaded();
}

}  // namespace

LocalizationManager* LocalizationManager::Instance() {
    return Engine::EngineContext::Current().Unique().Get<LocalizationManager>();
}

bool LocalizationManager::HasLocalizedValue(std::string_view key) {
    LocalizationManager* manager = Instance();
    return manager && manager->_localizedText.find(key) != manager->_localizedText.end();
}

std::string LocalizationManager::GetLocalizedValueOf(std::string_view key,
                                                     const std::vector<std::string>& values) {
    if (HasLocalizedValue(key)) {
        // The check above has shown that there is a manager and that the key is present, so
        // neither result needs testing here.
        const std::string& text = Instance()->_localizedText.find(key)->second;
        try {
            return Engine::FormatExact(text, values);
        } catch (const std::invalid_argument&) {
            // After logging, control falls through to the not-found text below.
            Engine::Log::Error("Localization exception " + std::string(key) + ", values=" + Joined(values));
        }
    }
    return Engine::Format("Text with key {0} not found, args={1}", key, Joined(values));
}

std::string_view LocalizationManager::FileNameFor(std::string_view systemLanguage) {
    std::string code = LanguageCode(systemLanguage);
    // The code is already cut and lower-cased, so "uk-UA" is compared as "uk"; an empty language
    // falls to the English file.
    return code == "be" || code == "ru" || code == "uk" ? LocalizeFileNameRu : LocalizeFileNameEn;
}

void LocalizationManager::OnStart() {
    // A manager that is refused the slot stops here: it neither loads a table nor notifies anyone.
    if (!Engine::EngineContext::Current().Unique().Claim(*this))
        return;
    if (Engine::Scene* scene = Owner().GetScene())
        scene->KeepAcrossLoads(Owner());
    // Must come before the handlers are told, or they would look up their texts in an empty table.
    // It runs even when the owner has no scene.
    LoadLocalizedText(FileNameFor(Engine::Application::SystemLanguage()));
    // The first screen's labels were created before this: they show their texts now, not the
    // designed (English) ones.
    if (Engine::Scene* scene = Owner().GetScene())
        TellTableLoaded(*scene);
}

void LocalizationManager::LoadLocalizedText(std::string_view fileName) {
    // The old table goes and the flag is set before the file is touched. A failed load therefore
    // leaves an empty table with IsLoaded() true, never the texts of the previous file.
    _localizedText = {};
    _loaded = true;
    std::string path = "Localization/" + std::string(fileName) + ".json";
    LocalizedData::LocalizationData data;
    try {
        std::optional<std::string> text = ReadStringFile(path);
        if (!text) {
            Engine::Log::Error("Cannot find localize file! " + std::string(fileName));
            return;
        }
        data = ParseStringFile(*text, (Engine::Resources::Current().Root() / path).string());
    } catch (const Engine::LoadError& error) {
        Engine::Log::Error(error.what());
        return;
    }
    // The map is filled only once the whole file has been parsed, so a LoadError for the file adds
    // no entries.
    for (LocalizedData::LocalizationItem& item : data.items) {
        // Tested before the moves below, because the warning still needs the key. With "ok" given
        // as "Yes" and then "Fine", "Yes" stays.
        if (_localizedText.find(item.key) != _localizedText.end()) {
            Engine::Log::Warning("Key " + item.key + " is already exist");
            continue;
        }
        _localizedText.emplace(std::move(item.key), std::move(item.value));
    }
}

}  // namespace BaseModule::Localization
