#pragma once

#include <tsl/ordered_map.h>

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "base/Format.h"
#include "base/List.h"

/// Mixes the hashes of several values: for the `Hash()` of a record that serves as a key.
template <class... Values>
size_t HashOf(const Values&... values) {
    size_t hash = 0;
    ((hash = (hash ^ std::hash<Values>()(values)) * 0x9E3779B97F4A7C15u, hash ^= hash >> 32), ...);
    return hash;
}

namespace detail {

struct KeyHash {
    template <class K>
    size_t operator()(const K& key) const {
        if constexpr (requires { key.Hash(); })
            return key.Hash();
        else if constexpr (requires { key.first, key.second; })
            return HashOf(key.first, key.second);
        else
            return HashOf(key);
    }
};

template <class K>
[[noreturn]] void ThrowKeyError(std::string_view format, const K& key) {
    if constexpr (std::is_constructible_v<FormatArgument, K>)
        throw KeyError(Format(format, key));
    else
        throw KeyError(Format(format, "?"));
}

}  // namespace detail

/// A hash map with value semantics that keeps insertion order and throws `KeyError` on a missing or duplicate key.
/// A loop over it sees the entries it began with, whatever the loop's body adds or removes.
/// A key needs `==` and either `std::hash` or a `Hash()` member. Removing takes time in proportion to the size.
template <class K, class V>
class Dictionary {
    using Entries = std::deque<std::pair<K, V>>;

public:
    using key_type = K;
    using mapped_type = V;
    /// Text keys are looked up by view, with no copy.
    using Key = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, const K&>;

    Dictionary() = default;
    Dictionary(std::initializer_list<std::pair<K, V>> entries) {
        for (const auto& [key, value] : entries) Add(key, value);
    }
    Dictionary(const Dictionary& other) {
        if (other.mStorage) mStorage = New<Storage>(*other.Shared());
    }
    Dictionary(Dictionary&&) noexcept = default;
    Dictionary& operator=(const Dictionary& other) { return *this = Dictionary(other); }
    Dictionary& operator=(Dictionary&&) noexcept = default;

    int32_t Count() const { return mStorage ? static_cast<int32_t>(Shared()->map.size()) : 0; }
    bool IsEmpty() const { return Count() == 0; }
    bool ContainsKey(Key key) const { return Find(key) != nullptr; }

    /// The value or null; the pointer lasts until an entry is removed.
    V* Find(Key key) {
        if (!mStorage) return nullptr;
        auto found = Shared()->map.find(key);
        return found == Shared()->map.end() ? nullptr : &found.value();
    }
    const V* Find(Key key) const { return const_cast<Dictionary*>(this)->Find(key); }

    /// Never inserts: use `Set` or `GetOrAdd` for that.
    V& operator[](Key key) {
        V* value = Find(key);
        if (!value) detail::ThrowKeyError("The key '{0}' is not in the dictionary", key);
        return *value;
    }
    const V& operator[](Key key) const { return (*const_cast<Dictionary*>(this))[key]; }

    V GetOr(Key key, V fallback = V()) const {
        const V* value = Find(key);
        return value ? *value : fallback;
    }

    /// A copy of the value, which outlasts the entry.
    std::optional<V> TryGet(Key key) const {
        const V* value = Find(key);
        return value ? std::optional<V>(*value) : std::nullopt;
    }

    V& GetOrAdd(Key key) {
        V* value = Find(key);
        return value ? *value : Append(key, V());
    }

    V& Add(Key key, V value) {
        // One look-up: a value that is not taken stays where it was.
        auto [entry, isNew] = Own().map.try_emplace(K(key), std::move(value));
        if (!isNew) detail::ThrowKeyError("The key '{0}' is already in the dictionary", key);
        return entry.value();
    }

    /// False, changing nothing, when the key is there already.
    bool TryAdd(Key key, V value) { return !ContainsKey(key) && (Append(key, std::move(value)), true); }

    /// Adds, or replaces in place.
    V& Set(Key key, V value) {
        V* old = Find(key);
        return old ? *old = std::move(value) : Append(key, std::move(value));
    }

    bool Remove(Key key) {
        if (!ContainsKey(key)) return false;
        auto& map = Own().map;
        auto found = map.find(key);
        // The value goes last, since its destructor may come back here.
        [[maybe_unused]] const V removed = std::move(found.value());
        map.erase(found);
        return true;
    }

    void Clear() {
        if (IsWalked())
            mStorage = nullptr;
        else if (mStorage)
            Shared()->map.clear();
    }

    List<K> Keys() const {
        List<K> keys;
        for (const auto& entry : *this) keys.Add(entry.first);
        return keys;
    }

    List<V> Values() const {
        List<V> values;
        for (const auto& entry : *this) values.Add(entry.second);
        return values;
    }

    /// The entry at a place in insertion order.
    const std::pair<K, V>& EntryAt(int64_t index) const { return CheckIndex(index, Count()), AllEntries()[index]; }

    auto begin() { return Walk<typename Entries::iterator>(0); }
    auto end() { return Walk<typename Entries::iterator>(Count()); }
    auto begin() const { return Walk<typename Entries::const_iterator>(0); }
    auto end() const { return Walk<typename Entries::const_iterator>(Count()); }

private:
    struct Storage final : Object {
        tsl::ordered_map<K, V, detail::KeyHash, std::equal_to<>> map;
    };

    Storage* Shared() const { return static_cast<Storage*>(mStorage.Identity()); }
    Entries& AllEntries() const { return const_cast<Entries&>(Shared()->map.values_container()); }
    bool IsWalked() const { return mStorage && mStorage->ReferenceCount() > 1; }
    V& Append(Key key, V value) { return Own().map.try_emplace(K(key), std::move(value)).first.value(); }

    template <class Position>
    detail::Walker<Position> Walk(int32_t index) const {
        if (!mStorage) return {};
        return {Shared(), AllEntries().begin() + index};
    }

    Storage& Own() {
        if (!mStorage) {
            mStorage = New<Storage>();
        } else if (IsWalked()) {
            if constexpr (std::is_copy_constructible_v<V>)
                mStorage = New<Storage>(*Shared());
            else
                throw StateError("A dictionary of values that cannot be copied was changed during a walk");
        }
        return *Shared();
    }

    Ref<Object> mStorage;
};

/// A set that keeps insertion order.
template <class T>
class HashSet {
    using Key = typename Dictionary<T, bool>::Key;

public:
    HashSet() = default;
    HashSet(std::initializer_list<T> items) {
        for (const T& item : items) Add(item);
    }

    int32_t Count() const { return mItems.Count(); }
    bool IsEmpty() const { return mItems.IsEmpty(); }
    bool Contains(Key item) const { return mItems.ContainsKey(item); }
    /// False when it was there already.
    bool Add(Key item) { return mItems.TryAdd(item, true); }
    bool Remove(Key item) { return mItems.Remove(item); }
    void Clear() { mItems.Clear(); }
    List<T> Items() const { return mItems.Keys(); }

private:
    Dictionary<T, bool> mItems;
};
