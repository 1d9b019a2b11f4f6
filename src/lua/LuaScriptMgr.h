#pragma once

#include <optional>
#include <string>

#include "base/Dictionary.h"
#include "core/Messenger.h"
#include "engine/scene/Component.h"
#include "lua/LuaEnv.h"

class Bundle;
class ILuaSystemEntry;

/// Hosts the one script environment: loads the scripts, drives their entry table, and is the way to their values.
/// The static operations find nothing, and do nothing, while there is no manager.
class LuaScriptMgr final : public Component {
public:
    class LuaCommonMessenger;

    static constexpr std::string_view LuaAssetNamePrefix = "Assets/BuildRes/lua/";
    static constexpr float GCInterval = 1.0f;

    static Ref<LuaScriptMgr> Instance();
    static bool IsLuaEnvDisposed();
    static Ref<LuaEnv> GloablLuaEnv();

    /// A global as a `T`: a `LuaInterface`, `LuaTable` or `LuaFunction` (each by `Ref`), a `Delegate` or a value.
    /// Empty, 0 or false when there is none; throws `LuaError` when it is of another kind.
    template <class T>
    static LuaRead<T> GetLuaMember(std::string_view memberName) {
        return GloablLuaEnv() ? GloablLuaEnv()->Global()->Get<T>(memberName) : LuaRead<T>();
    }

    /// The same at a dotted path: `GetLuaMemberInPath<int32_t>("Family.LowFamilyMoney")`.
    template <class T>
    static LuaRead<T> GetLuaMemberInPath(std::string_view path) {
        return GloablLuaEnv() ? GloablLuaEnv()->Global()->GetInPath<T>(path) : LuaRead<T>();
    }

    /// The path of a new private copy of a script class; empty without an entry table.
    static std::string CopyTable(std::string_view className);
    static void DestroyCopyedTable(std::string_view luaTableName);

    /// Hands a table that the scripts registered over to them.
    static void OnConfigLoad(std::string_view config, ByteView bytes);
    /// Decodes one tagged value and gives it to `ClientEvent:OnServerCall`. Every failure is logged.
    static void OnServerCall(ByteView buf, int32_t bufOffset, int32_t dataSize);

    bool IsInitialized() const { return mIsInitialized; }
    /// Moves only when the scripts need more than one frame.
    float FileLoadProgress() const { return mFileLoadProgress; }
    /// Why the scripts have not started, to be shown to the player; empty while nothing is wrong.
    const std::string& StartError() const { return mStartError; }

    /// These give the results, of which there are none when nothing ran.
    List<Any> DoString(std::string_view text) { return mLuaEnv->DoString(text); }
    /// Runs a script at most once.
    List<Any> DoFile(std::string name);
    List<Any> CallLuaFunction(std::string_view name, const List<Any>& args = {});
    Ref<LuaTable> GetLuaTable(std::string_view name);

    /// The text of a script. `name` comes back as the name of its asset.
    std::optional<Bytes> Loader(std::string& name);

private:
    void OnCreate() override;
    void OnStart() override { StartRoutine(RunStartSequence()); }
    void OnFrame() override;
    void OnFixedStep() override;
    void OnDispose() override;

    Routine RunStartSequence();
    Routine WaitForBundle();
    /// False, with `StartError` set, when `step` throws.
    bool TryStartStep(const std::function<void()>& step);
    void StartScripts();
    void LiftRestriction() { mRestrictUpdate = false; }
    template <class T>
    Ref<LuaReference> CachedGlobal(std::string_view name);

    Subscriptions mSubscriptions;
    Ref<LuaEnv> mLuaEnv;
    float mLastGCTime = 0;
    HashSet<std::string> mFileLoadedList;
    Dictionary<std::string, Ref<LuaReference>> mGlobalTableAndFuncCahceDic;
    Ref<Bundle> mScriptBundle;
    Ref<ILuaSystemEntry> mSystemEntry;
    Ref<LuaCommonMessenger> mCommonMessenger;
    /// Thins out the scripts' frames, which leaves the time to the table loader.
    bool mRestrictUpdate = true;
    float mFileLoadProgress = 0;
    bool IsSimulateEditorMode = false;
    bool mIsInitialized = false;
    std::string mStartError;
};
