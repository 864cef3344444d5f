#pragma once

#include <string>
#include <vector>

namespace BaseModule::Localization {

/// The records a string file is read into, by member name.
struct LocalizedData {
    /// One entry: the lookup key and its text (a format pattern).
    struct LocalizationItem {
        std::string key;
        std::string value;
    };

    /// The whole file: its entries in the order they are loaded.
    struct LocalizationData {
        std::vector<LocalizationItem> items;
    };
};

}  // namespace BaseModule::Localization
