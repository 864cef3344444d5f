#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/ObjectsType.h"
#include "engine/core/Event.h"

namespace Checkpoint {

/// The player's profile: the day, the coins, the chosen looks and the owned items. It keeps nothing in
/// memory; every read and write goes through Storage, so every write is saved at once. Every write raises
/// onChanged, before it returns and even when the value did not change, so a listener that writes
/// another property nests a notification. Writes grouped in a Storage::Transaction are saved together
/// and raise their notifications after that save, in the order written.
class UserData {
public:
    /// Which part of the profile a notification is about. Values are part of the listeners' contract.
    enum class Type : int32_t {
        CurrentLevel = 0,
        Coins = 1,
        OfficerHat = 2,
        OfficerAccessories = 3,
        OfficerUniform = 4,
        Desktop = 5,
        Detector = 6,
        Purchase = 7,
    };

    /// What every player owns from the start, in stored order: the default look of each slot.
    static constexpr std::array<ObjectsType, 5> DefaultItems = {
        ObjectsType::Detector1, ObjectsType::Desktop1, ObjectsType::OfficeHat1,
        ObjectsType::OfficerAccessories0, ObjectsType::OfficerUniform1};

    /// The run's one profile, a service of the engine context made on first use and gone with it;
    /// listeners stay on it until they remove themselves.
    static UserData& Instance();

    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

    int32_t CurrentLevel() const;
    void SetCurrentLevel(int32_t value);
    /// The next day: CurrentLevel + 1, staying at the largest day rather than wrapping round.
    void AdvanceLevel();
    int32_t Coins() const;
    void SetCoins(int32_t value);
    ObjectsType OfficerUniform() const;
    void SetOfficerUniform(ObjectsType value);
    ObjectsType OfficerHat() const;
    void SetOfficerHat(ObjectsType value);
    /// The glasses slot.
    ObjectsType OfficerAccessories() const;
    void SetOfficerAccessories(ObjectsType value);
    ObjectsType Desktop() const;
    void SetDesktop(ObjectsType value);
    ObjectsType Detector() const;
    void SetDetector(ObjectsType value);

    /// The owned items in stored order, a fresh copy each time, then any default item the list lacks:
    /// DefaultItems when nothing is stored. A piece of the stored list that does not parse is skipped
    /// with one warning (per damage seen) and the rest are kept.
    std::vector<ObjectsType> AllPurchasedItem() const;
    void SetAllPurchasedItem(const std::vector<ObjectsType>& items);

    bool IsPurchased(ObjectsType type) const;
    /// Appends `type` to the owned items (one save, one Purchase notification); an item already owned
    /// only logs a warning. Pieces of the stored list that could not be read are written back after
    /// the items, so nothing stored is lost. Coins are the caller's business.
    void PurchaseItem(ObjectsType type);

    Engine::Event<Type> onChanged;

private:
    struct OwnedItems {
        std::vector<ObjectsType> items;
        std::vector<std::string> unreadable;
    };

    UserData() = default;

    OwnedItems ReadOwnedItems() const;
    void WriteOwnedItems(const std::vector<ObjectsType>& items, const std::vector<std::string>& kept);
    void Changed(Type type);

    // The unreadable pieces last warned about, so reading the same damaged list again stays quiet.
    mutable std::vector<std::string> _reportedUnreadable;
};

}  // namespace Checkpoint
