#pragma once

#include <array>
#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <string>

#include "base/Bytes.h"
#include "base/List.h"
#include "base/Ref.h"
#include "host/FileDialogs.h"

/// A window operation that the client reports while the server records it.
enum class eRecordOpt : uint8_t { OpenUI = 0, CloseUI = 1 };

/// One record of a recording, as it was last read.
struct RecordData final : Object {
    /// The record's head: size, time, frame and client flag.
    static constexpr int32_t kHeadSize = 17;
    static constexpr int32_t kMaxPacketSize = 65535;

    int32_t PackageSize = 0;
    /// Unix seconds.
    int64_t Timestamp = 0;
    /// Counts fixed steps; 0 plays as soon as it is reached.
    uint32_t Frame = 0;
    /// A window operation that the client reported, rather than a packet of the server.
    bool IsClient = false;
    int32_t PacketSize = 0;
    Bytes PacketData = Bytes(kMaxPacketSize);
    eRecordOpt Opt = eRecordOpt::OpenUI;

    ByteView Packet() const { return ByteView(PacketData).first(static_cast<size_t>(PacketSize)); }
};

/// A stretch of a recording without a long silence.
struct RecordTimePoint {
    int64_t StartTime = 0;
    int64_t EndTime = 0;
    /// Where the stretch's first record begins.
    int64_t FilePos = 0;

    int64_t TotalTime() const { return EndTime - StartTime; }
};

/// The recordings of a player's traffic, which the game server makes while the client reports the player's windows,
/// and a log of the local client's window operations. A recording is a run of records without a file header: a head
/// (size, Unix seconds, frame, client flag) and then a packet of the server or the report of a window.
class ReplayTool {
public:
    using OpenFileName = FileDialog;

    /// Records whose times are this far apart, in seconds, begin new time points.
    static constexpr int64_t kTimePointGap = 60;
    static constexpr int64_t kEarliestTime = 1'000'000'000;
    static constexpr int64_t kLatestTime = 10'000'000'000;
    /// The task value by which the server asks for window reports.
    static constexpr int32_t kRecordGroup = 4567;
    static constexpr int32_t kRecordNumber = 1;
    static constexpr const char* kMisaligned = "錄影檔可能已經錯位了,無法正確播放";

    /// The server-driven reporting of window operations is on.
    static inline bool IsRecord = false;
    /// A replay has been started since the last release.
    static inline bool IsPlay = false;
    /// Playback runs and is not paused.
    static inline bool IsPlaying = false;
    /// The local log of window operations is on.
    static inline bool IsClientRecord = false;
    static constexpr const char* suffix = ".replay";
    /// Engine seconds: the time base of the local log.
    static inline float StartTime = 0;
    /// The time points of the open recording, in file order.
    [[clang::no_destroy]] static inline List<RecordTimePoint> RecordTimePointLst;

    /// Listens for logins, logouts, server switches and windows, for the life of the process. Once only.
    static void Initialize();

    /// Lets the user choose a recording, opens it and indexes it. False when nothing was opened.
    static bool ImportPackage();
    /// Takes a recording that is already open, and indexes it; false, with nothing left open, when it has no time.
    static bool OpenRecording(std::unique_ptr<std::istream> recording);
    static bool HasRecording() { return static_cast<bool>(fs); }
    /// Builds the time points of the open recording.
    static void PreAnalysisData();
    /// Reads the next record over the one before it. At the end, or when it cannot be read, playback ends.
    static Ref<RecordData> GetOneData();
    static Ref<RecordData> GetDataByTimePoint(const RecordTimePoint& timePoint);
    /// Closes the recording, and goes back to the server list.
    static void EndPlay();
    static void Release();

    static void OnLoginOver();
    static void OnExchangeServerOver() { OnLoginOver(); }
    static void OnOpenUI(const std::string& uiName);
    static void OnCloseUI(const std::string& uiName);
    static void C2SRecordUIOpt(eRecordOpt opt, const List<std::string>& args);
    static void RecordUIOpt(eRecordOpt opt, const std::string& uiName);
    static void StartRecord();
    static void EndRecord();
    /// Has a new local log begin when none is open; the packet itself is not kept.
    static void RecordProtocol(ByteView packet);
    /// Logs the text as an error, and adds it to the desktop's text log.
    static void RecordString(const std::string& text);

    static bool GetOFN(OpenFileName& dialog);
    static bool GetSFN(OpenFileName& dialog);

private:
    static void OnWindow(eRecordOpt opt, const std::string& uiName);
    static void OpenLocalLog();
    /// A new file of the desktop, named by the server's time.
    static std::ofstream CreateOnDesktop(std::string_view extension);
    static void CloseRecording();
    static void CloseLocalLog();
    static void ReadRecord();

    /// The recording being played.
    [[clang::no_destroy]] static inline std::unique_ptr<std::istream> fs;
    /// The local log of window operations: a handle of its own, so that logging never touches a recording.
    [[clang::no_destroy]] static inline std::unique_ptr<std::ofstream> logFs;
    [[clang::no_destroy]] static inline Ref<RecordData> rd;
    static inline std::array<uint8_t, 8> bufferShort{};
    [[clang::no_destroy]] static inline std::unique_ptr<std::ofstream> sw;
    static inline bool sIsListening = false;
};
