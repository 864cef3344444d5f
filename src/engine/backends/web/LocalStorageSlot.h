#pragma once

#include "engine/backends/web/StorageSlot.h"

namespace Engine {

/// A slot in the page's `localStorage`, under `key`. Storage switched off by the browser (a private
/// window, a blocked site) or full reads and writes as an error, never as an exception.
class LocalStorageSlot final : public StorageSlot {
public:
    explicit LocalStorageSlot(std::string key);

    std::optional<std::string> Read(std::string& error) override;
    bool Write(std::string_view text, std::string& error) override;
    std::string SetAside(std::string_view text, std::string_view suffix) override;
    std::string Name() const override;

private:
    std::string _key;
};

}  // namespace Engine
