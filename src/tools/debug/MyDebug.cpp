/*
 * Entries reach the pages by two ways, the direct Log calls and the listener on the log stream,
 * and both end in AddDebugLog. The pages and the logging switches are static and share one
 * recursive mutex, so a function that holds it may call another that takes it. Nothing is kept
 * until StartLog turns logging on. Each frame steps the gestures while the settings window is open
 * and then draws the overlay from a copy of the current page.
 */
#include "tools/debug/MyDebug.h"

#include "actors/GameActor.h"
#include "base/Immortal.h"
#include "base/Text.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/Utils.h"
#include "engine/platform/Screen.h"
#include "engine/storage/Preferences.h"
#include "tools/debug/SignGesture.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"
#include "world/npc/Npc.h"
#include "world/npc/NpcManager.h"

bool MyDebug::mDebugInfo = false;
bool MyDebug::mShowDebugInfo = false;
std::string MyDebug::mDebugLog;
List<std::string> MyDebug::mDebugLogList;
int32_t MyDebug::mCurDebugLogPage = 0;
int32_t MyDebug::mLogCount = 0;
List<Ref<SignGesture>> MyDebug::m_ListGesture;

namespace {

/// The button side at a scale of 1, in pixels, and the steps between the buttons of a row.
constexpr float kButtonSide = 50;
constexpr float kButtonStep = 60;
/// Where the page view begins, its width, and the size of the text it scrolls over.
constexpr float kPageViewTop = 200;
constexpr float kPageViewWidth = 800;
constexpr float kPageWidth = 1000;
constexpr float kPageHeight = 6400;
constexpr float kPageInset = 8;

// Indexed by the value of LogType, so the order must follow that enum.
constexpr std::array kLogTypeNames{"Error", "Assert", "Warning", "Log", "Exception"};

/// Guards the pages, which the log stream may fill from any thread.
std::recursive_mutex& PagesMutex() { return Immortal<std::recursive_mutex, MyDebug>(); }

// Weak, so registration does not keep the component alive.
WeakRef<MyDebug>& Registered() { return Immortal<WeakRef<MyDebug>, MyDebug>(); }

// Yields only Log, Warning or Error; the log stream has no level for Assert or Exception.
MyDebug::LogType TypeOf(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return MyDebug::LogType::Log;
        case LogLevel::Warning: return MyDebug::LogType::Warning;
        case LogLevel::Error: break;
    }
    return MyDebug::LogType::Error;
}

// Log_Error takes exceptions along with errors but leaves out asserts.
bool IsTaken(MyDebug::MyLogType kind, MyDebug::LogType type) {
    switch (kind) {
        case MyDebug::MyLogType::Log_None: return false;
        case MyDebug::MyLogType::Log_Error:
            return type == MyDebug::LogType::Error || type == MyDebug::LogType::Exception;
        case MyDebug::MyLogType::Log_All: break;
    }
    return true;
}

// Gives the lock back before returning, so that the direct Log calls write to the log without
// holding the pages.
bool IsLogging() {
    const std::lock_guard lock(PagesMutex());
    return MyDebug::mDebugInfo;
}

bool IsOverlayShown() {
    const std::lock_guard lock(PagesMutex());
    return MyDebug::mDebugInfo && MyDebug::mShowDebugInfo;
}

}  // namespace

Ref<MyDebug> MyDebug::Instance() {
    if (const Ref<MyDebug> registered = Registered().Lock()) return registered;
    const Ref<SceneObject> object = SceneObject::FindActive("MyDebug");
    return object ? object->GetComponent<MyDebug>() : nullptr;
}

void MyDebug::OnCreate() {
    Registered() = this;
    {
        const std::lock_guard lock(PagesMutex());
        // AddDebugLog writes to the last page and the page view reads the current one, so the list
        // must have at least one. Pages left by an earlier instance are kept.
        if (mDebugLogList.IsEmpty()) mDebugLogList.Add("");
    }
    // Each listener added here has its matching removal in OnDispose.
    Messenger<>::AddListener(DebugEvents::ShowServerPos, {this, &MyDebug::ShowServerPos});
    Messenger<std::string>::AddListener(MessengerKeyDefine::Key_OpenUI, {this, &MyDebug::OnTrackDebug});
    Messenger<Ref<UIBase>>::AddListener(MessengerKeyDefine::Key_CloseUI, {this, &MyDebug::OnCloseUI});
}

std::string MyDebug::SavedLogPath() { return Utils::GetDocumentPath() + kSavedLogFile; }

