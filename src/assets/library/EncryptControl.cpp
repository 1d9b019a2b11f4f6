#include "assets/library/EncryptControl.h"

#include <numeric>
#include <random>

#include "assets/library/Debuger.h"

namespace ZebPack {

EncryptControl::EncryptControl(int32_t serialNumber) {
    std::iota(mDataKey.begin(), mDataKey.end(), 0);
    std::ranges::shuffle(mDataKey, std::mt19937(serialNumber));
    for (size_t plain = 0; plain < mDataKey.size(); ++plain) mDataValue[mDataKey[plain]] = static_cast<uint8_t>(plain);
}

void EncryptControl::Map(const Mapping& mapping, std::span<uint8_t> bytes, int64_t offset, int64_t count) {
    if (offset < 0 || count < 0 || offset + count > std::ssize(bytes))
        return Debuger::LogError("傳入數據越界: offset:{0}, count:{1}", offset, count);
    for (uint8_t& byte : bytes.subspan(offset, count)) byte = mapping[byte];
}

}  // namespace ZebPack
