/*
 * Builds the shared-mount requests, each a 4-byte head and a small fixed body. The constructor
 * sets nCmd, which is what tells apart requests with the same layout. Types that take the command
 * as an argument can therefore serve several commands.
 */
#pragma once

#include "net/records/Protocol.h"
#include "proto/SocialEnums.h"

/// The header of the requests about a shared mount.
struct SMP_PROTOCOL_HEAD : DovVariableLengthProtocol {
    explicit SMP_PROTOCOL_HEAD(MUTIPM_APPLYPROTOCOL command = {})
        : DovVariableLengthProtocol(C2SProto::c2s_multippl), nCmd(command) {}

    MUTIPM_APPLYPROTOCOL nCmd;

    // The 3 bytes of id and size from the base, plus one for nCmd; it must change along with Head.
    size_t GetHeadSize() const override { return 4; }

protected:
    void Head(Wire& wire) override {
        DovVariableLengthProtocol::Head(wire);
        wire(nCmd);
    }
};

/// With another command, it removes that rider.
struct C2S_MP_INVITE_ADD : SMP_PROTOCOL_HEAD {
    explicit C2S_MP_INVITE_ADD(MUTIPM_APPLYPROTOCOL command = MUTIPM_APPLYPROTOCOL::enumMP_COMMAND_INVITE_ADD)
        : SMP_PROTOCOL_HEAD(command) {}

    uint32_t nPlayerId = 0;

private:
    void Fields(Wire& wire) override { wire(nPlayerId); }
};

/// Every request by name has this layout.
struct C2S_MP_INVITE_ADD_BY_NAME : SMP_PROTOCOL_HEAD {
    explicit C2S_MP_INVITE_ADD_BY_NAME(
        MUTIPM_APPLYPROTOCOL command = MUTIPM_APPLYPROTOCOL::enumMP_COMMAND_INVITE_ADD_BY_NAME)
        : SMP_PROTOCOL_HEAD(command) {}

    std::string szName;

private:
    // Takes 32 bytes whatever the name's length: a shorter one is padded and a longer one cut.
    void Fields(Wire& wire) override { wire(FixedText{szName, kNameSize}); }
};

struct C2S_MP_REPLY_INVITE_ADD : SMP_PROTOCOL_HEAD {
    C2S_MP_REPLY_INVITE_ADD() : SMP_PROTOCOL_HEAD(MUTIPM_APPLYPROTOCOL::enumMP_COMMAND_REPLY_INVITE_ADD) {}

    uint8_t byResult = 0;
    int32_t nPlayerId = 0;

private:
    // A 5-byte body with the result first; C2S_MP_REPLY_APPLY_ADD has 8 bytes, as its answer is a
    // 32-bit number.
    void Fields(Wire& wire) override { wire(byResult, nPlayerId); }
};

struct C2S_MP_APPLY_ADD : SMP_PROTOCOL_HEAD {
    C2S_MP_APPLY_ADD() : SMP_PROTOCOL_HEAD(MUTIPM_APPLYPROTOCOL::enumMP_COMMAND_APPLY_ADD) {}

    uint32_t nTarPlayerId = 0;

private:
    void Fields(Wire& wire) override { wire(nTarPlayerId); }
};

// Inherits the name field and changes only the command.
struct C2S_MP_APPLY_ADD_BY_NAME : C2S_MP_INVITE_ADD_BY_NAME {
    C2S_MP_APPLY_ADD_BY_NAME() : C2S_MP_INVITE_ADD_BY_NAME(MUTIPM_APPLYPROTOCOL::enumMP_COMMAND_APPLY_ADD_BY_NAME) {}
};

/// Unlike the answer to an invitation, it has the player first.
struct C2S_MP_REPLY_APPLY_ADD : SMP_PROTOCOL_HEAD {
    C2S_MP_REPLY_APPLY_ADD() : SMP_PROTOCOL_HEAD(MUTIPM_APPLYPROTOCOL::enumMP_COMMAND_REPLY_APPLY_ADD) {}

    uint32_t nPlayerId = 0;
    int32_t nAccept = 0;

private:
    void Fields(Wire& wire) override { wire(nPlayerId, nAccept); }
};
