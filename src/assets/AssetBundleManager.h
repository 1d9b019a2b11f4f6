#pragma once

/// Bundle files, their dependencies and their references.
class AssetBundleManager {
public:
    /// Assets are read as loose files of the project rather than from bundles.
    static inline bool IsSimulateEditorMode = false;
};
