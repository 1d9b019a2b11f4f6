/*
 * Turns an item into the bytes of a link and back. The layout is written once, in PassIndex and
 * PassValues, and the writer or reader handed to them decides the direction, so both directions
 * keep the same order and widths. Only the seed and the raw numbers travel; the reading side
 * derives the attributes and battle points from them again.
 */
#include "items/Item.h"
#include "net/records/PacketDecoder.h"
#include "net/records/PacketEncoder.h"

namespace {

// The bytes that PassIndex passes: 1 + 2 + 2 + 1. The values start right after them.
constexpr int32_t kIndexSize = 6;

/// The two directions of the link form. `As<T>` passes a value that travels as a `T`.
struct LinkWriter {
    PacketEncoder& encoder;

    template <class Wire, class T>
    void As(const T& value) const {
        encoder.Pack(static_cast<Wire>(value));
    }
};

struct LinkReader {
    PacketDecoder& decoder;

    template <class Wire, class T>
    void As(T& value) const {
        value = static_cast<T>(decoder.Unpack<Wire>());
    }
};

void PassIndex(const auto& link, auto& index) {
    link.template As<uint8_t>(index.nGenre);
    link.template As<uint16_t>(index.nDetailType);
    link.template As<uint16_t>(index.nParticular);
    link.template As<uint8_t>(index.nLevel);
}

void PassValues(const auto& link, auto& item) {
    // The comma fold passes its arguments from left to right, so their order in a call is their
    // order in the link.
    const auto bytes = [&](auto&... values) { (link.template As<uint8_t>(values), ...); };
    for (auto& value : item.genInfo) link.template As<int16_t>(value);
    link.template As<uint32_t>(item.orgRandomSeed);
    for (auto& quality : item.randMaValue) bytes(quality);
    // The general's stage travels before its level.
    bytes(item.series, item.enhance, item.refineLevel, item.FamousGeneralId, item.FamousGeneralEquipLevel,
          item.FamousGeneralLv, item.DragonSoulId, item.DragonSoulLv, item.bind, item.timeOutType);
    link.template As<uint32_t>(item.timeOut);
    for (auto& socketByte : item.gemByteData) bytes(socketByte);
    for (auto& skill : item.tabExtraSkill) {
        link.template As<uint16_t>(skill.nSkillID);
        bytes(skill.nSkillLevel);
    }
}

// Subtracting in signed numbers lets an offset beyond the end fail too: 10 bytes with offset 12
// leave -2.
bool HasBytes(ByteView data, int32_t offset, int32_t size) { return offset >= 0 && std::ssize(data) - offset >= size; }

}  // namespace

Bytes Item::GetData() const {
    Bytes data(kLinkSize);
    PacketEncoder encoder(data);
    PassIndex(LinkWriter{encoder}, index);
    PassValues(LinkWriter{encoder}, *this);
    return data;
}

Ref<Item> Item::CreateItem(ByteView data, int32_t offset) {
    if (!HasBytes(data, offset, kLinkSize)) return nullptr;
    PacketDecoder decoder(data.subspan(offset));
    ItemIndex itemIndex;
    PassIndex(LinkReader{decoder}, itemIndex);
    const Ref<Item> item = NewItem(itemIndex, kDisplayId);
    if (item) item->InitByChatData(data, offset + kIndexSize);
    return item;
}

void Item::InitByChatData(ByteView data, int32_t offset) {
    // CreateItem has already checked the length, but this method can also be called with an offset
    // of its own.
    if (!HasBytes(data, offset, kLinkSize - kIndexSize)) throw FormatError("The item link is cut short.");
    PacketDecoder decoder(data.subspan(offset));
    PassValues(LinkReader{decoder}, *this);
    // The setters below must run in the order Generate uses, or the draws would differ.
    randomSeed = orgRandomSeed;
    const int32_t growth = setBaseAtt();
    setColorAtt();
    setRandAtt();
    setEnhanceAtt();
    SetGemData();
    SetBattlePoint(growth);
    setFamousGeneralAtt();
    IsTrak = false;
}
