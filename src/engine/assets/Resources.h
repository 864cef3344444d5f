#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/FileText.h"
#include "engine/scene/FieldVisitor.h"

namespace Engine {

/// The resource folder: text assets by path without extension, configuration assets by name.
/// Paths given to it never leave the folder.
class Resources {
public:
    /// The current engine context's; throws std::logic_error when it has none.
    static Resources& Current();
    static bool HasCurrent();

    explicit Resources(std::filesystem::path root);
    /// Stops being the current context's.
    ~Resources();
    Resources(const Resources&) = default;
    Resources& operator=(const Resources&) = default;

    /// The folder to use when none is given: "resources" next to the binary, one level up, or in the source
    /// tree.
    static std::filesystem::path DefaultRoot(const std::filesystem::path& executable);

    const std::filesystem::path& Root() const { return _root; }

    /// The text of the asset at `path` ("Localization/localizedText_en"), trying the .json and .txt
    /// endings; nullopt if there is none.
    std::optional<std::string> LoadText(std::string_view path) const;
    /// The whole file at a path relative to the folder; throws LoadError if it cannot be read.
    std::string ReadFile(std::string_view relativePath) const;
    /// Whether anything is at the path: a folder or a named pipe there is then refused by ReadFile,
    /// naming it, rather than taken for a missing file.
    bool Exists(std::string_view relativePath) const;

    /// What reloading from disk needs: every file read so far with the text last read from it, and a
    /// way to keep a file that no longer loads as it was. A kept file reads (and exists) as its text.
    const std::map<std::string, std::string, std::less<>>& TextsRead() const { return _textsRead; }
    void Keep(std::string_view relativePath, std::string text);
    void StopKeeping(std::string_view relativePath);
    /// The text a kept file reads as; nullptr for a file read from disk.
    const std::string* KeptText(std::string_view relativePath) const;

    /// Fills a record from the configuration asset `<name>.json`; throws LoadError naming the file and
    /// field. A file that holds a secret is read with FileText::Hidden: its errors never quote it.
    template <detail::Record R>
    void LoadConfig(std::string_view name, R& record, FileText shown = FileText::Quoted) const {
        LoadConfigFields(
            name, [&record](FieldVisitor& visitor) { record.VisitFields(visitor); }, shown);
    }

private:
    void LoadConfigFields(std::string_view name, const std::function<void(FieldVisitor&)>& visit,
                          FileText shown) const;
    std::filesystem::path Resolve(std::string_view relativePath) const;

    std::filesystem::path _root;
    mutable std::map<std::string, std::string, std::less<>> _textsRead;
    std::map<std::string, std::string, std::less<>> _kept;
};

}  // namespace Engine
