/*
 * Keeps the player's profile as values in Storage and tells listeners when they are written.
 * Setters store first and call Changed second, so a listener that reads the property back gets the
 * new value. Looks are stored as their enum numbers, and the owned items as one array of such
 * numbers. Everything that asks about owned items goes through ReadOwnedItems, which repairs what
 * it returns but does not write; only WriteOwnedItems changes the stored list.
 */
#include "data/UserData.h"

#include <algorithm>
#include <utility>

#include "data/PreferenceKeys.h"
#include "data/Saturating.h"
#include "data/Storage.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/loop/EngineContext.h"

namespace Checkpoint {

namespace {

// The stored number is the enum's own value, so renumbering ObjectsType would change what existing
// saves mean.
ObjectsType GetLook(std::string_view key, ObjectsType defValue) {
    return static_cast<ObjectsType>(Storage::GetInt(key, static_cast<int32_t>(defValue)));
}

void SetLook(std::string_view key, ObjectsType value) {
    Storage::SetInt(key, static_cast<int32_t>(value));
}

/// A piece of a damaged list as a log line may show it: short, printable ASCII only.
std::string Shown(std::string_view piece) {
    constexpr size_t kLimit = 24;
    std::string text;
    // Double quotes are replaced as well, because the warning puts the piece between quotes.
    // Control characters and bytes outside ASCII become '?'.
    for (char c : piece.substr(0, kLimit))
        text += c >= 0x20 && c < 0x7f && c != '"' ? c : '?';
    // A piece of exactly 24 characters is shown whole; from 25 on it is cut and marked with dots.
    if (piece.size() > kLimit)
        text += "...";
    return text;
}
}  // namespace

UserData& UserData::Instance() {
    Engine::ContextServices& services = Engine::EngineContext::Current().Services();
    if (UserData* profile = services.Find<UserData>())
        return *profile;
    // The constructor is private, so std::make_unique could not call it; `new` works here because
    // this is a member. Ownership passes to the context's services, where the next call finds the
    // profile.
    return services.Attach(std::unique_ptr<UserData>(new UserData()));
}

int32_t UserData::CurrentLevel() const {
    return Storage::GetInt(PreferenceKeys::CurrentLevel, 1);
}

void UserData::AdvanceLevel() {
    SetCurrentLevel(SaturatingAdd(CurrentLevel(), 1));
}

void UserData::SetCurrentLevel(int32_t value) {
    Storage::SetInt(PreferenceKeys::CurrentLevel, value);
    Changed(Type::CurrentLevel);
}

int32_t UserData::Coins() const {
    return Storage::GetInt(PreferenceKeys::Coins, 0);
}

void UserData::SetCoins(int32_t value) {
    Storage::SetInt(PreferenceKeys::Coins, value);
    Changed(Type::Coins);
}

ObjectsType UserData::OfficerUniform() const {
    return GetLook(PreferenceKeys::OfficerUniform, ObjectsType::OfficerUniform1);
}

void UserData::SetOfficerUniform(ObjectsType value) {
    SetLook(PreferenceKeys::OfficerUniform, value);
    Changed(Type::OfficerUniform);
}

ObjectsType UserData::OfficerHat() const {
    return GetLook(PreferenceKeys::OfficerHat, ObjectsType::OfficeHat1);
}

void UserData::SetOfficerHat(ObjectsType value) {
    SetLook(PreferenceKeys::OfficerHat, value);
    Changed(Type::OfficerHat);
}

ObjectsType UserData::OfficerAccessories() const {
    return GetLook(PreferenceKeys::OfficerAccessories, ObjectsType::OfficerAccessories0);
}

void UserData::SetOfficerAccessories(ObjectsType value) {
    SetLook(PreferenceKeys::OfficerAccessories, value);
    Changed(Type::OfficerAccessories);
}

ObjectsType UserData::Desktop() const {
    return GetLook(PreferenceKeys::Desktop, ObjectsType::Desktop1);
}

void UserData::SetDesktop(ObjectsType value) {
    SetLook(PreferenceKeys::Desktop, value);
    Changed(Type::Desktop);
}

ObjectsType UserData::Detector() const {
    return GetLook(PreferenceKeys::Detector, ObjectsType::Detector1);
}

void UserData::SetDetector(ObjectsType value) {
    SetLook(PreferenceKeys::Detector, value);
    Changed(Type::Detector);
}

// Builds the list in three steps: the numbers that parse, in stored order and with any duplicates,
// then the default items still missing, then the unreadable pieces on the side for a later write.
// An absent key yields the defaults, so the second step adds nothing.
UserData::OwnedItems UserData::ReadOwnedItems() const {
    std::vector<int32_t> defaults;
    for (ObjectsType item : DefaultItems)
        defaults.push_back(static_cast<int32_t>(item));
    Storage::ReadableArray stored = Storage::GetReadableArray(PreferenceKeys::PurchasedItems, defaults);
    OwnedItems owned;
    for (int32_t value : stored.values)
        owned.items.push_back(static_cast<ObjectsType>(value));
    // Every player owns the default looks: a damaged list cannot take them away.
    for (ObjectsType item : DefaultItems)
        if (std::find(owned.items.begin(), owned.items.end(), item) == owned.items.end())
            owned.items.push_back(item);
    // The list is read for every store entry: the same damage is told once.
    if (!stored.unreadable.empty() && stored.unreadable != _reportedUnreadable)
        Engine::Log::Warning(
            Engine::Format("Skipped {0} unreadable owned item(s) of \"{1}\" in {2}, the first \"{3}\"; the "
                           "others are kept",
                           stored.unreadable.size(), PreferenceKeys::PurchasedItems, Storage::Location(),
                           Shown(stored.unreadable.front())));
    // Assigned even when nothing was unreadable, so a list that was repaired and then damaged the
    // same way again is reported again. It must come before the move below, which empties
    // `stored.unreadable`.
    _reportedUnreadable = stored.unreadable;
    owned.unreadable = std::move(stored.unreadable);
    return owned;
}

std::vector<ObjectsType> UserData::AllPurchasedItem() const {
    return ReadOwnedItems().items;
}

void UserData::SetAllPurchasedItem(const std::vector<ObjectsType>& items) {
    // Passes no kept pieces, so this replaces the whole stored list, unreadable pieces included.
    // PurchaseItem is the way to add an item without losing them.
    WriteOwnedItems(items, {});
}

void UserData::WriteOwnedItems(const std::vector<ObjectsType>& items, const std::vector<std::string>& kept) {
    std::vector<int32_t> values;
    for (ObjectsType item : items)
        values.push_back(static_cast<int32_t>(item));
    Storage::SetArray(PreferenceKeys::PurchasedItems, values, kept);
    Changed(Type::Purchase);
}

bool UserData::IsPurchased(ObjectsType type) const {
    // Reads through the same repair as the full list, so a default item counts as owned even when
    // the stored text lacks it.
    std::vector<ObjectsType> items = AllPurchasedItem();
    return std::find(items.begin(), items.end(), type) != items.end();
}

void UserData::PurchaseItem(ObjectsType type) {
    if (IsPurchased(type)) {
        Engine::Log::Warning(Engine::Format("Item {0} already purchased", ObjectsTypeName(type)));
        return;
    }
    // What could not be read goes back as it was: a purchase never shortens the stored list.
    OwnedItems owned = ReadOwnedItems();
    // The list read back already contains any default item that was missing, so the write stores
    // those too. A stored "40 x7" is written as 40, the missing defaults, the new item and then
    // "x7".
    owned.items.push_back(type);
    WriteOwnedItems(owned.items, owned.unreadable);
}

void UserData::Changed(Type type) {
    // Outside a transaction the event is raised before this returns. In a transaction it waits for
    // the save, and if the outermost transaction ends by an exception it is dropped, although the
    // new value can already be read.
    Storage::AfterSave([this, type] { onChanged.Raise(type); });
}

}  // namespace Checkpoint
