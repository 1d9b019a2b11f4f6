#pragma once

#include <cstdint>

/// Bundle files load from `Quick` first, then `Normal`, then `Slow`. `None` and `Num` name no queue.
enum class eAssetLoadQueue : int32_t { None, Quick, Normal, Slow, Num };

/// How far a scene load has come; "Key_LevelLoadState" carries it after the scene's name.
enum class eLevelLoadState : int32_t { None, StartLoad, LoadScene, ActiveScene, ScenePrepareLoaded, SceneLoaded };
