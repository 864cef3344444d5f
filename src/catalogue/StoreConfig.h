#pragma once

#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "catalogue/ObjectsType.h"
#include "catalogue/StoreItem.h"
#include "engine/assets/Resources.h"
#include "engine/scene/FieldVisitor.h"

namespace Checkpoint {

/// Every item's price, read from the resource folder's "StoreConfig" asset: one array per look slot, in
/// the order the store shows them, each starting with the default everyone owns.
class StoreConfig {
public:
    static constexpr std::string_view AssetName = "StoreConfig";

    std::vector<StoreItem> desktopItems;
    std::vector<StoreItem> detectorItems;
    std::vector<StoreItem> officerUniformItems;
    std::vector<StoreItem> officerHeadItems;         // hats
    std::vector<StoreItem> officerAccessoriesItems;  // glasses

    /// Reads the asset and builds the price map; throws Engine::LoadError naming the file and the field,
    /// or the item listed twice.
    static StoreConfig Load(const Engine::Resources& resources = Engine::Resources::Current());

    /// Builds the price map from the arrays and marks each item with its array's slot; throws
    /// std::invalid_argument for an item listed twice, leaving the previous map.
    void BuildPriceMap();

    /// The slot's items in the store's order.
    std::span<const StoreItem> Items(LookSlot slot) const;

    /// The item's record; throws std::out_of_range for an item without a price.
    const StoreItem& GetStoreItem(ObjectsType type) const;

    void VisitFields(Engine::FieldVisitor& visitor) {
        Engine::Field(visitor, "desktopItems", desktopItems);
        Engine::Field(visitor, "detectorItems", detectorItems);
        Engine::Field(visitor, "officerUniformItems", officerUniformItems);
        Engine::Field(visitor, "officerHeadItems", officerHeadItems);
        Engine::Field(visitor, "officerAccessoriesItems", officerAccessoriesItems);
    }

private:
    std::map<ObjectsType, StoreItem> _prices;
};

}  // namespace Checkpoint
