#include "data/UserData.h"

#include <algorithm>

#include "data/PreferenceKeys.h"
#include "data/Storage.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Checkpoint {

namespace {
using Lobby::ObjectsType;

ObjectsType GetLook(std::string_view key, ObjectsType defValue) {
    return static_cast<ObjectsType>(Storage::GetInt(key, static_cast<int32_t>(defValue)));
}

void SetLook(std::string_view key, ObjectsType value) {
    Storage::SetInt(key, static_cast<int32_t>(value));
}
}  // namespace

UserData& UserData::Instance() {
    static UserData instance;
    return instance;
}

int32_t UserData::CurrentLevel() const {
    return Storage::GetInt(PreferenceKeys::CurrentLevel, 1);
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

std::vector<ObjectsType> UserData::AllPurchasedItem() const {
    std::vector<int32_t> defaults;
    for (ObjectsType item : DefaultItems)
        defaults.push_back(static_cast<int32_t>(item));
    std::vector<ObjectsType> items;
    for (int32_t value : Storage::GetArray(PreferenceKeys::PurchasedItems, defaults))
        items.push_back(static_cast<ObjectsType>(value));
    return items;
}

void UserData::SetAllPurchasedItem(const std::vector<ObjectsType>& items) {
    std::vector<int32_t> values;
    for (ObjectsType item : items)
        values.push_back(static_cast<int32_t>(item));
    Storage::SetArray(PreferenceKeys::PurchasedItems, values);
    Changed(Type::Purchase);
}

bool UserData::IsPurchased(ObjectsType type) const {
    std::vector<ObjectsType> items = AllPurchasedItem();
    return std::find(items.begin(), items.end(), type) != items.end();
}

void UserData::PurchaseItem(ObjectsType type) {
    if (IsPurchased(type)) {
        Engine::Log::Warning(Engine::Format("Item {0} already purchased", Lobby::ObjectsTypeName(type)));
        return;
    }
    std::vector<ObjectsType> items = AllPurchasedItem();
    items.push_back(type);
    SetAllPurchasedItem(items);
}

}  // namespace Checkpoint