void MyDebug::OnStart() {
    // The lambda holds a bare pointer to this component, so the listener must end before the
    // component does.
    mLogStream = std::make_unique<Log::Listener>(
        [this](LogLevel level, std::string_view message) { ProcessExceptionReport(message, "", TypeOf(level)); });
    m_ListGesture.Add(SignGesture::ForFigure(kSignStrokes, kSignPointAngle, {this, &MyDebug::OnPentangleRecognition}));
    if (Preferences::GetInt(kLogNextStartKey) == 1) {
        // The request holds for one start: it is taken back before logging begins, and the next
        // start logs only if it is set again.
        Preferences::SetInt(kLogNextStartKey, 0);
        StartLog(MyLogType::Log_All, true);
    }
}

void MyDebug::OnDispose() {
    // Goes first, since the listener calls into this object.
    mLogStream.reset();
    std::optional<std::string> saved;
    {
        const std::lock_guard lock(PagesMutex());
        // The text is joined under the lock but written after it, so that threads which log need
        // not wait for the file. With logging off nothing is written, and an earlier file stays.
        if (mDebugInfo) saved = Text::Join(mDebugLogList, "");
    }
    if (saved) Utils::WriteFile(SavedLogPath(), AsBytes(*saved));
    Messenger<>::RemoveListener(DebugEvents::ShowServerPos, {this, &MyDebug::ShowServerPos});
    Messenger<std::string>::RemoveListener(MessengerKeyDefine::Key_OpenUI, {this, &MyDebug::OnTrackDebug});
    Messenger<Ref<UIBase>>::RemoveListener(MessengerKeyDefine::Key_CloseUI, {this, &MyDebug::OnCloseUI});
}

// The kind filters only the log stream: even with Log_None, direct entries are kept, as they look
// at mDebugInfo alone.
void MyDebug::StartLog(MyLogType logType, bool showOnUI) {
    const std::lock_guard lock(PagesMutex());
    mLogType = logType;
    mDebugInfo = true;
    mShowDebugInfo = showOnUI;
}

void MyDebug::Log(std::string_view text) {
    if (!IsLogging()) return;
    Log::Info(text);
    AddDebugLog(Format("Log: {0}", text), false);
}

void MyDebug::LogWarning(std::string_view text) {
    if (!IsLogging()) return;
    Log::Warning(text);
    AddDebugLog(Format("LogWarning: {0}", text), false);
}

void MyDebug::LogError(std::string_view text) {
    if (!IsLogging()) return;
    Log::Error(text);
    AddDebugLog(Format("LogError: {0}", text), false);
}

void MyDebug::AddDebugLog(std::string_view log, bool exc) {
    const std::lock_guard lock(PagesMutex());
    // Tested before the entry is added, so it takes 1001 pages to clear, and the new entry then
    // begins the first page.
    if (mDebugLogList.Count() > kMaxPages) ClearLog();
    // On the first page eight stream entries reach 400 and still fit, and the ninth makes 450 and
    // opens a page. That page restarts at 1, so seven more bring it to 351 and the next, at 401,
    // opens another. A direct entry that opens a page restarts it at 20, which leaves room for 380
    // more.
    mLogCount += exc ? kStreamEntryWeight : kDirectEntryWeight;
    const std::string line = std::string(log) + "\n";
    if (mLogCount <= kPageWeight) {
        mDebugLog += line;
        // mDebugLog is the working copy of the last page and replaces it whole after each entry.
        mDebugLogList[mDebugLogList.Count() - 1] = mDebugLog;
    } else {
        mDebugLog = line;
        mDebugLogList.Add(mDebugLog);
        mLogCount = exc ? kNewPageStreamWeight : kNewPageDirectWeight;
    }
}

void MyDebug::ClearLog() {
    const std::lock_guard lock(PagesMutex());
    mDebugLog.clear();
    mDebugLogList.Clear();
    // The page number goes back to 0 and an empty page is added under the same lock, so no other
    // thread finds the list empty or the number past its end.
    mCurDebugLogPage = 0;
    mDebugLogList.Add("");
    mLogCount = 0;
}

// The only place where the kind of message is filtered. The lock is held from the test to the
// entry, so the switches cannot change in between.
void MyDebug::ProcessExceptionReport(std::string_view condition, std::string_view stackTrace, LogType type) {
    const std::lock_guard lock(PagesMutex());
    if (!mDebugInfo || !IsTaken(mLogType, type)) return;
    AddDebugLog(Format("{0}: {1} {2}", kLogTypeNames[static_cast<size_t>(type)], condition, stackTrace), true);
}

// All figures broadcast the same event, so its listeners learn the direction but not the figure;
// only the log line names the handler.
void MyDebug::Recognised(std::string_view handler, bool clockwise) {
    Log::Info("{0}:{1}", handler, clockwise ? "True" : "False");
    Messenger<bool>::Broadcast(DebugEvents::OnPentangleRecognition, clockwise);
}

