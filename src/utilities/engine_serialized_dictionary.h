#pragma once

#include <algorithm>
#include <map>
#include <vector>

namespace Korvath::Utilities {

/// A dictionary whose stored form is two parallel lists, so that any key type fits into a content file.
template <class Key, class Value>
class EngineSerializedDictionary : public std::map<Key, Value> {
public:
    using std::map<Key, Value>::map;

    std::vector<Key> keyData;
    std::vector<Value> valueData;

    /// Writes the pairs into the lists.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : *this) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    /// Rebuilds the pairs from the lists, as far as the shorter one goes. Of a repeated key the later value counts.
    void OnAfterDeserialize() {
        this->clear();
        for (std::size_t i = 0; i < std::min(keyData.size(), valueData.size()); ++i) {
            this->insert_or_assign(keyData[i], valueData[i]);
        }
    }

    template <class Dictionary>
    void FillFromDict(const Dictionary& dictionary) {
        for (const auto& [key, value] : dictionary) {
            this->insert_or_assign(key, value);
        }
    }
};

} // namespace Korvath::Utilities
