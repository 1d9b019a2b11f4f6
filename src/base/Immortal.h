#pragma once

/// The one process-wide T, made on first use and never destructed, so that nothing depends on the order of exit.
/// `Tag` tells apart two instances of one type.
template <class T, class Tag = T>
T& Immortal() {
    static T* const instance = new T();
    return *instance;
}
