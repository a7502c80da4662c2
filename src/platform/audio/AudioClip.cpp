/*
 * Turns encoded audio into clips of interleaved float samples and back again, using libsndfile.
 * Loading from memory and loading from disk differ only in how they open the sound; both pass the
 * handle to one shared read loop, then close it themselves. Encoding runs the other way, with the
 * library writing into a byte vector through the same set of memory callbacks that decoding reads
 * through. Failures are logged and come back as a null clip or an empty optional.
 */
#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/scene/Log.h"

namespace eng {

namespace {

constexpr const char* kTag = "audio";

// A file in memory for libsndfile's virtual I/O: read-only over caller bytes, or a growing
// buffer when writing.
struct MemFile {
    // Exactly one of rdata and wdata is set by the callers here; wdata being null is what makes
    // the file read-only.
    const uint8_t* rdata = nullptr;
    std::vector<uint8_t>* wdata = nullptr;
    sf_count_t size = 0;
    sf_count_t pos = 0;
};

sf_count_t MemLength(void* u) {
    return static_cast<MemFile*>(u)->size;
}

// Seeking past the end is accepted: a later read there gives 0 bytes, and a later write fills the
// gap with zeros. Only a negative target fails, leaving pos as it was.
sf_count_t MemSeek(sf_count_t offset, int whence, void* u) {
    auto* f = static_cast<MemFile*>(u);
    sf_count_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? f->pos : f->size;
    sf_count_t p = base + offset;
    if (p < 0) return -1;
    f->pos = p;
    return p;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* u) {
    auto* f = static_cast<MemFile*>(u);
    // The vector's pointer is fetched on each call because a write may have moved its storage.
    const uint8_t* src = f->wdata ? f->wdata->data() : f->rdata;
    // Cuts the read at the end of the data: with size 100 and pos 90, asking for 20 gives 10.
    sf_count_t n = std::clamp<sf_count_t>(f->size - f->pos, 0, count);
    if (n > 0) std::memcpy(ptr, src + f->pos, size_t(n));
    f->pos += n;
    return n;
}

sf_count_t MemWrite(const void* ptr, sf_count_t count, void* u) {
    auto* f = static_cast<MemFile*>(u);
    if (!f->wdata) return 0;
    sf_count_t end = f->pos + count;
    // Grows only when the write passes the end, so going back to rewrite a header keeps what
    // follows. With 100 bytes held, 20 written at 90 make 110, while 20 written at 0 leave 100.
    if (end > sf_count_t(f->wdata->size())) f->wdata->resize(size_t(end));
    std::memcpy(f->wdata->data() + f->pos, ptr, size_t(count));
    f->pos = end;
    f->size = std::max(f->size, end);
    return count;
}

sf_count_t MemTell(void* u) {
    return static_cast<MemFile*>(u)->pos;
}

SF_VIRTUAL_IO MemIo() {
    return SF_VIRTUAL_IO{MemLength, MemSeek, MemRead, MemWrite, MemTell};
}

// Reads every frame of an open file. Some formats (MP3, Ogg) report an estimated frame count,
// so read until the library says the file is done.
ClipRef ReadAll(SNDFILE* sf, const SF_INFO& info, std::string name) {
    if (info.channels < 1 || info.samplerate <= 0) {
        log::Warn(kTag, "unusable audio format in '" + name + "'");
        return nullptr;
    }
    const int inCh = info.channels;
    const int outCh = std::min(inCh, 2);
    std::vector<float> out;
    // The frame count is only a hint for reserving, so an absurd one must not cause a huge
    // allocation; the vector still grows if more frames arrive.
    if (info.frames > 0 && info.frames < (int64_t(1) << 31))
        out.reserve(size_t(info.frames) * outCh);
    std::vector<float> chunk(size_t(4096) * inCh);
    for (;;) {
        sf_count_t got = sf_readf_float(sf, chunk.data(), 4096);
        if (got <= 0) break;
        if (inCh == outCh) {
            out.insert(out.end(), chunk.begin(), chunk.begin() + got * inCh);
        } else {
            // Samples of one frame lie side by side, so with 6 channels frame 1 starts at chunk[6]
            // and gives samples 6 and 7.
            for (sf_count_t i = 0; i < got; ++i) {
                out.push_back(chunk[size_t(i * inCh)]);
                out.push_back(chunk[size_t(i * inCh + 1)]);
            }
        }
    }
    // A read returns 0 both at the end and on failure, so only the error state tells them apart.
    // Frames already read are dropped on an error.
    if (sf_error(sf) != SF_ERR_NO_ERROR) {
        log::Warn(kTag, "damaged audio in '" + name + "': " + sf_strerror(sf));
        return nullptr;
    }
    if (out.empty()) {
        log::Warn(kTag, "no audio frames in '" + name + "'");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(out), outCh, info.samplerate,
                                             std::move(name));
}

}  // namespace

AudioClip::AudioClip(std::vector<float> interleaved, int channels, int sampleRate, std::string name)
    : samples_(std::move(interleaved)),
      channels_(channels),
      sampleRate_(sampleRate),
      frames_(channels > 0 ? int64_t(samples_.size()) / channels : 0),
      name_(std::move(name)) {}

ClipRef MakeClip(std::vector<float> interleaved, int channels, int sampleRate, std::string name) {
    // The channel test comes first so that the remainder is never taken by zero. Five samples in
    // stereo are refused, as they leave half a frame.
    if ((channels != 1 && channels != 2) || sampleRate <= 0 || interleaved.empty() ||
        interleaved.size() % size_t(channels) != 0) {
        log::Warn(kTag, "cannot make clip '" + name + "': " + std::to_string(channels) +
                            " channels, " + std::to_string(sampleRate) + " Hz, " +
                            std::to_string(interleaved.size()) + " samples");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(interleaved), channels, sampleRate,
                                             std::move(name));
}

ClipRef DecodeClip(const uint8_t* data, size_t size, std::string name) {
    if (!data || size == 0) {
        log::Warn(kTag, "no data for clip '" + name + "'");
        return nullptr;
    }
    // The library keeps a pointer to this struct until sf_close, so it must outlive the handle.
    // The samples are copied out, so the clip does not need the caller's bytes afterwards.
    MemFile file;
    file.rdata = data;
    file.size = sf_count_t(size);
    SF_VIRTUAL_IO io = MemIo();
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) {
        log::Warn(kTag, "cannot decode clip '" + name + "': " + sf_strerror(nullptr));
        return nullptr;
    }
    ClipRef clip = ReadAll(sf, info, std::move(name));
    sf_close(sf);
    return clip;
}

