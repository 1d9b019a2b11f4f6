#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct AVFormatContext;
struct AVIOContext;

/// A sound or video file open for the codec library's demuxers, read a piece at a time. A file can be far larger than
/// its streams, as one that ends in a long gap is: a read that goes on for more than `mostGap` bytes past the last
/// packet taken counts as the end of the file, so that the file is read no further than its streams go.
class MediaFile {
public:
    /// Opens the file as one of `formats`, FFmpeg's short names apart by commas, and finds its streams. Throws
    /// `FormatError`.
    MediaFile(const std::string& path, const char* formats, int64_t mostGap);
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;
    ~MediaFile();

    AVFormatContext* Container() const { return mContainer; }
    /// A packet that the reader wanted has come: the gap counts from here.
    void Took() { mTakenAt = mRead; }

private:
    void Close();
    static int Read(void* self, uint8_t* buffer, int size);
    static int64_t Seek(void* self, int64_t position, int whence);

    int mFile = -1;
    int64_t mSize = 0;
    int64_t mMostGap;
    int64_t mRead = 0;
    int64_t mTakenAt = 0;
    AVIOContext* mInput = nullptr;
    AVFormatContext* mContainer = nullptr;
};
