/*
 * Holds stateless templates over dictionaries and sequences, of which only AddRange changes its
 * container.
 */
#pragma once

#include "base/Dictionary.h"

namespace CollectionsExtension {

/// The value type's default for a missing key.
template <class K, class V>
V GetValue(const Dictionary<K, V>& dict, typename Dictionary<K, V>::Key key) {
    return dict.GetOr(key);
}

template <class K, class V>
List<V> AsList(const Dictionary<K, V>& dict) {
    return dict.Values();
}

template <class K, class V, class Pairs>
Dictionary<K, V>& AddRange(Dictionary<K, V>& dict, const Pairs& pairs, bool replaceExisted) {
    // Without replaceExisted the first value of a key wins, also among repeats within pairs; with
    // it the last one does.
    for (const auto& [key, value] : pairs)
        if (replaceExisted || !dict.ContainsKey(key)) dict.Set(key, value);
    return dict;
}

template <class Sequence>
auto FirstOrDefault(const Sequence& sequence) {
    using Element = std::remove_cvref_t<decltype(*std::begin(sequence))>;
    // An empty sequence gives the same result as one that starts with a default element.
    return std::begin(sequence) == std::end(sequence) ? Element() : *std::begin(sequence);
}

template <class Array, class Action>
void ForEach(const Array& array, Action action) {
    for (const auto& element : array) action(element);
}

}  // namespace CollectionsExtension
