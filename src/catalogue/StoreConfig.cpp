#include "catalogue/StoreConfig.h"

#include <stdexcept>
#include <string>

#include "engine/assets/LoadError.h"
#include "engine/core/Format.h"

namespace Checkpoint {

StoreConfig StoreConfig::Load(const Engine::Resources& resources) {
    StoreConfig config;
    resources.LoadConfig(AssetName, config);
    try {
        config.BuildPriceMap();
    } catch (const std::invalid_argument& error) {
        throw Engine::LoadError((resources.Root() / (std::string(AssetName) + ".json")).string() + ": " +
                                error.what());
    }
    return config;
}

void StoreConfig::BuildPriceMap() {
    std::map<ObjectsType, StoreItem> prices;
    for (const auto* items :
         {&desktopItems, &detectorItems, &officerUniformItems, &officerHeadItems, &officerAccessoriesItems}) {
        for (const StoreItem& item : *items) {
            if (!prices.emplace(item.type, item).second)
                throw std::invalid_argument(
                    Engine::Format("Item {0} has more than one price", ObjectsTypeName(item.type)));
        }
    }
    _prices = std::move(prices);
}

const StoreItem& StoreConfig::GetStoreItem(ObjectsType type) const {
    auto it = _prices.find(type);
    if (it == _prices.end())
        throw std::out_of_range(
            Engine::Format("Item {0} has no price in the store configuration", ObjectsTypeName(type)));
    return it->second;
}

}  // namespace Checkpoint
