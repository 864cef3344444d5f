#pragma once

namespace Engine {

/// Whether a file's own bytes may appear in its error messages. A file that holds a secret (a
/// request salt, a service's key) is read with Hidden: its errors name the file, the line and the
/// column, and quote nothing, since the bytes around a typo are often the secret itself.
enum class FileText { Quoted, Hidden };

}  // namespace Engine
