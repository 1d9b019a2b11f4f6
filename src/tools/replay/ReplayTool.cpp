/*
 * Reads recordings for playback, and reports or logs the windows that the player opens and closes.
 * Opening a recording walks it once to find its time points and then rewinds it; ReplayPlayer
 * pulls the records one at a time through GetOneData, which refills a single shared record. Window
 * events arrive through the listeners that Initialize adds, and go to the server or to a local
 * log, depending on the static flags. All state is static, so one recording is open at a time, and
 * its end, a read failure or a logout closes it.
 */
#include "tools/replay/ReplayTool.h"

#include <filesystem>

#include "base/Errors.h"
#include "base/Format.h"
#include "base/Log.h"
#include "core/GameUtils.h"
#include "core/Messenger.h"
#include "core/MessengerKeyDefine.h"
#include "core/defines/ClientHooks.h"
#include "engine/scene/Time.h"
#include "host/HostServices.h"
#include "net/DovNetAgent.h"
#include "net/records/PacketEncoder.h"
#include "net/records/SessionRecords.h"
#include "world/player/Player.h"

namespace {

using namespace MessengerKeyDefine;

/// How far into a record its frame lies: after its size and its time.
constexpr int64_t kSizeAndTime = 12;
/// The dialog's explorer style, file and path that must exist, several files allowed, the current folder kept.
constexpr uint32_t kImportFlags = 0x81A08;
constexpr size_t kImportFileCapacity = 256;
constexpr size_t kImportTitleCapacity = 64;
/// What the desktop's text log begins with, a line at a time.
constexpr std::string_view kFiller = "湊數湊數湊數湊數湊數湊數湊數湊數湊數湊數湊數";
constexpr int32_t kFillerLines = 100;

// Measures by seeking to the end and back. On a stream that has failed, both positions are -1 and
// the result is 0, so callers take it for the end.
int64_t Remaining(std::istream& stream) {
    const std::streampos at = stream.tellg();
    stream.seekg(0, std::ios::end);
    const std::streampos end = stream.tellg();
    stream.seekg(at);
    return static_cast<int64_t>(end - at);
}

template <class T>
T ReadLittleEndian(std::istream& stream, std::array<uint8_t, 8>& buffer) {
    static_assert(sizeof(T) <= 8);
    if (!stream.read(reinterpret_cast<char*>(buffer.data()), sizeof(T)))
        throw FormatError("The recording ends within a record");
    // Builds the value from the last byte down, whatever the byte order of the machine: 2C 01 00
    // 00 gives 0x12C, which is 300.
    uint64_t value = 0;
    for (size_t at = sizeof(T); at-- > 0;) value = value << 8 | buffer[at];
    return static_cast<T>(value);
}

void Skip(std::istream& stream, int64_t count) { stream.seekg(count, std::ios::cur); }

bool IsPlausibleTime(int64_t time) { return time >= ReplayTool::kEarliestTime && time < ReplayTool::kLatestTime; }

}  // namespace

void ReplayTool::Initialize() {
    // A second call would add every listener again, and each window would then be reported twice.
    if (std::exchange(sIsListening, true)) return;
    rd = New<RecordData>();
    Messenger<>::AddListener(Key_PlayerLoginEnd, &ReplayTool::OnLoginOver);
    Messenger<>::AddListener(Key_Logout, &ReplayTool::Release);
    Messenger<>::AddListener(Key_ExchangeServerOver, &ReplayTool::OnExchangeServerOver);
    Messenger<std::string>::AddListener(Key_OpenUITab, &ReplayTool::OnOpenUI);
    Messenger<std::string>::AddListener(Key_OpenUI, &ReplayTool::OnOpenUI);
    Messenger<std::string>::AddListener(Key_UIClosed, &ReplayTool::OnCloseUI);
}

bool ReplayTool::ImportPackage() {
    const Ref<FileDialogs> dialogs = HostServices::fileDialogs;
    if (!dialogs) return false;
    OpenFileName dialog;
    dialog.title = "導入錄影檔";
    dialog.filters = {{"replay文件(*.replay)", "*.replay"}};
    dialog.initialFolder = dialogs->DesktopFolder();
    dialog.fileCapacity = kImportFileCapacity;
    dialog.fileTitleCapacity = kImportTitleCapacity;
    dialog.flags = kImportFlags;
    if (!GetOFN(dialog)) return false;
    auto file = std::make_unique<std::ifstream>(dialog.file, std::ios::binary);
    if (!*file) {
        Log::Error("The recording {0} cannot be read", dialog.fileTitle);
        return false;
    }
    return OpenRecording(std::move(file));
}

