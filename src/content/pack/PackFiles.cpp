/*
 * Turns pictures into PNG or JPEG bytes in memory and puts finished bytes on disk, as single files
 * or as a zip archive. Both encoders share one template that hands SDL_image a custom stream whose
 * callbacks write into a vector. Single files are completed under a temporary name and then
 * renamed; archives leave that step to libzip's close. Failure shows as an empty optional or as
 * false.
 */
#include "content/pack/PackFiles.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace contentpack {
namespace {

// 2020-12-25 00:00 UTC: a fixed entry time keeps archives byte-for-byte reproducible.
constexpr time_t kEntryTime = 1608854400;

// Encoding may start on several threads at once; call_once lets one of them run the codec setup
// while the others wait for it.
void InitCodecs() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// An SDL stream that appends what is written to a byte vector.
struct VectorStream {
    std::vector<uint8_t>* out;
    size_t pos = 0;
};

// The vector grows only when a write passes its end, so after a seek back the old bytes are
// overwritten in place: with 10 bytes and pos 2, writing 4 leaves the size at 10 and pos at 6. The
// result counts objects, not bytes, as SDL expects.
size_t StreamWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    size_t n = size * count;
    if (s->out->size() < s->pos + n) s->out->resize(s->pos + n);
    std::memcpy(s->out->data() + s->pos, data, n);
    s->pos += n;
    return count;
}
Sint64 StreamSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET   ? 0
                  : whence == RW_SEEK_CUR ? Sint64(s->pos)
                                          : Sint64(s->out->size());
    // Positions past the end are accepted; the next write then fills the gap with zeros through
    // resize.
    Sint64 p = base + offset;
    if (p < 0) return -1;
    s->pos = size_t(p);
    return p;
}
Sint64 StreamSize(SDL_RWops* rw) {
    return Sint64(static_cast<VectorStream*>(rw->hidden.unknown.data1)->out->size());
}
size_t StreamRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
// Frees the stream object alone. The vector stays with Encode, which reads it after the close.
int StreamClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

template <class Save>
std::optional<std::vector<uint8_t>> Encode(const eng::Picture& pic, Save save) {
    InitCodecs();
    // The surface borrows the picture's pixels without copying them, so `pic` must outlive it, and
    // freeing the surface leaves them alone. The const_cast is there because SDL takes a non-const
    // pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pic.data()), pic.width(), pic.height(), 32, pic.width() * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (!surface) return std::nullopt;
    std::vector<uint8_t> bytes;
    VectorStream stream{&bytes};
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = false;
    if (rw) {
        rw->size = StreamSize;
        rw->seek = StreamSeek;
        rw->read = StreamRead;
        rw->write = StreamWrite;
        rw->close = StreamClose;
        rw->hidden.unknown.data1 = &stream;
        ok = save(surface, rw) == 0;  // the saver closes the stream
    }
    SDL_FreeSurface(surface);
    if (!ok || bytes.empty()) return std::nullopt;
    return bytes;
}

// The process id separates processes and the counter separates calls within one, so two writers of
// "a.json" get names such as "a.json.4242-0.part" and "a.json.4242-1.part". Staying in the
// target's folder keeps the rename on one file system.
std::string TempNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return path + "." + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".part";
}

}  // namespace

std::optional<std::vector<uint8_t>> EncodePng(const eng::Picture& pic) {
    return Encode(pic, [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

std::optional<std::vector<uint8_t>> EncodeJpeg(const eng::Picture& pic, int quality) {
    return Encode(pic, [quality](SDL_Surface* s, SDL_RWops* rw) {
        return IMG_SaveJPG_RW(s, rw, 1, quality);
    });
}

bool WriteWholeFile(const std::string& path, const void* data, size_t size) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const std::string tmp = TempNameFor(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const auto* p = static_cast<const uint8_t*>(data);
    size_t left = size;
    bool ok = true;
    while (ok && left > 0) {
        // A write may take only part of the data: if 4096 of 10000 bytes go through, the loop
        // continues with the remaining 5904. An interrupted call is simply repeated.
        ssize_t w = ::write(fd, p, left);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
            ok = false;
        } else {
            p += w;
            left -= size_t(w);
        }
    }
    // close stands first so that it runs even after a failed write, and its own error also
    // prevents the rename. The target is thus replaced only by a complete file.
    ok = (::close(fd) == 0) && ok;
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

bool WriteBundle(const std::string& path, const std::vector<BundleEntry>& entries,
                 std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = path + ": " + why;
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    int zerr = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zerr);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, zerr);
        std::string why = zip_error_strerror(&e);
        zip_error_fini(&e);
        return fail(why);
    }
    for (const auto& entry : entries) {
        // The entry data stays ours until zip_close has written it.
        zip_source_t* src = zip_source_buffer(z, entry.bytes.data(), entry.bytes.size(), 0);
        zip_int64_t index = src ? zip_file_add(z, entry.name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A successful zip_file_add hands the source to the archive, so it is freed here only
            // when adding failed.
            if (src) zip_source_free(src);
            // The message is copied first because its text belongs to the archive that zip_discard
            // destroys.
            std::string why = zip_strerror(z);
            zip_discard(z);
            return fail("cannot add " + entry.name + ": " + why);
        }
        zip_set_file_compression(z, zip_uint64_t(index),
                                 entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 9);
        zip_file_set_mtime(z, zip_uint64_t(index), kEntryTime, 0);
    }
    if (zip_close(z) != 0) {
        std::string why = zip_strerror(z);
        zip_discard(z);
        std::filesystem::remove(path, ec);
        return fail(why);
    }
    return true;
}

}  // namespace contentpack