ClipRef LoadClipFile(const std::string& path) {
    std::string name = std::filesystem::path(path).stem().string();
    SF_INFO info{};
    SNDFILE* sf = sf_open(path.c_str(), SFM_READ, &info);
    if (!sf) {
        log::Warn(kTag, "cannot open audio file '" + path + "': " + sf_strerror(nullptr));
        return nullptr;
    }
    ClipRef clip = ReadAll(sf, info, std::move(name));
    sf_close(sf);
    return clip;
}

std::optional<std::vector<uint8_t>> EncodeClip(const AudioClip& clip, ClipFormat format,
                                               double vorbisQuality) {
    std::vector<uint8_t> bytes;
    MemFile file;
    file.wdata = &bytes;
    SF_VIRTUAL_IO io = MemIo();
    // When writing, the library takes channels, rate and format from here, so all three must be
    // set before opening.
    SF_INFO info{};
    info.channels = clip.channels();
    info.samplerate = clip.sampleRate();
    switch (format) {
        case ClipFormat::Wav16:
            info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
            break;
        case ClipFormat::Flac:
            info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
            break;
        case ClipFormat::OggVorbis:
            info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
            break;
    }
    SNDFILE* sf = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!sf) {
        log::Warn(kTag, "cannot encode clip '" + clip.name() + "': " + sf_strerror(nullptr));
        return std::nullopt;
    }
    if (format == ClipFormat::OggVorbis) {
        double q = std::clamp(vorbisQuality, 0.0, 1.0);
        // The quality has to be set before the first samples are written.
        sf_command(sf, SFC_SET_VBR_ENCODING_QUALITY, &q, sizeof q);
    }
    // Float to 16-bit would wrap on overshoot without this.
    sf_command(sf, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    sf_count_t wrote = sf_writef_float(sf, clip.data(), clip.frames());
    bool ok = wrote == clip.frames() && sf_error(sf) == SF_ERR_NO_ERROR;
    if (!ok) log::Warn(kTag, "encoding clip '" + clip.name() + "' failed: " + sf_strerror(sf));
    // Closing can still write through the callbacks, finishing headers or flushing encoded data,
    // so bytes is complete only after this.
    sf_close(sf);
    if (!ok) return std::nullopt;
    return bytes;
}

}  // namespace eng
