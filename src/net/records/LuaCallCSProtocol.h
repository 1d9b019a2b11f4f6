/*
 * Gathers typed values as raw bytes in one growing buffer, which becomes the body after the
 * one-byte id. The Pack calls define the layout, so they must run in the order that the receiver
 * reads. An object used for a second request needs ClearAllData first, or the new fields land
 * behind the old ones.
 */
#pragma once

#include "net/records/Protocol.h"

/// A request with no size word, whose body a script builds field by field.
class REFLECTED LuaCallCSProtocol final : public DovProtocol {
public:
    void PackByte(uint8_t value) { Append(value); }
    void PackShort(int16_t value) { Append(value); }
    void PackUShort(uint16_t value) { Append(value); }
    void PackInt(int32_t value) { Append(value); }
    void PackUInt(uint32_t value) { Append(value); }
    void PackLong(int64_t value) { Append(value); }
    void PackULong(uint64_t value) { Append(value); }
    void PackFloat(float value) { Append(value); }
    void PackDouble(double value) { Append(value); }
    void PackBytes(ByteView bytes) { mBytes.insert(mBytes.end(), bytes.begin(), bytes.end()); }
    void PackCStyleString(std::string_view data, bool bAddNull = true);
    /// Cut or padded to exactly `size` bytes.
    void PackFixedSizeString(std::string_view data, uint16_t size);

    bool Send();

    // Empties the body but keeps ProtocolType.
    void ClearAllData() override { mBytes.clear(); }

private:
    void Fields(Wire& wire) override { wire.Rest(mBytes); }

    template <class Number>
    void Append(Number value) {
        // Copies the number as it lies in memory, low byte first: 0x0102 packed as a short gives
        // 02 01.
        PackBytes({reinterpret_cast<const uint8_t*>(&value), sizeof value});
    }

    Bytes mBytes;
};
