/*
 * Lays out the adventure record-list request and the fixed form of its answer. Both share a header
 * that adds a command byte behind the base head, while the record's own Fields carries the body.
 * One Fields method serves reading and writing, so its argument order is the wire layout.
 */
#pragma once

#include "net/records/Protocol.h"
#include "proto/PlayerEnums.h"

struct ADVENTURE_PROTO_CS_HEADER : VariableLengthDovProtocol {
    explicit ADVENTURE_PROTO_CS_HEADER(IdByte command = {}, IdByte type = C2SProto::c2s_adventrue)
        : VariableLengthDovProtocol(type), nCmd(command.value) {}

    uint8_t nCmd = 0;

protected:
    void Head(Wire& wire) override {
        VariableLengthDovProtocol::Head(wire);
        wire(nCmd);
    }
};

/// Asks for a page of the gold and silver records.
struct ADVENTURE_PROTO_CS_RECORDLIST : ADVENTURE_PROTO_CS_HEADER {
    ADVENTURE_PROTO_CS_RECORDLIST()
        : ADVENTURE_PROTO_CS_HEADER(KADVENTUR_C2S_PROTOCOL::emKADVENTURE_ApplyRecordList2) {}

    uint8_t byPageNo = 0;

private:
    void Fields(Wire& wire) override { wire(byPageNo); }
};

// ---- The fixed form of the answer; servers send a message in its place ----

struct ADVENTURE_RECORD_PROTOCOL {
    std::string szRecord;

    // Takes 128 bytes on the wire however short the text is.
    void Fields(Wire& wire) { wire(FixedText{szRecord, 128}); }
};

struct ADVENTURE_PROTO_S2C_SYNRECORDLIST : ADVENTURE_PROTO_CS_HEADER {
    uint8_t byPageNo = 0;
    uint8_t byPageCount = 0;
    uint8_t byCount = 0;
    List<ADVENTURE_RECORD_PROTOCOL> records;

private:
    void Fields(Wire& wire) override {
        wire(byPageNo, byPageCount);
        // The count is one byte, so at most 255 records travel.
        wire.CountAndItems(byCount, records);
    }
};
