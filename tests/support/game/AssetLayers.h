#pragma once

#include "support/engine/WindowlessTest.h"

/// Creates the object "ResourceLoad" with the four asset layers, as the start-up does, and has them read the manifest.
/// `runFrame` runs one frame of the engine.
void StartAssetLayers(const std::function<void()>& runFrame);

/// An `EngineTest`, or any fixture derived from it, in which assets load from the packed sample:
/// `class BagTest : public WithAssets<ScreenTest>`.
template <class Fixture>
class WithAssets : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        StartAssetLayers([this] { this->RunFrames(); });
    }
};

using AssetTest = WithAssets<WindowlessTest>;
