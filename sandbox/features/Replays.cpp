// Recordings of the traffic that players receive: each record is a head of 17 bytes (its size, Unix seconds, the
// frame, a client flag) and then a packet as the client dispatches it, or a window report that the client sent.

#include "sandbox/features/Replays.h"

#include <fstream>

#include "engine/scene/Time.h"
#include "net/records/PacketEncoder.h"
#include "sandbox/Sandbox.h"
#include "sandbox/features/Growth.h"

namespace sandbox {
namespace {

constexpr int32_t kRecordGroup = 4567;
constexpr int32_t kRecordNumber = 1;
constexpr size_t kHeadSize = 17;

struct Recording {
    std::filesystem::path folder;
};

class Recorder {
public:
    void Open(const std::filesystem::path& file) { mFile.open(file, std::ios::binary | std::ios::app); }
    bool IsOpen() const { return mFile.is_open(); }

    void Write(ByteView data, bool isClient) {
        Bytes head(kHeadSize);
        PacketEncoder encoder(head);
        encoder.Pack(CheckedCast<int32_t>(kHeadSize + data.size()));
        encoder.Pack(Time::UtcNow().UnixSeconds());
        // The client's clock counts fixed steps.
        encoder.Pack(static_cast<uint32_t>(std::llround(Time::PreciseReal() / static_cast<double>(Time::kFixedStep))));
        encoder.Pack(static_cast<uint8_t>(isClient));
        mFile.write(reinterpret_cast<const char*>(head.data()), std::ssize(head));
        mFile.write(reinterpret_cast<const char*>(data.data()), std::ssize(data));
        mFile.flush();
    }

private:
    std::ofstream mFile;
};

Recorder& RecorderOf(Session& session) { return session.state.Get<Recorder>(); }

void Attach(Session& session, const Recording& recording) {
    KeepTaskValue(session, kRecordGroup, kRecordNumber, recording.folder.empty() ? 0 : 1);
    if (recording.folder.empty()) return;
    std::filesystem::create_directories(recording.folder);
    Recorder& recorder = RecorderOf(session);
    recorder.Open(recording.folder / Format("{0}-{1}.replay", session.role->id, Time::UtcNow().UnixSeconds()));
    session.onSendPacket = [&recorder](ByteView payload) { recorder.Write(payload, false); };
}

const Feature kReplays("Replays", [](Sandbox& sandbox) {
    Recording& recording = sandbox.game.state.Get<Recording>();
    recording.folder = sandbox.options.replayFolder;
    sandbox.game.When(GameServer::Moment::Attached, [&recording](Session& session) { Attach(session, recording); });
    sandbox.game.On(C2SProto::c2s_replay, [](Session& session, ByteView record) {
        if (Recorder& recorder = RecorderOf(session); recorder.IsOpen()) recorder.Write(record, true);
    });
});

}  // namespace

void RecordReplays(GameServer& game, const std::filesystem::path& folder) {
    game.state.Get<Recording>().folder = folder;
}

}  // namespace sandbox
