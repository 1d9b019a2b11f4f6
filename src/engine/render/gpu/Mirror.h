#pragma once

#include <memory>

namespace gpu {

/// The graphics device's copy of an asset, made when the asset is first drawn.
class Mirror {
public:
    Mirror();
    Mirror(const Mirror&) = delete;
    virtual ~Mirror() = default;

    /// False once the context that it was made in has gone.
    bool IsCurrent() const;

private:
    int mContext;
};

/// Where an asset keeps its mirror.
class MirrorSlot {
public:
    /// Makes the mirror from `arguments` when there is none.
    template <class T, class... Arguments>
    T& Get(const Arguments&... arguments) const {
        if (!mMirror || !mMirror->IsCurrent()) mMirror = std::make_unique<T>(arguments...);
        return static_cast<T&>(*mMirror);
    }

    void Drop() { mMirror.reset(); }
    bool IsEmpty() const { return !mMirror; }

private:
    mutable std::unique_ptr<Mirror> mMirror;
};

class MeshBuffers;
class Programs;
class Surface;
class TextureImage;

}  // namespace gpu
