#pragma once

#include <string_view>

/// Every key the game stores preferences under, in one place so two features never pick the
/// same name by accident. The strings are stored on players' devices: never change one.
namespace Checkpoint::PreferenceKeys {

inline constexpr std::string_view LicenseAgreementShown = "license_agreement_shown";
inline constexpr std::string_view SoundsEnabled = "sounds_enabled";
inline constexpr std::string_view VibroEnabled = "vibro_enabled";
inline constexpr std::string_view CurrentLevel = "current_level";
inline constexpr std::string_view Coins = "coins";
inline constexpr std::string_view OfficerUniform = "officer_uniform";
inline constexpr std::string_view OfficerHat = "officer_hat";
inline constexpr std::string_view OfficerAccessories = "officer_accessories";
inline constexpr std::string_view Desktop = "desktop";
inline constexpr std::string_view Detector = "detector";
inline constexpr std::string_view PurchasedItems = "purchased_items";
inline constexpr std::string_view FsVisit = "fs_visit";

}  // namespace Checkpoint::PreferenceKeys
