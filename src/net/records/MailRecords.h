/*
 * Lays out mail requests and their answers behind one shared head: id, size and the command byte
 * nCmd. A derived record adds its body in Fields, which Protocol::Carry calls after Head. Counts
 * and lengths travel ahead of the lists and text that they describe, so a reader knows how much to
 * take.
 */
#pragma once

#include "net/records/Protocol.h"
#include "net/records/VIEWITEMINFO.h"
#include "proto/SocialEnums.h"

/// Alone, it asks for a list of mail.
struct MAIL_CS_HEADER : DovVariableLengthProtocol {
    // Used alone, its body is the inherited Data, so leaving that empty sends just the head.
    explicit MAIL_CS_HEADER(IdByte command = {}, IdByte type = C2SProto::c2s_mail)
        : DovVariableLengthProtocol(type), nCmd(command.value) {}

    uint8_t nCmd = 0;

protected:
    void Head(Wire& wire) override {
        DovVariableLengthProtocol::Head(wire);
        wire(nCmd);
    }
};

/// Reads or deletes a mail, or takes attachments.
struct MAIL_C2S_PROTO_MAILID : MAIL_CS_HEADER {
    using MAIL_CS_HEADER::MAIL_CS_HEADER;

    int32_t nMailID = 0;

private:
    void Fields(Wire& wire) override { wire(nMailID); }
};

struct KMAIL_C2S_PROTO_SENDMAIL : MAIL_CS_HEADER {
    KMAIL_C2S_PROTO_SENDMAIL() : MAIL_CS_HEADER(MAIL_C2S_PROTOTYPE::emKMAIL_C2S_PROTO_SENDMAIL) {}

    uint16_t wReceiverCount = 1;
    std::string szCaption;
    int32_t nPictureID = 0;
    uint16_t wContentLen = 0;
    int32_t nCurrencyType = 0;
    uint32_t dwCurrencyCount = 0;
    uint8_t nItemCount = 0;
    std::string szRecver;
    std::string szContent;

private:
    void Fields(Wire& wire) override {
        // The length goes out before the text, so it is worked out first. It counts the closing
        // zero: "hello" gives 6 and an empty text 1. On reading, the value comes from the bytes
        // instead.
        if (!wire.IsReading()) wContentLen = CheckedCast<uint16_t>(szContent.size() + 1);
        wire(wReceiverCount, FixedText{szCaption, kNameSize}, nPictureID, wContentLen, nCurrencyType, dwCurrencyCount,
             nItemCount, FixedText{szRecver, kNameSize}, CText{szContent});
    }
};

// ---- Fixed forms of the answers; servers send messages in their place ----

struct MAIL_S2C_MAILLOADOK : MAIL_CS_HEADER {
    MAIL_S2C_MAILLOADOK() : MAIL_CS_HEADER(MAIL_S2C_PROTOTYPE::emKMAIL_S2C_PROTO_LOADOK, S2CProto::s2c_mail) {}

    uint8_t byShowMsg = 0;

private:
    void Fields(Wire& wire) override { wire(byShowMsg); }
};

struct MAIL_PROTO_INFO {
    int32_t nMailID = 0;
    uint8_t nType = 0;
    uint8_t nState = 0;
    std::string szSender;
    std::string szReceiver;
    std::string szCaption;
    int32_t nSendTime = 0;
    int32_t nLevel = 0;
    uint8_t byFaction = 0;
    uint8_t byTitle = 0;
    uint8_t byIsItem = 0;

    // Each entry takes 113 bytes: 6 for the id, type and state, 96 for three 32-byte text fields,
    // 8 for the time and level, and 3 single bytes.
    void Fields(Wire& wire) {
        wire(nMailID, nType, nState, FixedText{szSender, kNameSize}, FixedText{szReceiver, kNameSize},
             FixedText{szCaption, kNameSize}, nSendTime, nLevel, byFaction, byTitle, byIsItem);
    }
};

struct MAIL_S2C_PROTO_FETCHINFO : MAIL_CS_HEADER {
    MAIL_S2C_PROTO_FETCHINFO() : MAIL_CS_HEADER(MAIL_S2C_PROTOTYPE::emKMAIL_S2C_PROTO_FETCHINFO, S2CProto::s2c_mail) {}

    int32_t nCurrentTime = 0;
    uint16_t wCount = 0;
    List<MAIL_PROTO_INFO> mails;

private:
    void Fields(Wire& wire) override {
        wire(nCurrentTime);
        wire.CountAndItems(wCount, mails);
    }
};

struct MAIL_S2C_PROTO_MAILID : MAIL_CS_HEADER {
    int32_t nMailID = 0;

private:
    void Fields(Wire& wire) override { wire(nMailID); }
};

struct MAIL_S2C_PROTO_FETCHMAIL : MAIL_CS_HEADER {
    MAIL_S2C_PROTO_FETCHMAIL() : MAIL_CS_HEADER(MAIL_S2C_PROTOTYPE::emKMAIL_S2C_PROTO_FETCHMAIL, S2CProto::s2c_mail) {}

    int32_t nMailID = 0;
    int32_t nPictureID = 0;
    uint16_t wContentLen = 0;
    int32_t nCurrencyType = 0;
    uint32_t dwCurrencyCount = 0;
    uint8_t nItemCount = 0;
    List<VIEWITEMINFO> items;  // each in its equipment form
    std::string szContent;

private:
    void Fields(Wire& wire) override {
        wire(nMailID, nPictureID, wContentLen, nCurrencyType, dwCurrencyCount);
        wire.CountAndItems(nItemCount, items);
        // A length of 0 means no text field at all; the test is needed because the encoder and
        // decoder both refuse a field of size 0. On writing, wContentLen must be set beforehand,
        // as nothing here works it out from szContent.
        if (wContentLen > 0) wire(FixedText{szContent, wContentLen});
    }
};

struct KMAIL_S2C_PROTO_SENDRESULT : MAIL_CS_HEADER {
    KMAIL_S2C_PROTO_SENDRESULT()
        : MAIL_CS_HEADER(MAIL_S2C_PROTOTYPE::emKMAIL_S2C_PROTO_SENDRESULT, S2CProto::s2c_mail) {}

    uint8_t nResult = 0;
    uint8_t nResaon = 0;

private:
    void Fields(Wire& wire) override { wire(nResult, nResaon); }
};
