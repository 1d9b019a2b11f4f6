/*
 * Lets FFmpeg's demuxers read a regular file through the two callbacks `Read` and `Seek`, which
 * get the `MediaFile` itself as their context. The constructor opens the file, hooks up the
 * callbacks and finds the streams, and `Close` undoes this both there and in the destructor.
 * `Read` adds up the bytes it delivers, and `Took` marks that sum, so the distance between the two
 * tells when to report the end.
 */
#include "engine/audio/MediaFile.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/Errors.h"
#include "base/Format.h"

namespace {

constexpr int kPiece = 32 << 10;

int Checked(int result, std::string_view path) {
    if (result >= 0) return result;
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(result, text, sizeof text);
    throw FormatError(Format("{0}: {1}", path, text));
}

}  // namespace

MediaFile::MediaFile(const std::string& path, const char* formats, int64_t mostGap) : mMostGap(mostGap) {
    // Once, since workers decode too.
    static const bool isQuiet = (av_log_set_level(AV_LOG_QUIET), true);
    (void)isQuiet;
    // Not blocking on the open keeps a pipe in the file's place from hanging the reader.
    mFile = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (mFile < 0 || ::fstat(mFile, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (mFile >= 0) ::close(mFile);
        throw FormatError(Format("{0} is no file that can be read", path));
    }
    mSize = status.st_size;
    auto* buffer = static_cast<uint8_t*>(av_malloc(kPiece));
    mInput = avio_alloc_context(buffer, kPiece, 0, this, Read, nullptr, Seek);
    mContainer = avformat_alloc_context();
    mContainer->pb = mInput;
    mContainer->format_whitelist = av_strdup(formats);
    try {
        // On failure the container is freed, but not the input that the caller gave it.
        Checked(avformat_open_input(&mContainer, nullptr, nullptr, nullptr), path);
        Checked(avformat_find_stream_info(mContainer, nullptr), path);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so what was opened
        // is released here.
        Close();
        throw;
    }
}

MediaFile::~MediaFile() { Close(); }

void MediaFile::Close() {
    if (mContainer) avformat_close_input(&mContainer);
    if (mInput) {
        // Freed through the context, since FFmpeg may have put another buffer in place of the one
        // it was given.
        av_freep(&mInput->buffer);
        avio_context_free(&mInput);
    }
    if (mFile >= 0) ::close(mFile);
    mFile = -1;
}

int MediaFile::Read(void* self, uint8_t* buffer, int size) {
    MediaFile& file = *static_cast<MediaFile*>(self);
    // With a gap of 1000 and a packet taken at 5000, reads go on while the sum is at most 6000.
    // The test comes before the read, so one read may pass the limit.
    if (file.mRead - file.mTakenAt > file.mMostGap) return AVERROR_EOF;
    while (true) {
        const ssize_t count = ::read(file.mFile, buffer, static_cast<size_t>(size));
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return count == 0 ? AVERROR_EOF : AVERROR(errno);
        file.mRead += count;
        return static_cast<int>(count);
    }
}

int64_t MediaFile::Seek(void* self, int64_t position, int whence) {
    MediaFile& file = *static_cast<MediaFile*>(self);
    if (whence & AVSEEK_SIZE) return file.mSize;
    // `lseek` does not know FFmpeg's force flag, so it is masked out.
    const off_t reached = ::lseek(file.mFile, position, whence & ~AVSEEK_FORCE);
    return reached < 0 ? AVERROR(errno) : reached;
}
