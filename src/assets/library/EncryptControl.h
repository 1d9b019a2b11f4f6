#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace ZebPack {

/// Swaps each byte value for another, by a table that follows from a seed. It hides bytes from a glance, no more.
class EncryptControl {
public:
    explicit EncryptControl(int32_t serialNumber);

    uint8_t Encrypt(uint8_t value) const { return mDataKey[value]; }
    uint8_t Decode(uint8_t value) const { return mDataValue[value]; }

    /// In place. A range that leaves the bytes is logged, and nothing changes.
    void Encrypt(std::span<uint8_t> value) const { Map(mDataKey, value, 0, std::ssize(value)); }
    void Decode(std::span<uint8_t> value) const { Map(mDataValue, value, 0, std::ssize(value)); }
    void Encrypt(std::span<uint8_t> value, int32_t offset, int32_t count) const { Map(mDataKey, value, offset, count); }
    void Decode(std::span<uint8_t> value, int32_t offset, int32_t count) const {
        Map(mDataValue, value, offset, count);
    }

private:
    using Mapping = std::array<uint8_t, 256>;

    static void Map(const Mapping& mapping, std::span<uint8_t> bytes, int64_t offset, int64_t count);

    Mapping mDataKey;
    Mapping mDataValue;
};

}  // namespace ZebPack
