/*
 * Owns the Lua environment, starts the scripts over several frames and passes frame, config and
 * server events on to them. OnCreate must come first, as it publishes the manager and creates the
 * environment. RunStartSequence then waits for the script bundle, runs the preload script and the
 * files it lists, and starts the script entry; from then on Loader refuses further files. Updates
 * run at a reduced rate until a message or a timeout calls LiftRestriction. Events that need
 * mSystemEntry are dropped while it is null, before the start and after disposal.
 */
#include "lua/LuaScriptMgr.h"

#include "assets/AssetBundleManager.h"
#include "assets/ResourceManager.h"
#include "base/Files.h"
#include "base/Immortal.h"
#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Text.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientConfig.h"
#include "core/defines/ClientHooks.h"
#include "engine/bundle/Bundle.h"
#include "engine/bundle/TextAsset.h"
#include "engine/scene/Time.h"
#include "lua/LuaCodec.h"
#include "lua/SystemEntry.h"
#include "lua/binding/Stack.h"

namespace {

constexpr std::string_view kScriptBundle = "sc.bundle";
constexpr double kSliceMilliseconds = 30;
constexpr float kBundlePatienceSeconds = 30;
constexpr float kRestrictedSeconds = 30;
constexpr int32_t kRestrictedFramePeriod = 60;
constexpr int32_t kRestrictedFixedStepPeriod = 18;

bool gIsLuaEnvDisposed = false;

// OnCreate fills this slot and OnDispose does not empty it, so a manager found here may already be
// disposed; IsLuaEnvDisposed tells the two apart.
Ref<LuaScriptMgr>& TheManager() { return Immortal<Ref<LuaScriptMgr>>(); }

[[noreturn]] void ThrowBundleMissing() { throw FileError(Format("The bundle {0} has not loaded", kScriptBundle)); }

// Turns a script name into an asset name: "ui/main" and "ui/main.lua" both become "ui/main.bytes"
// behind the prefix. A dot counts as an extension only after the last slash, so "v1.2/main" has
// none and also gets ".bytes".
std::string AssetNameOf(std::string name) {
    const size_t mark = name.find_last_of("./\\");
    const bool hasExtension = mark != name.npos && name[mark] == '.' && mark + 1 < name.size();
    if (!hasExtension) {
        name += ".bytes";
    } else if (Text::EqualsIgnoreCase(name.substr(mark), ".lua")) {
        name.replace(mark, name.npos, ".bytes");
    }
    // A name that contains "Assets" is taken as a full path and gets neither the prefix nor the
    // change of slashes.
    if (Text::Contains(name, "Assets")) return name;
    return Text::Replace(std::string(LuaScriptMgr::LuaAssetNamePrefix) + name, "\\", "/");
}

// Rewrites `name` in place, so the caller sees the slashed form. "ui.main.lua" becomes "ui.main"
// and then "ui/main". The extension has to go first, or its dot would turn into a slash as well.
std::optional<Bytes> ReadLooseScript(std::string& name) {
    if (Text::ToLower(name).ends_with(".lua")) name.resize(name.rfind('.'));
    name = Text::Replace(name, ".", "/");
    const std::string path = Format("{0}{1}.lua", LuaScriptMgr::LuaAssetNamePrefix, name);
    return IsConfined(path) ? Files::TryRead(path) : std::nullopt;
}

void CallClientEvent(lua_State* state) {
    try {
        lua_getglobal(state, "ClientEvent");
        const Ref<LuaTable> clientEvent =
            lua_istable(state, -1) ? LuaEnv::Of(state).Refer(state, -1).As<LuaTable>() : nullptr;
        if (!clientEvent) throw LuaError("The scripts have no table ClientEvent");
        Any value;
        // The decoded message is expected at stack index 1. The global was pushed above it, so
        // that index still holds.
        Binding::Read(state, 1, Reflect::kType<Any>, &value);
        clientEvent->CallMethod("OnServerCall", value);
    } catch (const LuaError&) {
        Log::Error("ClientEvent:OnServerCall call error");
        // Logged here and thrown on, so the caller's protection still sees the failure.
        throw;
    }
}

}  // namespace

Ref<LuaScriptMgr> LuaScriptMgr::Instance() { return TheManager(); }

bool LuaScriptMgr::IsLuaEnvDisposed() { return gIsLuaEnvDisposed; }

Ref<LuaEnv> LuaScriptMgr::GloablLuaEnv() { return TheManager() ? TheManager()->mLuaEnv : nullptr; }

