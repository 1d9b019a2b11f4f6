#pragma once

#include <cstdint>
#include <vector>

/// The machine's default recording device, as mono 16-bit samples at `kFrequency`.
class Microphone {
public:
    static constexpr int32_t kFrequency = 16000;

    Microphone() = default;
    Microphone(const Microphone&) = delete;
    Microphone& operator=(const Microphone&) = delete;
    ~Microphone() { Stop(); }

    /// False when the machine has no recording device, or it cannot be opened.
    bool Start();
    /// What has been recorded since the last call.
    std::vector<int16_t> Take();
    void Stop();
    bool IsRecording() const { return mDevice != nullptr; }

private:
    void* mDevice = nullptr;
};
