#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine::Testing {

using Log = std::vector<std::string>;

/// Every hook a probe saw, as "Label:Hook", in the order the engine ran them. Shared by all probes so a
/// test sees the interleaving across objects.
class HookLog {
public:
    static void Add(std::string entry) { Entries().push_back(std::move(entry)); }
    static void Clear() { Entries().clear(); }
    /// The entries so far, and a fresh start, so a test can check one step at a time.
    static Log Take() { return std::exchange(Entries(), {}); }

private:
    static Log& Entries() {
        static Log entries;
        return entries;
    }
};

}  // namespace Engine::Testing
