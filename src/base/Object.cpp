/*
 * Ends an object's life: the last Release leads to Free, and the destructor detaches the weak cell
 * that WeakRefs share.
 */
#include "base/Object.h"

#include "base/Format.h"
#include "base/Ref.h"

void detail::WeakCell::Release() {
    if (--holders == 0) delete this;
}

void detail::ThrowNull(const std::type_info& type, bool destroyed) {
    throw NullError(
        Format(destroyed ? "The {0} has been destroyed" : "The reference to {0} is empty", ReadableName(type)));
}

void detail::ThrowBadCast(const Object& object, const std::type_info& wanted) {
    throw CastError(Format("{0} is not a {1}", ReadableName(typeid(object)), ReadableName(wanted)));
}

Object::~Object() {
    if (!mWeakCell) return;
    // Cleared before the object's own hold is released, so surviving weak references read null.
    mWeakCell->object = nullptr;
    mWeakCell->Release();
}

void Object::Free() {
    // A destructor may refer to its own object, for instance to name a listener that it removes.
    mReferences = 1;
    mDestroyed = true;
    delete this;
}

detail::WeakCell* Object::ShareWeakCell() {
    // A new cell already counts the object as a holder, so the first WeakRef makes two.
    if (!mWeakCell) mWeakCell = new detail::WeakCell{this};
    ++mWeakCell->holders;
    return mWeakCell;
}
