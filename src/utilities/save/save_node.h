#pragma once

#include "engine/platform/save_node.h"

#include <string>
#include <vector>

namespace Tovarin::Utility::GenericUtilities {

// The save texts are read by the reader of every stored text that reads past damage, which the stored settings share.
using Engine::NonFiniteWords;
using Engine::ParseSavedReal;
using Engine::SaveFormatError;
using Engine::SaveNode;

/// What a record's text held that could not be read.
struct SaveReadReport {
    /// For messages: the members whose values do not fit, as their keys (a dictionary's entry as `field["key"]`),
    /// and where a text stops making sense.
    std::vector<std::string> passedOver;
    /// The fields that took nothing from their damaged members, by name.
    std::vector<std::string> untakenFields;
    /// The fields that took a value, by name.
    std::vector<std::string> takenFields;
    /// The fields for which the text holds no member at all, by name.
    std::vector<std::string> absentFields;
    /// The dictionaries that took some of their entries only, by name.
    std::vector<std::string> partlyTakenFields;
    /// The dictionary entries that broke inside and gave only what of them reads, as `field["key"]` by the field's
    /// name.
    std::vector<std::string> partlyReadEntries;
    /// The keys found more than once, of which the first member counted.
    std::vector<std::string> repeatedKeys;
    /// The fields that took their value from the last good copy, by name.
    std::vector<std::string> fromLastGood;

    /// Nothing was passed over, and no key repeated.
    bool IsWhole() const { return passedOver.empty() && repeatedKeys.empty(); }
};

} // namespace Tovarin::Utility::GenericUtilities
