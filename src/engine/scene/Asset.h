#pragma once

#include "engine/scene/EngineObject.h"

/// Shared data that components refer to: a texture, a mesh, a clip. It goes with its last reference, or earlier when
/// it is destroyed.
class Asset : public EngineObject {
public:
    const std::string& Name() const final { return mName; }
    void SetName(std::string name) final { mName = std::move(name); }

protected:
    /// Frees what is large, when the asset is destroyed while references to it remain.
    virtual void OnDispose() {}

private:
    void TearDown() final { OnDispose(); }

    std::string mName;
};