void MyDebug::OnTriangleRecognition(bool clockwise) { Recognised("OnTriangleRecognition", clockwise); }
void MyDebug::OnQuadrangleRecognition(bool clockwise) { Recognised("OnQuadrangleRecognition", clockwise); }
void MyDebug::OnDoubleQuadrangleRecognition(bool clockwise) { Recognised("OnDoubleQuadrangleRecognition", clockwise); }
void MyDebug::OnDoublePentangleRecognition(bool clockwise) { Recognised("OnDoublePentangleRecognition", clockwise); }

void MyDebug::OnPentangleRecognition(bool clockwise) {
    Recognised("OnPentangleRecognition", clockwise);
    // The broadcast above goes out in any case, and only the window depends on the settings window
    // being open.
    if (CheckGesturePremit()) UIManager::Instance().OpenUI(kDebugWindow);
}

bool MyDebug::CheckGesturePremit() { return UIManager::Instance().IsOpen(kSettingWindow); }

// Together with OnCloseUI keeps a flag that follows the settings window, so that gestures are
// stepped only while it is open.
void MyDebug::OnTrackDebug(const std::string& uiName) {
    if (uiName == kSettingWindow) mCheckGusture = true;
}

void MyDebug::OnCloseUI(const Ref<UIBase>& window) {
    if (window->ClassName() == kSettingWindow) mCheckGusture = false;
}

void MyDebug::ShowServerPos() {
    // An NPC without an actor is passed over.
    for (const auto& [id, npc] : NpcManager::Instance().Npcs())
        if (npc->actor) npc->actor->ShowCube();
}

void MyDebug::OnFrame() {
    // Walks a copy of the list, so that a callback which adds or removes gestures cannot upset the
    // loop.
    if (mCheckGusture)
        for (const Ref<SignGesture>& gesture : List<Ref<SignGesture>>(m_ListGesture)) gesture->Update();
    mGui.Begin();
    if (IsOverlayShown()) DrawOverlay();
    mGui.End();
}

// The page must lie within the list, because DrawPageView indexes with it directly.
void MyDebug::ShowPage(int32_t page) {
    const std::lock_guard lock(PagesMutex());
    mCurDebugLogPage = page;
}

void MyDebug::DrawOverlay() {
    // At the default scale of 2 a button is 100 pixels wide and the next begins 120 from its left
    // edge, which leaves a gap of 20.
    const float side = mScale * kButtonSide;
    const auto height = static_cast<float>(Screen::Height());
    // The open page view has its own row of buttons and takes the place of the two below.
    if (mShowScroll) return DrawPageView(side, height);
    if (mGui.Button({0, height - side, side, side}, "Log")) mShowScroll = true;
    if (mGui.Button({mScale * kButtonStep, height - side, side, side}, "Clear")) ClearLog();
}

void MyDebug::DrawPageView(float side, float height) {
    // The page is copied out, since drawing may log, and the log stream may be waiting for the pages meanwhile.
    std::string page;
    int32_t shown = 0;
    int32_t pageCount = 0;
    {
        const std::lock_guard lock(PagesMutex());
        shown = mCurDebugLogPage;
        page = mDebugLogList[shown];
        pageCount = mDebugLogList.Count();
    }
    mGui.BeginScrollView({0, kPageViewTop, kPageViewWidth, height - kPageViewTop}, scrollViewVector,
                         {0, 0, kPageWidth, kPageHeight});
    mGui.Label({kPageInset, kPageInset, kPageWidth - kPageInset * 2, kPageHeight}, page);
    mGui.EndScrollView();

    // The row sits directly on top of the page view: at a scale of 2 it begins at 200 - 100 = 100.
    const float row = kPageViewTop - side;
    if (mGui.Button({0, row, side, side}, "X")) mShowScroll = false;
    if (mGui.Button({mScale * kButtonStep, row, side, side}, "Clear")) ClearLog();
    // The button call comes before the test of the bound because it also draws: on the first page
    // the button is still there but does nothing.
    if (mGui.Button({mScale * kButtonStep * 2, row, side, side}, "<") && shown > 0) {
        ShowPage(shown - 1);
        // Another page is read from its top, not from where the last one was scrolled to.
        scrollViewVector = Vector2();
    }
    // The page counter is a button of the row that does nothing.
    mGui.Button({mScale * kButtonStep * 3, row, side, side}, Format("{0}/{1}", shown + 1, pageCount));
    // With 3 pages the last has shown at 2, the counter reads 3/3, and 3 < 3 stops the step.
    if (mGui.Button({mScale * kButtonStep * 4, row, side, side}, ">") && shown + 1 < pageCount) {
        ShowPage(shown + 1);
        scrollViewVector = Vector2();
    }
}
