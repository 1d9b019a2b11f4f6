#pragma once

#include "base/Queue.h"
#include "data/TableHandler.h"
#include "engine/scene/Component.h"

class Bundle;

/// Hands each configuration table to the handler registered for it, on the main thread: the foreground tables one to
/// a frame behind the loading screen, the others in spare time during login, and last the task and map files.
/// A table that is missing or fails is logged, and the load goes on to "Key_ConfigLoadFinish".
class TableMgr final : public Component {
public:
    static constexpr std::string_view SettingBundleName = "settings";

    static TableMgr& Instance();
    static bool Exists();

    /// A name that changes pass goes to the end of its new one.
    void AddHandler(std::string_view configName, TableHandler callback, bool background);
    /// The table goes to the scripts.
    void LuaAddHandler(std::string_view configName, bool background);
    void RemoveHandler(std::string_view configName);

    /// Fetches the tables' bytes; only the first call counts.
    void StartLoad();
    /// Lets the foreground pass run, once the bytes are there.
    void StartParseConfig() { mStartParseConfig = true; }
    void LoadForegroundConfig() { StartRoutine(ParseCfg()); }
    void StartLoadConfigBackground();

    /// The counts behind these four are reset when the whole load finishes.
    bool IsForegroundLoadFinish() const { return mForegroundProgress == mForegroundLoadList.Count(); }
    bool IsBackgroundLoadFinish() const { return mBackgroundProgress == mBackgroundLoadList.Count(); }
    float ForegroundProgress() const;
    float BackgroundProgress() const;
    bool IsFinish() const { return mIsFinish; }
    /// The bundle could not be opened, so the load will never finish.
    bool HasFailed() const { return mHasFailed; }

    const List<std::string>& ForegroundTables() const { return mForegroundLoadList; }
    const List<std::string>& BackgroundTables() const { return mBackgroundLoadList; }

private:
    struct ExtraTableData {
        std::string BundlePath;
        std::string AssetPath;
        std::string Extensions;
        Callback<TableSet> TableLoadedCallBack;
    };

    void OnCreate() override;
    void OnFixedStep() override;

    void Initialize();
    void OnAssetLoaded(const Ref<Bundle>& bundle);
    Routine CacheConfigs(Ref<Bundle> bundle);
    Routine ParseCfg();
    Routine RunBackgroundPass();
    bool ConfigCallback(const std::string& config);
    void LoadNextExtraTable();
    void OnAssetBundleLoaded(const Ref<Bundle>& bundle);
    void FinishLoad();

    Dictionary<std::string, TableHandler> mConfigLoadDic;
    List<std::string> mForegroundLoadList;
    List<std::string> mBackgroundLoadList;
    TableSet mTableContentDic;
    Queue<ExtraTableData> mExtTableList;
    int32_t mForegroundProgress = 0;
    int32_t mBackgroundProgress = 0;
    bool mIsLoadAsset = false;
    bool mIsTreadRun = false;  // the background pass, or an extra set, is under way
    bool mStartParseConfig = false;
    bool mIsFinish = false;
    bool mHasFailed = false;
};

/// Registers a feature's operation for some tables of one pass.
struct TableRegistrar {
    TableMgr& tables;
    bool background;

    /// `Load` takes the bytes, with or without the name before them. It is static, or a method of a class that has
    /// `Instance()`.
    template <auto Load>
    void Add(std::initializer_list<std::string_view> names) const {
        for (const std::string_view name : names) tables.AddHandler(name, &Hand<Load>, background);
    }

private:
    template <class Member, class Class>
    static Class& InstanceFor(Member Class::*) {
        return Class::Instance();
    }

    template <auto Load>
    static void Hand(std::string_view name, const ByteView& data) {
        const auto call = [&](auto&... self) {
            if constexpr (std::is_invocable_v<decltype(Load), decltype(self)..., ByteView>)
                std::invoke(Load, self..., data);
            else
                std::invoke(Load, self..., name, data);
        };
        if constexpr (std::is_member_function_pointer_v<decltype(Load)>)
            call(InstanceFor(Load));
        else
            call();
    }
};