void LuaScriptMgr::OnCreate() {
    TheManager() = this;
    gIsLuaEnvDisposed = false;
    mLuaEnv = New<LuaEnv>([this](std::string& name) { return Loader(name); });
    IsSimulateEditorMode = AssetBundleManager::IsSimulateEditorMode;
    mSubscriptions.Add(MessengerKeyDefine::Key_ConfigLoadFinish, {this, &LuaScriptMgr::LiftRestriction});
    // In this mode scripts are read from loose files, so no bundle is requested.
    if (IsSimulateEditorMode) return;
    ResourceManager::Instance().LoadAllAssets(kScriptBundle, eAssetLoadQueue::Normal, this,
                                              [self = WeakRef(this)](std::string_view, const Ref<Bundle>& bundle) {
                                                  // The load can finish after the manager is gone, so
                                                  // the callback holds it weakly.
                                                  if (!self) return;
                                                  self->mScriptBundle = bundle;
                                                  // ThrowBundleMissing always throws; running it as a
                                                  // step gets the error logged and kept in mStartError
                                                  // instead of escaping into the loader.
                                                  if (!bundle) self->TryStartStep(ThrowBundleMissing);
                                              });
}

void LuaScriptMgr::OnDispose() {
    mSubscriptions.RemoveAll();
    // The entry and the messenger go while the environment is still alive, because the entry's
    // OnDispose may run script code. The exchange empties the member before the call, so events
    // that arrive meanwhile find no entry.
    if (mSystemEntry) Guarded("SystemEntry:OnDispose", [&] { std::exchange(mSystemEntry, nullptr)->OnDispose(); });
    if (mCommonMessenger) std::exchange(mCommonMessenger, nullptr)->UnRegisterEvent();
    Hooks().releaseScriptListeners();
    mLuaEnv->Dispose();
    gIsLuaEnvDisposed = true;
}

std::optional<Bytes> LuaScriptMgr::Loader(std::string& name) {
    // After the start a late require fails too, so scripts must load what they need before Init
    // returns.
    if (mIsInitialized) {
        Log::Error("not allowed load lua:{0} after lua is initialized", name);
        return std::nullopt;
    }
    // Recorded under the name as requested, before it is rewritten below, because DoFile compares
    // that form. A file that another script already required is therefore not run again by DoFile.
    mFileLoadedList.Add(name);
    if (IsSimulateEditorMode) return ReadLooseScript(name);

    name = AssetNameOf(name);
    if (!mScriptBundle) {
        Log::Error("Script AssetBundle null!");
        return std::nullopt;
    }
    const Ref<TextAsset> script = mScriptBundle->Load<TextAsset>(Text::ToLower(name));
    return script ? std::optional(script->Content()) : std::nullopt;
}

List<Any> LuaScriptMgr::DoFile(std::string name) {
    const std::optional<Bytes> text = mFileLoadedList.Contains(name) ? std::nullopt : Loader(name);
    // Loader has rewritten `name` by now, so the chunk carries the resolved name. A file already
    // loaded and a file without text both give an empty list.
    return text ? mLuaEnv->DoString(AsText(*text), name) : List<Any>();
}

// Stores a reference only once it is found with the wanted type, so a global that is missing now
// is looked up again next time. A stored one is returned as it is, even if a script has since
// given the global another value.
template <class T>
Ref<LuaReference> LuaScriptMgr::CachedGlobal(std::string_view name) {
    if (const Ref<LuaReference>* cached = mGlobalTableAndFuncCahceDic.Find(name)) return *cached;
    const Any value = GetLuaMember<Any>(name);
    const Ref<LuaReference>* reference = value.Find<Ref<LuaReference>>();
    return reference && reference->As<T>() ? mGlobalTableAndFuncCahceDic.Add(name, *reference) : nullptr;
}

List<Any> LuaScriptMgr::CallLuaFunction(std::string_view name, const List<Any>& args) {
    const Ref<LuaReference> function = CachedGlobal<LuaFunction>(name);
    return function ? function.Cast<LuaFunction>()->CallWith(args) : List<Any>();
}

Ref<LuaTable> LuaScriptMgr::GetLuaTable(std::string_view name) { return CachedGlobal<LuaTable>(name).As<LuaTable>(); }

Routine LuaScriptMgr::WaitForBundle() {
    const float start = Time::Now();
    while (!mScriptBundle) {
        // The error is reported once, since mStartError is no longer empty afterwards. The wait
        // goes on, and a bundle that arrives late clears the error and lets the start continue.
        if (mStartError.empty() && Time::Now() - start > kBundlePatienceSeconds) {
            TryStartStep(ThrowBundleMissing);
        }
        co_await NextFrame();
    }
    mStartError.clear();
}

// Turns an exception into false, so the coroutine must end itself when it gets that. The whole
// message is logged, but only its first line is kept in mStartError.
bool LuaScriptMgr::TryStartStep(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        Log::Error("The scripts cannot start: {0}", error.what());
        mStartError = Text::Split(error.what(), '\n').First();
        return false;
    }
}

