#pragma once

#include <cstdint>

class Object;

namespace detail {

/// Outlives its object for as long as weak references point at it.
struct WeakCell {
    Object* object = nullptr;
    uint32_t holders = 1;

    void Release();
};

}  // namespace detail

/// The base of everything a `Ref` can point at. The count is not atomic: an object belongs to one thread at a time.
/// An object that was not made by `New` (a member, a local) may be referred to as well, and is never freed by a `Ref`.
class Object {
public:
    Object() = default;
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    /// A destroyed object keeps its memory, but references to it test false and cannot be followed.
    bool IsDestroyed() const { return mDestroyed; }

    uint32_t ReferenceCount() const { return mReferences; }

    /// Called by a pool that takes the object back: every `WeakRef` made so far expires.
    void BumpGeneration() { ++mGeneration; }

protected:
    void MarkDestroyed() { mDestroyed = true; }

private:
    template <class T>
    friend class Ref;
    template <class T>
    friend class WeakRef;

    void Retain() { ++mReferences; }
    void Release() {
        if (--mReferences == 0) Free();
    }
    void Free();
    detail::WeakCell* ShareWeakCell();

    uint32_t mReferences = 1;  // the maker's, which `New` hands to the first Ref
    uint32_t mGeneration = 0;
    detail::WeakCell* mWeakCell = nullptr;
    bool mDestroyed = false;
};
