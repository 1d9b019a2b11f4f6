#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/List.h"
#include "base/Log.h"
#include "base/Symbol.h"
#include "engine/scene/Component.h"
#include "tools/ImmediateGui.h"

class SignGesture;
class UIBase;

namespace DebugEvents {
/// Shows where the server last placed every entity.
inline constexpr Symbol ShowServerPos = "ShowServerPos";
inline constexpr Symbol ServerMissile = "ServerMissile";
/// A sign was recognised: whether it was drawn clockwise.
inline constexpr Symbol OnPentangleRecognition = "OnPentangleRecognition";
}  // namespace DebugEvents

/// The overlay that keeps the log in pages and shows them over the game, and opens the debug window when its sign, a
/// five-pointed star drawn in one stroke, is drawn over the settings window. The client adds it when debug logging is
/// switched on at start-up.
class MyDebug final : public Component {
public:
    enum class MyLogType { Log_None = 0, Log_Error = 1, Log_All = 2 };
    /// The kinds of message of the log stream.
    enum class LogType { Error, Assert, Warning, Log, Exception };

    /// More pages than this clear the log.
    static constexpr int32_t kMaxPages = 1000;
    /// What a page holds, by weight: an entry of the log stream weighs 50, a direct entry 1.
    static constexpr int32_t kPageWeight = 400;
    static constexpr int32_t kStreamEntryWeight = 50;
    static constexpr int32_t kDirectEntryWeight = 1;
    /// A new page starts with this weight.
    static constexpr int32_t kNewPageStreamWeight = 1;
    static constexpr int32_t kNewPageDirectWeight = 20;
    /// The access sign: strokes, and the angle at each point in degrees.
    static constexpr int32_t kSignStrokes = 5;
    static constexpr float kSignPointAngle = 36;
    static constexpr const char* kSettingWindow = "UISetting";
    static constexpr const char* kDebugWindow = "UIDebug";
    /// Preferences: full logging from the next start.
    static constexpr const char* kLogNextStartKey = "UIDebug";
    /// Where an earlier client kept the whole log, in the preferences; the start-up removes it.
    static constexpr const char* kSavedLogKey = "MyDebugLog";
    /// The whole log, saved at shutdown, in the documents folder: a log of any length has no place among the
    /// preferences, which are read at every start.
    static constexpr const char* kSavedLogFile = "MyDebugLog.txt";

    static std::string SavedLogPath();

    /// The one registered at its creation, or else the one on the object named "MyDebug"; empty when there is none.
    static Ref<MyDebug> Instance();

    // The process's log, which any thread may add to.
    static bool mDebugInfo;
    static bool mShowDebugInfo;
    static std::string mDebugLog;
    static List<std::string> mDebugLogList;
    static int32_t mCurDebugLogPage;
    static int32_t mLogCount;
    static List<Ref<SignGesture>> m_ListGesture;

    Vector2 scrollViewVector{};
    bool mShowScroll = false;
    MyLogType mLogType = MyLogType::Log_None;
    bool mCheckGusture = false;
    float mScale = 2;

    void StartLog(MyLogType logType, bool showOnUI);
    /// When logging is on: to the log at that level, and to the pages as a direct entry.
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    /// `exc`: the entry comes from the log stream.
    static void AddDebugLog(std::string_view log, bool exc);
    static void ClearLog();
    /// Hears the log stream.
    void ProcessExceptionReport(std::string_view condition, std::string_view stackTrace, LogType type);

    void OnTriangleRecognition(bool clockwise);
    void OnQuadrangleRecognition(bool clockwise);
    void OnPentangleRecognition(bool clockwise);
    void OnDoubleQuadrangleRecognition(bool clockwise);
    void OnDoublePentangleRecognition(bool clockwise);
    /// The sign opens the debug window only over the settings window.
    bool CheckGesturePremit();

    void OnTrackDebug(const std::string& uiName);
    void OnCloseUI(const Ref<UIBase>& window);
    void ShowServerPos();

    /// The overlay's controls, for tests.
    NOT_REFLECTED const ImmediateGui& Gui() const { return mGui; }

private:
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void OnDispose() override;

    static void Recognised(std::string_view handler, bool clockwise);
    void DrawOverlay();
    void DrawPageView(float side, float height);
    static void ShowPage(int32_t page);

    ImmediateGui mGui;
    std::unique_ptr<Log::Listener> mLogStream;
};
