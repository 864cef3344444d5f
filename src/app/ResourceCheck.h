#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Checkpoint {

/// What `checkpoint --check` found in a resource folder.
struct ResourceCheckReport {
    /// Every problem, one line each, naming the file and, where there is one, the field.
    std::vector<std::string> errors;
    /// What the loaders warned about on the way; not counted as problems.
    std::vector<std::string> warnings;
    /// How many files were loaded.
    int files = 0;
};

/// Loads every file of the folder the game would load, eagerly: the scenes, every template (window
/// templates too, which a run builds only when a screen first opens), the state machines and clips,
/// the materials, every image's header, the string files and the configurations. Each file goes
/// through the game's own loader on its own, so one broken file does not hide the others. Then it
/// checks what spans files: every key a label asks for is in both string files; every window id of
/// the windows manager's list is a window's, given once, and every window has its template; every
/// look in the store has a price, a template and an icon; every passenger has a photo.
ResourceCheckReport CheckResources(const std::filesystem::path& resources);

}  // namespace Checkpoint
