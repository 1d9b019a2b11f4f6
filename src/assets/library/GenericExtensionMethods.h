#pragma once

#include <string>

#include "base/Dictionary.h"
#include "base/List.h"

/// Operations on lists that give a new list and leave their own alone (but for `Reverse`), and on nested maps.
/// A range is cut to the list's end.
namespace ZebPack::GenericExtensionMethods {

template <class T>
List<T> Insert(List<T> ts, std::type_identity_t<T> data, int32_t index) {
    ts.Insert(std::min(index, ts.Count()), std::move(data));
    return ts;
}

template <class T>
List<T> Add(List<T> ts, std::type_identity_t<T> data) {
    return Insert(std::move(ts), std::move(data), INT32_MAX);
}

template <class T>
List<T> Add(List<T> ts, const List<T>& data) {
    ts.AddRange(data);
    return ts;
}

template <class T>
List<T> RemoveAt(List<T> ts, int32_t index) {
    if (index < ts.Count()) ts.RemoveAt(index);
    return ts;
}

template <class T, class Predicate>
int32_t FindIndex(const List<T>& ts, Predicate madch, int32_t startIndex = 0, int32_t count = INT32_MAX) {
    for (int32_t index = startIndex; index < ts.Count() && index - startIndex < count; ++index)
        if (madch(ts[index])) return index;
    return -1;
}

template <class T>
int32_t IndexOf(const List<T>& ts, const std::type_identity_t<T>& data, int32_t startIndex = 0,
                int32_t count = INT32_MAX) {
    return FindIndex(
        ts, [&](const T& element) { return element == data; }, startIndex, count);
}

/// The last match in the same range that `IndexOf` searches.
template <class T>
int32_t LastIndexOf(const List<T>& ts, const std::type_identity_t<T>& data, int32_t startIndex = 0,
                    int32_t count = INT32_MAX) {
    for (int64_t index = std::min<int64_t>(int64_t{startIndex} + count, ts.Count()) - 1; index >= startIndex; --index)
        if (ts[index] == data) return static_cast<int32_t>(index);
    return -1;
}

template <class T>
bool Contains(const List<T>& ts, const std::type_identity_t<T>& data) {
    return ts.Contains(data);
}

template <class T>
bool IsNull(const List<T>& ts) {
    return ts.IsEmpty();
}

template <class T>
T GetFront(const List<T>& ts) {
    return ts.IsEmpty() ? T() : ts.First();
}

template <class T>
T GetLast(const List<T>& ts) {
    return ts.IsEmpty() ? T() : ts.Last();
}

template <class T>
bool Reverse(List<T>& ts) {
    ts.Reverse();
    return true;
}

template <class T>
bool Reverse(List<T>& ts, int32_t startIndex, int32_t count) {
    if (count < 0 || startIndex >= ts.Count()) return false;
    CheckIndex(startIndex, ts.Count());
    std::ranges::reverse(ts.Span().subspan(startIndex, std::min(count, ts.Count() - startIndex)));
    return true;
}

/// One key for each level of the map.
template <class Map, class V, class Key, class... Deeper>
bool TryGetValue(const Map& ts, V& value, const Key& k1, const Deeper&... deeper) {
    const auto* found = ts.Find(k1);
    if (!found) return value = V(), false;
    if constexpr (sizeof...(Deeper) == 0)
        return value = *found, true;
    else
        return TryGetValue(*found, value, deeper...);
}

/// The keys, and last the value to give when they lead to none.
template <class Map, class Key, class... Rest>
auto GetValue(const Map& ts, const Key& k1, const Rest&... rest) {
    if constexpr (sizeof...(Rest) == 1) {
        return ts.GetOr(k1, rest...);
    } else {
        static const typename Map::mapped_type kEmpty;
        const auto* inner = ts.Find(k1);
        return GetValue(inner ? *inner : kEmpty, rest...);
    }
}

}  // namespace ZebPack::GenericExtensionMethods