bool ReplayTool::OpenRecording(std::unique_ptr<std::istream> recording) {
    // The record may be needed before Initialize has run. It is made once and reused for each
    // read.
    if (!rd) rd = New<RecordData>();
    CloseRecording();
    fs = std::move(recording);
    const bool isIndexed = Guarded("Import the recording", [] {
        PreAnalysisData();
        // Thrown inside the guard so that an empty index takes the same way out as a read error:
        // the recording is closed and the caller gets false.
        if (RecordTimePointLst.IsEmpty()) throw FormatError("The recording holds no record with a time");
    });
    if (!isIndexed) {
        CloseRecording();
        return false;
    }
    // Indexing leaves the stream at its end, possibly in a failed state, in which seekg would do
    // nothing; so the state is cleared before the rewind.
    fs->clear();
    fs->seekg(0);
    return true;
}

void ReplayTool::PreAnalysisData() {
    RecordTimePointLst = {};
    std::istream& file = *fs;
    int64_t prev = 0;
    while (Remaining(file) > 0) {
        const int32_t size = ReadLittleEndian<int32_t>(file, bufferShort);
        const int64_t time = ReadLittleEndian<int64_t>(file, bufferShort);
        // A size below the head would step back, or stand still, for ever.
        if (IsPlausibleTime(time) && size >= RecordData::kHeadSize) {
            // 0 can mark "no record yet" because plausible times start at kEarliestTime. The first
            // time point begins at position 0, so records before it whose time is not plausible
            // are played with it.
            if (prev == 0) {
                // The gap must exceed 60 seconds. Records at 1000000000, 1000000060 and 1000000121
                // make two time points: the second record stays in the first, which ends at
                // 1000000060, and the third opens the next. Its size and time are already read, so
                // its start lies 12 bytes back.
                RecordTimePointLst.Add({.StartTime = time, .FilePos = 0});
            } else if (time - prev > kTimePointGap) {
                RecordTimePointLst.Last().EndTime = prev;
                RecordTimePointLst.Add(
                    {.StartTime = time, .FilePos = static_cast<int64_t>(file.tellg()) - kSizeAndTime});
            }
            Skip(file, size - kSizeAndTime);
            prev = time;
            continue;
        }
        // A record without a plausible time is passed over without touching the time points. The
        // frame and the flag complete the 17 bytes of the head, so that only the packet is left to
        // skip.
        ReadLittleEndian<uint32_t>(file, bufferShort);
        ReadLittleEndian<uint8_t>(file, bufferShort);
        if (size <= RecordData::kHeadSize) {
            // Stops the walk but does not fail it: the time points found so far are kept, and the
            // recording can still be opened.
            Log::Error(kMisaligned);
            break;
        }
        Skip(file, size - RecordData::kHeadSize);
    }
    if (!RecordTimePointLst.IsEmpty()) RecordTimePointLst.Last().EndTime = prev;
}

// Returns the same object on each call, so a record read earlier is overwritten. Callers must take
// what they need from it, such as its frame, before they read on. Null means that playback is over
// and the recording closed.
Ref<RecordData> ReplayTool::GetOneData() {
    if (!fs) return nullptr;
    if (Remaining(*fs) <= 0) {
        EndPlay();
        return nullptr;
    }
    if (!Guarded("Read the recording", ReadRecord)) {
        EndPlay();
        return nullptr;
    }
    return rd;
}

void ReplayTool::ReadRecord() {
    std::istream& file = *fs;
    rd->PackageSize = ReadLittleEndian<int32_t>(file, bufferShort);
    rd->Timestamp = ReadLittleEndian<int64_t>(file, bufferShort);
    rd->Frame = ReadLittleEndian<uint32_t>(file, bufferShort);
    rd->IsClient = ReadLittleEndian<uint8_t>(file, bufferShort) == 1;
    rd->PacketSize = rd->PackageSize - RecordData::kHeadSize;
    // Both checks come before the read, which would otherwise take a negative count or run past
    // the buffer. A size of 17 is allowed and gives an empty packet; the largest record is 65552
    // bytes.
    if (rd->PacketSize < 0)
        throw FormatError(Format("A record of {0} bytes is shorter than its head", rd->PackageSize));
    if (rd->PacketSize > RecordData::kMaxPacketSize)
        throw FormatError(Format("A record of {0} bytes does not fit the buffer", rd->PackageSize));
    if (!file.read(reinterpret_cast<char*>(rd->PacketData.data()), rd->PacketSize))
        throw FormatError("The recording ends within a record");
}

Ref<RecordData> ReplayTool::GetDataByTimePoint(const RecordTimePoint& timePoint) {
    if (!fs) return nullptr;
    // An earlier read may have left the stream failed, and the seek would then have no effect.
    fs->clear();
    fs->seekg(timePoint.FilePos);
    return GetOneData();
}

// Also empties RecordTimePointLst, so indexes into it are no longer valid afterwards.
void ReplayTool::EndPlay() {
    IsPlay = false;
    IsPlaying = false;
    CloseRecording();
    Hooks().backToServerList();
}