Routine LuaScriptMgr::RunStartSequence() {
    if (!IsSimulateEditorMode && !mScriptBundle) co_await WaitForBundle();
    const Stopwatch total;
    List<std::string> names;
    const auto preload = [&] {
        // Must run before the lookup below, because this script is expected to define the list
        // tbLoadScript.
        DoFile("preload");
        const Ref<LuaTable> list = GetLuaMember<LuaTable>("tbLoadScript");
        if (!list) throw LuaError("The scripts define no list tbLoadScript");
        names = list->As<List<std::string>>();
    };
    if (!TryStartStep(preload)) co_return;

    double loadingTime = total.ElapsedMilliseconds();
    Stopwatch slice;
    for (int32_t index = 0; index < names.Count(); ++index) {
        if (!TryStartStep([&] { DoFile(names[index]); })) co_return;
        // Files run back to back until 30 ms are used up, then the frame is given back. With files
        // of 10 ms each, the third reaches the limit; out of 12 files the progress is then 3 / 12
        // = 0.25.
        if (slice.ElapsedMilliseconds() < kSliceMilliseconds) continue;
        loadingTime += slice.ElapsedMilliseconds();
        mFileLoadProgress = static_cast<float>(index + 1) / static_cast<float>(names.Count());
        co_await NextFrame();
        // Restarted after the wait, so time spent outside this loop counts neither towards the
        // slice nor towards the loading time.
        slice.Restart();
    }
    if (!TryStartStep([this] { StartScripts(); })) co_return;

    // Set after StartScripts, because Init may still load files and Loader refuses them from here
    // on. For the same reason the bundle can be released next.
    mIsInitialized = true;
    if (std::exchange(mScriptBundle, nullptr)) ResourceManager::Instance().ReleaseAllAssets(kScriptBundle, this);
    Log::Info("load lua cost {0}ms,total cost {1}ms", ToInt(loadingTime + slice.ElapsedMilliseconds()),
              ToInt(total.ElapsedMilliseconds()));
    // A fallback in case the message that the configuration has loaded does not arrive within this
    // time.
    co_await Seconds(kRestrictedSeconds);
    LiftRestriction();
}

void LuaScriptMgr::LuaCommonMessenger::RegisterEvent() {
    Hooks().forwardToScriptEntry(mSubscriptions, CommonMessengerEntry);
}

void LuaScriptMgr::StartScripts() {
    mSystemEntry = GetLuaMember<ILuaSystemEntry>("SystemEntry");
    if (mSystemEntry) {
        // The entry is created before its events are registered, so none reaches it too early. The
        // entry is optional, but a missing Init fails the start.
        mSystemEntry->OnCreate();
        mCommonMessenger = New<LuaCommonMessenger>(mSystemEntry);
        mCommonMessenger->RegisterEvent();
    }
    const Ref<LuaFunction> init = GetLuaMember<LuaFunction>("Init");
    if (!init) throw LuaError("The scripts define no function Init");
    init->Call(EditionSettings::LogsInformation);
}

void LuaScriptMgr::OnFrame() {
    // While restricted, only frames whose number is a multiple of 60 pass: 120 does, 119 does not.
    if (mRestrictUpdate && Time::FrameCount() % kRestrictedFramePeriod != 0) return;
    if (mSystemEntry) mSystemEntry->OnFrame();
}

void LuaScriptMgr::OnFixedStep() {
    // This tests the frame number, not a count of fixed steps, so several steps within frame 36
    // all run and those in frame 37 do not. The environment's Tick waits until the restriction is
    // lifted.
    if (mRestrictUpdate && Time::FrameCount() % kRestrictedFixedStepPeriod != 0) return;
    if (!mRestrictUpdate && Time::Now() - mLastGCTime > GCInterval) {
        mLuaEnv->Tick();
        mLastGCTime = Time::Now();
    }
    if (mSystemEntry) mSystemEntry->OnFixedStep();
}

std::string LuaScriptMgr::CopyTable(std::string_view className) {
    return TheManager() && TheManager()->mSystemEntry ? TheManager()->mSystemEntry->CopyTable(className) : "";
}

void LuaScriptMgr::DestroyCopyedTable(std::string_view luaTableName) {
    if (!TheManager() || !TheManager()->mSystemEntry) return;
    // Keeps what follows the last dot: "ui.Bag" becomes "Bag". Without a dot, rfind gives npos,
    // and adding 1 wraps to 0, so the whole name is used.
    TheManager()->mSystemEntry->DestroyCopyedTable(luaTableName.substr(luaTableName.rfind('.') + 1));
}

void LuaScriptMgr::OnConfigLoad(std::string_view config, ByteView bytes) {
    if (TheManager() && TheManager()->mSystemEntry) TheManager()->mSystemEntry->OnConfigLoad(config, bytes);
}

void LuaScriptMgr::OnServerCall(ByteView buf, int32_t bufOffset, int32_t dataSize) {
    if (!GloablLuaEnv()) return;
    Guarded("OnServerCall", [&] {
        GloablLuaEnv()->Protected([&](lua_State* state) {
            // The scripts are called only if the buffer could be decoded. CallClientEvent relies
            // on the decoded value being the first one on this stack.
            if (LuaCodec(state).LoadBuffer2Lua(buf, bufOffset, dataSize)) CallClientEvent(state);
        });
    });
}
