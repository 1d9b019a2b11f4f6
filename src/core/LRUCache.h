#pragma once

#include <list>
#include <mutex>
#include <shared_mutex>

#include "base/Dictionary.h"

/// Keeps the entries that were set or fetched most recently. Threads may share it.
template <class TKey, class TValue>
class LRUCache {
public:
    static constexpr int32_t DEFAULT_CAPACITY = 255;

    explicit LRUCache(int32_t capacity = DEFAULT_CAPACITY) : _capacity(capacity < 1 ? DEFAULT_CAPACITY : capacity) {}

    void Set(const TKey& key, TValue value) {
        const std::unique_lock lock(_locker);
        _dictionary.Set(key, std::move(value));
        Touch(key);
        EvictSurplus();
    }

    /// Gives the value type's default on a miss.
    bool TryGet(const TKey& key, TValue& value) {
        const std::unique_lock lock(_locker);
        value = _dictionary.GetOr(key);
        if (!_dictionary.ContainsKey(key)) return false;
        Touch(key);
        return true;
    }

    bool ContainsKey(const TKey& key) const {
        const std::shared_lock lock(_locker);
        return _dictionary.ContainsKey(key);
    }

    int32_t Count() const {
        const std::shared_lock lock(_locker);
        return _dictionary.Count();
    }

    int32_t Capacity() const {
        const std::shared_lock lock(_locker);
        return _capacity;
    }

    /// A capacity below 1 is ignored.
    void SetCapacity(int32_t capacity) {
        const std::unique_lock lock(_locker);
        if (capacity < 1) return;
        _capacity = capacity;
        EvictSurplus();
    }

    /// Copies, since a view could not be read safely outside the lock.
    List<TKey> Keys() const {
        const std::unique_lock lock(_locker);
        return _dictionary.Keys();
    }

    List<TValue> Values() const {
        const std::unique_lock lock(_locker);
        return _dictionary.Values();
    }

private:
    void Touch(const TKey& key) {
        _linkedList.remove(key);
        _linkedList.push_front(key);
    }

    void EvictSurplus() {
        for (; _dictionary.Count() > _capacity; _linkedList.pop_back()) _dictionary.Remove(_linkedList.back());
    }

    int32_t _capacity;
    mutable std::shared_mutex _locker;
    Dictionary<TKey, TValue> _dictionary;
    std::list<TKey> _linkedList;  // the most recently used first
};
