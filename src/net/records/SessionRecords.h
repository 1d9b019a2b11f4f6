#pragma once

#include "net/records/Protocol.h"

/// A server's first packet, and the only plain one: the seeds of the client's send key and receive key.
struct ACCOUNT_BEGIN : DovProtocol {
    static constexpr uint8_t kType = 32;
    static constexpr uint16_t Reserve1_Size = 6;
    static constexpr uint16_t Reserve2_Size = 21;
    static constexpr uint16_t Reserve3_Size = 5;

    ACCOUNT_BEGIN() : DovProtocol(kType) {}

    uint8_t Mode = 0;
    std::array<uint8_t, Reserve1_Size> Reserve1{};
    uint32_t ClientKey = 0;
    std::array<uint8_t, Reserve3_Size> Reserve3{};
    uint32_t ServerKey = 0;
    std::array<uint8_t, Reserve2_Size> Reserve2{};

private:
    void Fields(Wire& wire) override { wire(Mode, Reserve1, ClientKey, Reserve3, ServerKey, Reserve2); }
};

/// The first record to a game server: a serialised `Login::ClientAttach`.
struct ClientAttachGameServer : VariableLengthDovProtocol {
    ClientAttachGameServer() : VariableLengthDovProtocol(C2SProto::c2s_logiclogin) {}

    ::Bytes Bytes;

private:
    void Fields(Wire& wire) override { wire.Rest(Bytes); }
};

/// Answers s2c_syncplayerend. `dwHwId1` is 1 during a server switch.
struct KC2SSYNC_END : DovProtocol {
    KC2SSYNC_END() : DovProtocol(C2SProto::c2s_syncplayerend) {}

    uint32_t dwHwId1 = 0;
    uint32_t dwHwId2 = 0;
    uint32_t dwHwId3 = 0;
    uint32_t dwHwId4 = 0;

private:
    void Fields(Wire& wire) override { wire(dwHwId1, dwHwId2, dwHwId3, dwHwId4); }
};

/// Marks a recording: a byte (0 opened, 1 closed) and the name of a window.
struct ClientReplayOpt : DovVariableLengthProtocol {
    ClientReplayOpt() : DovVariableLengthProtocol(C2SProto::c2s_replay) {}

    ::Bytes Bytes;

private:
    void Fields(Wire& wire) override { wire.Rest(Bytes); }
};
