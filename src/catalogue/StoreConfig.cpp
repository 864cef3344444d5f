/*
 * Loads the store's price lists and answers questions about them by slot or by item. Load fills
 * the arrays from the asset, then BuildPriceMap derives the slots and the lookup map from them.
 * GetStoreItem reads that map and Items reads the arrays, so a change to the arrays needs
 * BuildPriceMap again.
 */
#include "catalogue/StoreConfig.h"

#include <stdexcept>
#include <string>

#include "engine/assets/LoadError.h"
#include "engine/core/Format.h"

namespace Checkpoint {

namespace {
// The array the file keeps the slot's items in.
template <class Config>
auto& ListOf(Config& config, LookSlot slot) {
    // Config is deduced as const or not, so BuildPriceMap gets writable lists and Items read-only
    // ones.
    switch (slot) {
        case LookSlot::Desktop: return config.desktopItems;
        case LookSlot::Detector: return config.detectorItems;
        case LookSlot::Uniform: return config.officerUniformItems;
        case LookSlot::Hat: return config.officerHeadItems;
        case LookSlot::Glasses: return config.officerAccessoriesItems;
    }
    throw std::invalid_argument("No such look slot");
}
}  // namespace

StoreConfig StoreConfig::Load(const Engine::Resources& resources) {
    StoreConfig config;
    resources.LoadConfig(AssetName, config);
    try {
        config.BuildPriceMap();
    } catch (const std::invalid_argument& error) {
        // A repeated item becomes a load error with the file's path in front, like other faults in
        // the asset.
        throw Engine::LoadError((resources.Root() / (std::string(AssetName) + ".json")).string() + ": " +
                                error.what());
    }
    return config;
}

void StoreConfig::BuildPriceMap() {
    std::map<ObjectsType, StoreItem> prices;
    for (LookSlot slot : kLookSlots) {
        for (StoreItem& item : ListOf(*this, slot)) {
            // Set before the copy goes into the map, so the array's item and the map's record
            // carry the same slot.
            item.slot = slot;
            if (!prices.emplace(item.type, item).second)
                throw std::invalid_argument(
                    Engine::Format("Item {0} has more than one price", ObjectsTypeName(item.type)));
        }
    }
    _prices = std::move(prices);
}

std::span<const StoreItem> StoreConfig::Items(LookSlot slot) const {
    return ListOf(*this, slot);
}

const StoreItem& StoreConfig::GetStoreItem(ObjectsType type) const {
    auto it = _prices.find(type);
    if (it == _prices.end())
        throw std::out_of_range(
            Engine::Format("Item {0} has no price in the store configuration", ObjectsTypeName(type)));
    // The reference points into _prices and does not outlive the next successful BuildPriceMap.
    return it->second;
}

}  // namespace Checkpoint
