#pragma once

#include <memory>
#include <sstream>

#include "base/Bytes.h"
#include "net/records/PacketEncoder.h"

/// Writes records in the recording's layout, field by field, so that a test can give any size it likes.
class RecordingBytes {
public:
    static constexpr int64_t kTime = 1'700'000'000;
    /// A window operation that does nothing: its operation is 2.
    static constexpr std::string_view kIdle = std::string_view(
        "\xCA\x06\x00\x02"
        "ab",
        6);

    /// A record whose size is its own.
    RecordingBytes& Add(int64_t time, uint32_t frame, std::string_view data = kIdle, bool isClient = true) {
        return Add(static_cast<int32_t>(17 + data.size()), time, frame, data, isClient);
    }
    /// A record that claims `size`, whatever follows.
    RecordingBytes& Add(int32_t size, int64_t time, uint32_t frame, std::string_view data, bool isClient) {
        Bytes head(17);
        PacketEncoder encoder(head);
        encoder.Pack(size);
        encoder.Pack(time);
        encoder.Pack(frame);
        encoder.Pack(static_cast<uint8_t>(isClient));
        bytes.insert(bytes.end(), head.begin(), head.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        return *this;
    }

    std::unique_ptr<std::istream> Stream() const {
        return std::make_unique<std::istringstream>(std::string(AsText(bytes)));
    }

    Bytes bytes;
};
