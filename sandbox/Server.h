#pragma once

#include <map>
#include <memory>
#include <random>

#include "base/Log.h"
#include "sandbox/Link.h"

namespace sandbox {

inline constexpr const char* kAddress = "127.0.0.1";
/// The same, as records carry it.
inline constexpr uint32_t kAddressWord = 0x0100007F;

/// A port on loopback that keeps its number while it is shut.
class Port {
public:
    /// 0 takes any that is free.
    explicit Port(uint16_t number = 0) : mNumber(number) { Open(); }

    uint16_t Number() const { return mNumber; }
    void Open() {
        if (!mListener) mListener = Socket::Listen(kAddress, mNumber);
        mNumber = mListener.LocalPort();
    }
    /// Connections are refused until it is opened again.
    void Shut() { mListener = {}; }

    Socket Accept() const { return mListener ? mListener.Accept() : Socket(); }

private:
    uint16_t mNumber;
    Socket mListener;
};

/// What the gateway and the game server share: connections of type `Peer`, handlers by record id, and a record of
/// what came. A client puts one record in a packet.
template <class Peer, class Id>
class Server {
public:
    using Handler = std::function<void(Peer&, ByteView record)>;

    Delivery delivery;
    /// Every record that has come, oldest first, while `keepsRecords` is set.
    std::vector<Bytes> received;
    bool keepsRecords = true;

    virtual ~Server() = default;

    /// An id may have several handlers; they run in the order of their features' names.
    void On(Id id, Handler handler) { mHandlers[id].push_back(std::move(handler)); }

    /// `On<UseItem>([](Session& session, const UseItem& request) { ... })`
    template <class Record, class Reader>
    void On(Reader reader, Id id = IdOf<Record>()) {
        On(id, [reader](Peer& peer, ByteView record) { reader(peer, Protocol::Read<Record>(record)); });
    }

    /// Leaves such records unanswered from now on.
    void Ignore(Id id) { mHandlers.erase(id); }

    template <class Record>
    std::vector<Record> Received(Id id = IdOf<Record>()) const {
        std::vector<Record> records;
        for (const Bytes& record : received)
            if (record.front() == Underlying(id)) records.push_back(Protocol::Read<Record>(record));
        return records;
    }

    size_t Count(Id id) const { return Received<DovProtocol>(id).size(); }
    /// How many connections it has ever taken.
    int32_t ConnectionCount() const { return mConnectionCount; }

    const std::vector<std::unique_ptr<Peer>>& Peers() const { return mPeers; }

    /// The client that connected last.
    Peer& Newest() const { return *At(mPeers, std::ssize(mPeers) - 1); }

    void DropAll() {
        for (const auto& peer : mPeers) peer->Drop();
    }

protected:
    /// Gives the new peer, or null when nobody is waiting.
    Peer* Accept(const Port& port) {
        Socket socket = port.Accept();
        if (!socket) return nullptr;
        ++mConnectionCount;
        const std::array<uint32_t, 2> seeds{NextRandom(), NextRandom()};
        return mPeers.emplace_back(std::make_unique<Peer>(std::move(socket), seeds[0], seeds[1])).get();
    }

    void Receive() {
        for (const auto& peer : mPeers) peer->Receive([&](ByteView record) { Handle(*peer, record); });
    }

    void Flush() {
        for (const auto& peer : mPeers) peer->Flush(delivery);
        for (size_t index = mPeers.size(); index-- > 0;) {
            if (!mPeers[index]->IsGone()) continue;
            OnGone(*mPeers[index]);
            mPeers.erase(mPeers.begin() + index);
        }
    }

    uint32_t NextRandom() { return static_cast<uint32_t>(mRandom()); }

    /// Whether the peer has come far enough to send such a record.
    virtual bool Admits(const Peer& peer, Id id) const = 0;
    virtual void OnGone(Peer&) {}

private:
    template <class Record>
    static Id IdOf() {
        return static_cast<Id>(Record().ProtocolType);
    }

    void Handle(Peer& peer, ByteView record) {
        if (keepsRecords) received.emplace_back(record.begin(), record.end());
        const auto id = static_cast<Id>(record.front());
        if (!Admits(peer, id)) return;
        for (const Handler& handler : mHandlers[id])
            Guarded(Format("Sandbox, record {0}", id), [&] { handler(peer, record); });
    }

    std::vector<std::unique_ptr<Peer>> mPeers;
    std::map<Id, std::vector<Handler>> mHandlers;
    std::mt19937 mRandom;
    int32_t mConnectionCount = 0;
};

}  // namespace sandbox
