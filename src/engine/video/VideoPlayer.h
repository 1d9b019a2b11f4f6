#pragma once

#include "engine/scene/Component.h"

class AudioMixerGroup;
class AudioStream;
class Camera;
class Texture;

/// Plays the pictures of a video file into a texture, by unscaled time, and its sound through an audio stream beside
/// it, from the first picture to the last. A file that cannot be opened or decoded ends the playback as its last
/// picture does, so that whoever waits for the end is never left waiting; a sound track that cannot be decoded leaves
/// the pictures silent.
class VideoPlayer final : public Component {
public:
    /// The path of the file.
    std::string url;
    /// The camera that the pictures are meant for; whoever shows the texture decides how.
    Ref<Camera> targetCamera;
    /// The mixer group that the sound plays into; none plays it straight to the output.
    Ref<AudioMixerGroup> audioOutput;
    /// Raised when the first picture is there.
    Delegate<void(Ref<VideoPlayer>)> started;
    /// Raised once when the last picture has been shown, or when the file fails.
    Delegate<void(Ref<VideoPlayer>)> endReached;

    VideoPlayer();
    ~VideoPlayer() override;

    /// From the start. The file is opened and read on a worker; the pictures come in later frames.
    void Play();
    void Stop();
    bool IsPlaying() const { return static_cast<bool>(mAside); }
    /// The picture shown now; empty before the first.
    const Ref<Texture>& texture() const { return mTexture; }
    /// Seconds played.
    double time() const { return mTime; }
    /// What plays the sound; empty before the first playback with sound.
    const Ref<AudioStream>& audio() const { return mSound; }

private:
    class Decoder;
    struct Aside;
    struct Track;
    class Sound;

    void OnFrame() override;
    void OnDeactivate() override { Stop(); }
    /// Shows the pending picture when its time has come, and has the next read.
    void ShowDue();
    /// Has a worker open the file or decode the next picture.
    void ReadAside();
    void TakeRead();
    void TakeSound();
    /// Gives the output the sound from the first picture on, decoded as the pictures' time comes. A file without
    /// sound plays silently.
    void FollowSound();
    /// Tells of the end once, after the frame in which it came.
    void Finish(std::string_view problem);

    std::shared_ptr<Aside> mAside;
    /// A worker has the decoder.
    bool mIsReading = false;
    Ref<Texture> mTexture;
    Ref<AudioStream> mSound;
    std::unique_ptr<Sound> mSoundTrack;
    double mTime = 0;
    bool mStarted = false;
    bool mEndPending = false;
};
