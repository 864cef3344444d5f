/*
 * Turns names relative to one folder into text or filled records. A kept text stands in for the
 * file on disk, both when asked whether it exists and when read, while a text that does come from
 * disk is recorded for reloading. Asset texts and configurations both go through ReadFile, so a
 * kept text reaches them too.
 */
#include "engine/assets/Resources.h"

#include <stdexcept>

#include "engine/assets/JsonFieldReader.h"
#include "engine/assets/LoadError.h"
#include "engine/assets/ReadWholeFile.h"
#include "engine/loop/EngineContext.h"

namespace Engine {

Resources& Resources::Current() {
    return EngineContext::Current().Required(EngineContext::Current().resources, "resource folder");
}

bool Resources::HasCurrent() {
    return EngineContext::Exists() && EngineContext::Current().resources != nullptr;
}

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {}

Resources::~Resources() {
    EngineContext::Unhook(this);
}

// For "build/bin/game" this tries "build/bin/resources", then "build/resources". A candidate
// counts only with a "scenes" folder inside; the source tree is the last resort and is not
// checked.
std::filesystem::path Resources::DefaultRoot(const std::filesystem::path& executable) {
    std::filesystem::path folder = executable.parent_path();
    for (const std::filesystem::path& candidate : {folder / "resources", folder.parent_path() / "resources"})
        if (std::filesystem::is_directory(candidate / "scenes"))
            return candidate;
    return std::filesystem::path(CHECKPOINT_SOURCE_DIR) / "resources";
}

std::filesystem::path Resources::Resolve(std::string_view relativePath) const {
    std::filesystem::path relative(relativePath);
    // Asset names come from files and scripts; keep them inside the folder.
    bool escapes = relative.is_absolute() || relative.has_root_name();
    // Whole parts are compared: "a/../b" is refused although it would end up inside, while "a..b"
    // is an ordinary name.
    for (const auto& part : relative)
        if (part == "..")
            escapes = true;
    if (escapes)
        throw LoadError("Resource path '" + std::string(relativePath) + "' leaves the resource folder");
    return _root / relative;
}

bool Resources::Exists(std::string_view relativePath) const {
    std::error_code error;
    // A failing file system query counts as absent, but a path that leaves the folder still throws
    // from Resolve.
    return _kept.contains(relativePath) || std::filesystem::exists(Resolve(relativePath), error);
}

std::string Resources::ReadFile(std::string_view relativePath) const {
    std::filesystem::path path = Resolve(relativePath);
    // Returned without being recorded, so TextsRead goes on holding what the disk last gave.
    if (auto kept = _kept.find(relativePath); kept != _kept.end())
        return kept->second;
    std::string text = ReadWholeFile(path);
    _textsRead.insert_or_assign(std::string(relativePath), text);
    return text;
}

void Resources::Keep(std::string_view relativePath, std::string text) {
    _kept.insert_or_assign(std::string(relativePath), std::move(text));
}

const std::string* Resources::KeptText(std::string_view relativePath) const {
    auto kept = _kept.find(relativePath);
    return kept == _kept.end() ? nullptr : &kept->second;
}

void Resources::StopKeeping(std::string_view relativePath) {
    if (auto kept = _kept.find(relativePath); kept != _kept.end())
        _kept.erase(kept);
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    // The order decides: with both files present, the .json one wins.
    for (const char* ending : {".json", ".txt"}) {
        std::string candidate = std::string(path) + ending;
        if (Exists(candidate))
            return ReadFile(candidate);
    }
    return std::nullopt;
}

void Resources::LoadConfigFields(std::string_view name, const std::function<void(FieldVisitor&)>& visit,
                                 FileText shown) const {
    std::string file = std::string(name) + ".json";
    std::string fullName = (_root / file).string();
    nlohmann::json document = ParseJson(ReadFile(file), fullName, shown);
    JsonFieldReader reader(document, fullName, nullptr);
    visit(reader);
    // Has to follow the visit, which is what asks for the keys.
    reader.CheckAllKeysUsed();
}

}  // namespace Engine
