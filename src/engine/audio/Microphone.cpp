/*
 * Records through OpenAL's capture device, which fills its own buffer between calls. `Start` opens
 * the device, `Take` empties what has gathered, and `Stop` closes it. A null `mDevice` means not
 * recording, and then `Take` gives nothing and `Stop` does nothing.
 */
#include "engine/audio/Microphone.h"

#include <AL/al.h>
#include <AL/alc.h>

namespace {

/// Two seconds of samples wait in the device between two calls of `Take`.
constexpr ALCsizei kBufferSamples = Microphone::kFrequency * 2;

ALCdevice* DeviceOf(void* device) { return static_cast<ALCdevice*>(device); }

}  // namespace

bool Microphone::Start() {
    if (mDevice) return true;
    ALCdevice* device = alcCaptureOpenDevice(nullptr, kFrequency, AL_FORMAT_MONO16, kBufferSamples);
    if (!device) return false;
    alcCaptureStart(device);
    // A device that opened but will not start is closed at once, so `mDevice` is set only after a
    // good start.
    if (alcGetError(device) != ALC_NO_ERROR) {
        alcCaptureCloseDevice(device);
        return false;
    }
    mDevice = device;
    return true;
}

std::vector<int16_t> Microphone::Take() {
    if (!mDevice) return {};
    ALCint available = 0;
    alcGetIntegerv(DeviceOf(mDevice), ALC_CAPTURE_SAMPLES, 1, &available);
    std::vector<int16_t> samples(static_cast<size_t>(std::max(available, 0)));
    if (!samples.empty()) alcCaptureSamples(DeviceOf(mDevice), samples.data(), available);
    return samples;
}

void Microphone::Stop() {
    if (!mDevice) return;
    alcCaptureStop(DeviceOf(mDevice));
    alcCaptureCloseDevice(DeviceOf(mDevice));
    mDevice = nullptr;
}