// Unlike EndPlay, this does not go back to the server list, and it also ends both kinds of window
// recording. The text log of RecordString stays open.
void ReplayTool::Release() {
    IsPlay = false;
    IsRecord = false;
    IsPlaying = false;
    IsClientRecord = false;
    CloseRecording();
    CloseLocalLog();
}

void ReplayTool::CloseRecording() {
    fs.reset();
    RecordTimePointLst = {};
}

void ReplayTool::CloseLocalLog() { logFs.reset(); }

// While a replay is on, its own login must not start reports to the server; the task value is then
// not even asked for. Server switches come here too.
void ReplayTool::OnLoginOver() { IsRecord = !IsPlay && Player::me()->GetTaskValue(kRecordGroup, kRecordNumber) == 1; }

void ReplayTool::OnOpenUI(const std::string& uiName) { OnWindow(eRecordOpt::OpenUI, uiName); }

void ReplayTool::OnCloseUI(const std::string& uiName) { OnWindow(eRecordOpt::CloseUI, uiName); }

void ReplayTool::OnWindow(eRecordOpt opt, const std::string& uiName) {
    if (!Hooks().hasLoginEnded()) return;
    // A report that fails must not stop the window that it tells of.
    Guarded("Report a window", [&] {
        // The server's recording takes precedence: while it is on, the local log gets no entries.
        if (IsRecord)
            C2SRecordUIOpt(opt, {uiName});
        else if (IsClientRecord)
            RecordUIOpt(opt, uiName);
    });
}

void ReplayTool::C2SRecordUIOpt(eRecordOpt opt, const List<std::string>& args) {
    ClientReplayOpt record;
    // The operation byte comes first and the name follows without a length, which is the order in
    // which ReplayPlayer::Handle takes a window record apart. `args` must hold at least the name.
    record.Bytes.push_back(static_cast<uint8_t>(opt));
    const Bytes name = ToBytes(args[0]);
    record.Bytes.insert(record.Bytes.end(), name.begin(), name.end());
    DovNetAgent::Instance()->Send(record);
}

void ReplayTool::RecordUIOpt(eRecordOpt opt, const std::string& uiName) {
    if (!logFs) OpenLocalLog();
    // Sized for exactly the fields packed below: a close of `UILogin` takes 4 + 1 + 4 + 7 = 16
    // bytes.
    Bytes entry(sizeof(float) + sizeof(uint8_t) + sizeof(int32_t) + uiName.size());
    PacketEncoder encoder(entry);
    encoder.Pack(Time::Now() - StartTime);
    encoder.Pack(static_cast<uint8_t>(opt));
    encoder.Pack(CheckedCast<int32_t>(uiName.size()));
    encoder.PackCStyleString(uiName, false);
    logFs->write(reinterpret_cast<const char*>(entry.data()), std::ssize(entry));
    logFs->flush();
}

void ReplayTool::StartRecord() {
    StartTime = Time::Now();
    // Closing the old log makes the next entry open a new file, whose times count from this
    // moment.
    CloseLocalLog();
}

void ReplayTool::EndRecord() {
    IsClientRecord = false;
    CloseLocalLog();
}

void ReplayTool::RecordProtocol(ByteView /*packet*/) {
    if (!logFs) OpenLocalLog();
}

void ReplayTool::OpenLocalLog() { logFs = std::make_unique<std::ofstream>(CreateOnDesktop(suffix)); }

void ReplayTool::RecordString(const std::string& text) {
    if (!sw) {
        sw = std::make_unique<std::ofstream>(CreateOnDesktop(".txt"));
        for (int32_t line = 0; line < kFillerLines; ++line) *sw << kFiller << '\n';
        sw->flush();
    }
    Log::Error(text);
    *sw << text << '\n';
    sw->flush();
}

std::ofstream ReplayTool::CreateOnDesktop(std::string_view extension) {
    const Ref<FileDialogs> dialogs = HostServices::fileDialogs;
    if (!dialogs) throw StateError("There is no desktop to write on");
    const std::filesystem::path path = std::filesystem::path(dialogs->DesktopFolder()) /
                                       (std::to_string(GameUtils::GetTime()) + std::string(extension));
    // Never over a file of the same name, which would lose what it holds.
    if (std::filesystem::exists(path)) throw FileError(Format("{0} is there already", path.filename().string()));
    std::ofstream file(path, std::ios::binary);
    if (!file) throw FileError(Format("{0} cannot be written", path.filename().string()));
    return file;
}

bool ReplayTool::GetOFN(OpenFileName& dialog) {
    const Ref<FileDialogs> dialogs = HostServices::fileDialogs;
    return dialogs && dialogs->Open(dialog);
}

bool ReplayTool::GetSFN(OpenFileName& dialog) {
    const Ref<FileDialogs> dialogs = HostServices::fileDialogs;
    return dialogs && dialogs->Save(dialog);
}
