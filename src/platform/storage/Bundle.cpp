/*
 * Turns zip archives into named assets and keeps track of which archives are loaded. Bundle::Open
 * lists the archive once into an entry table with two name indexes, and every lookup goes through
 * Resolve to one row of that table. Synchronous loads read through the bundle's own handle, while
 * asynchronous ones open a second handle inside a worker job and touch the bundle again only at
 * hand-over. Decoded assets from both paths meet in the same caches, keyed by archive index.
 * Bundles owns the opened bundles, collects finished opens, and has the caches trimmed when the
 * engine unloads unused assets.
 */
#include "platform/storage/Bundle.h"

#include <zip.h>

#include <algorithm>
#include <cctype>

#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/PictureCodec.h"

namespace eng {
namespace {
constexpr const char* kTag = "bundle";

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: std::tolower is undefined for negative values, which a signed char gives
    // for bytes above 0x7F.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Cuts at the last dot only when it belongs to the file name and does not start it: "songs/m0.ogg"
// gives "songs/m0", while "v1.2/m0" and "songs/.ogg" come back whole. The result is a view into
// the argument's characters, so it must not outlive them.
std::string_view StripExtension(std::string_view s) {
    size_t slash = s.rfind('/');
    size_t dot = s.rfind('.');
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash) ||
        dot == (slash == std::string_view::npos ? 0 : slash + 1))
        return s;
    return s.substr(0, dot);
}

std::string_view FileName(std::string_view s) {
    size_t slash = s.rfind('/');
    return slash == std::string_view::npos ? s : s.substr(slash + 1);
}

std::string ZipErrorText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // Copied into a string first, because zip_error_fini may free the text that zip_error_strerror
    // returned.
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}
}  // namespace

// ---- Bundle ----

std::shared_ptr<Bundle> Bundle::Open(const std::string& path, std::string* error) {
    // Every failure leaves through here. The reason is logged before it is moved into *error, and
    // error may be null.
    auto fail = [&](std::string why) -> std::shared_ptr<Bundle> {
        log::Error(kTag, "cannot open bundle " + path + ": " + why);
        if (error) *error = std::move(why);
        return nullptr;
    };
    int64_t size = FileSize(path);
    if (size < 0) return fail("no such file");
    // libzip treats an empty file as an empty archive; for us it is a failed
    // download.
    if (size == 0) return fail("empty file");

    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!z) return fail(ZipErrorText(code));

    // From here the shared_ptr owns the archive, so a later fail() closes it through the
    // destructor. The constructor is private, which rules out make_shared.
    std::shared_ptr<Bundle> b(new Bundle);
    b->zip_ = z;
    b->path_ = path;
    zip_int64_t n = zip_get_num_entries(z, 0);
    // A negative count would turn into a huge size_t, hence the clamp to 0.
    b->entries_.reserve(size_t(std::max<zip_int64_t>(n, 0)));
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        // libzip marks in st.valid which fields it filled in; name and size may be used only when
        // their bits are set.
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE))
            return fail(std::string("unreadable entry: ") + zip_strerror(z));
        std::string_view name = st.name;
        if (name.empty() || name.back() == '/') continue;  // folder entries
        // Position and archive index differ once a folder entry is skipped: with "songs/" at index
        // 0 and "songs/m0.ogg" at index 1, the song has position 0 and index 1. The name maps hold
        // positions; libzip calls and the caches use the index.
        size_t pos = b->entries_.size();
        b->entries_.push_back({std::string(name), zip_uint64_t(i), st.size});
        b->exact_.emplace(std::string(name), pos);
        // First entry wins on a clash, so the archive order decides.
        for (std::string_view alias :
             {StripExtension(name), FileName(name), StripExtension(FileName(name)), name})
            b->alias_.emplace(Lower(alias), pos);
    }
    if (b->entries_.empty()) return fail("no assets in archive");
    return b;
}

Bundle::~Bundle() {
    Unload(true);
}

void Bundle::Unload(bool unloadLoadedAssets) {
    // The null check lets the destructor run after an explicit Unload without closing the archive
    // twice.
    if (zip_) zip_discard(zip_);  // read-only: nothing to write back
    zip_ = nullptr;
    if (unloadLoadedAssets) {
        pictures_.clear();
        clips_.clear();
    }
}

void Bundle::ReleaseUnused() {
    // A count of 1 means the cache's own reference is the last one.
    std::erase_if(pictures_, [](auto& kv) { return kv.second.use_count() == 1; });
    std::erase_if(clips_, [](auto& kv) { return kv.second.use_count() == 1; });
}

// Tries the exact name first, so an entry's full name beats another entry's alias. The pointer
// stays valid for the bundle's life, since entries_ is not changed after Open.
const Bundle::Entry* Bundle::Resolve(std::string_view name) const {
    if (auto it = exact_.find(std::string(name)); it != exact_.end()) return &entries_[it->second];
    if (auto it = alias_.find(Lower(name)); it != alias_.end()) return &entries_[it->second];
    return nullptr;
}

bool Bundle::Contains(std::string_view name) const {
    return Resolve(name) != nullptr;
}

std::vector<std::string> Bundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    names.reserve(entries_.size());
    for (auto& e : entries_) names.push_back(e.name);
    return names;
}

bool Bundle::Read(const Entry& e, std::vector<uint8_t>& out) {
    if (!zip_) {
        log::Warn(kTag, "bundle " + path_ + " is unloaded; cannot read " + e.name);
        return false;
    }
    return ReadEntry(zip_, path_, e, out);
}

bool Bundle::ReadEntry(zip* z, const std::string& path, const Entry& e, std::vector<uint8_t>& out) {
    // Checked against the declared size before anything is opened or allocated; an entry of
    // exactly kMaxEntryBytes still passes.
    if (e.size > kMaxEntryBytes) {
        log::Error(kTag, "entry " + e.name + " in " + path + " is larger than " +
                             std::to_string(kMaxEntryBytes >> 20) + " MB: refused");
        return false;
    }
    zip_file_t* f = zip_fopen_index(z, e.index, 0);
    if (!f) {
        log::Error(kTag, "cannot read " + e.name + " in " + path + ": " + zip_strerror(z));
        return false;
    }
    // The size is what the archive claims: read it in pieces, so a forged size ends in a short
    // read instead of one huge allocation.
    constexpr uint64_t kPiece = 16 << 20;
    out.clear();
    out.reserve(size_t(std::min(e.size, kPiece)));
    zip_int64_t got = 0;
    while (got >= 0 && uint64_t(got) < e.size) {
        // A 20 MB entry asks for 16 MB and then for the remaining 4 MB, provided each read is
        // filled. After a partial read the buffer shrinks to what arrived and the next request
        // starts there.
        size_t want = size_t(std::min(e.size - uint64_t(got), kPiece));
        out.resize(size_t(got) + want);
        zip_int64_t n = zip_fread(f, out.data() + got, want);
        if (n <= 0) {
            // An error makes got negative, while an early end keeps the count, which then stays
            // below e.size. Both fail the size comparison further down.
            got = n < 0 ? n : got;
            break;
        }
        got += n;
        out.resize(size_t(got));
    }
    // One more read reaches the end of the entry, where libzip checks its CRC.
    uint8_t extra;
    zip_int64_t tail = got == zip_int64_t(e.size) ? zip_fread(f, &extra, 1) : -1;
    // The error text belongs to f, so it is copied before zip_fclose releases it.
    std::string why = got < 0 || tail < 0 ? zip_file_strerror(f) : "";
    int closeErr = zip_fclose(f);
    if (got != zip_int64_t(e.size) || tail != 0 || closeErr != 0) {
        if (why.empty()) why = closeErr ? ZipErrorText(closeErr) : "short read";
        log::Error(kTag, "damaged entry " + e.name + " in " + path + ": " + why);
        // Callers get either the whole entry or an empty buffer, never part of one.
        out.clear();
        return false;
    }
    return true;
}

bool Bundle::ReadAlone(const std::string& path, const Entry& e, std::vector<uint8_t>& out) {
    int code = 0;
    zip_t* z = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!z) {
        log::Error(kTag,
                   "cannot open bundle " + path + " to read " + e.name + ": " + ZipErrorText(code));
        return false;
    }
    // The file may have been replaced since the bundle opened it (a new download).
    zip_stat_t st;
    // The index was taken from an earlier open, so name and size must both still match before it
    // is used on this handle.
    bool ok = zip_stat_index(z, e.index, 0, &st) == 0 && (st.valid & ZIP_STAT_NAME) &&
              (st.valid & ZIP_STAT_SIZE) && e.name == st.name && st.size == e.size;
    if (!ok)
        log::Error(kTag, "bundle " + path + " changed since it was opened; cannot read " + e.name);
    ok = ok && ReadEntry(z, path, e, out);
    zip_discard(z);
    return ok;
}

template <class Ref, class Decode>
JobRef<Ref> Bundle::LoadDecodedAsync(Workers& workers, std::string_view name, const char* what,
                                     std::unordered_map<uint64_t, Ref>& cache, Decode decode) {
    const Entry* e = Resolve(name);
    if (!e) {
        log::Warn(kTag, std::string("no ") + what + " " + std::string(name) + " in " + path_);
        return Job<Ref>::Ready(nullptr);
    }
    // The cache is consulted before zip_, so an unloaded bundle can still serve what it kept.
    if (auto it = cache.find(e->index); it != cache.end()) return Job<Ref>::Ready(it->second);
    if (!zip_) {
        log::Warn(kTag, "bundle " + path_ + " is unloaded; cannot read " + e->name);
        return Job<Ref>::Ready(nullptr);
    }
    // The job captures copies of the path and the entry and no pointer to the bundle, so unloading
    // or destroying the bundle meanwhile does not disturb it.
    auto job = workers.Run([path = path_, entry = *e, what, decode]() -> Ref {
        std::vector<uint8_t> bytes;
        if (!ReadAlone(path, entry, bytes)) return nullptr;
        Ref asset =
            decode(bytes.data(), bytes.size(), std::string(StripExtension(FileName(entry.name))));
        if (!asset)
            log::Warn(kTag,
                      std::string("cannot decode ") + what + " " + entry.name + " in " + path);
        return asset;
    });
    // Kept like a synchronous load once it is here, while the bundle lives.
    job->onHandOver = [self = weak_from_this(), index = e->index, &cache, j = job.get()] {
        if (auto b = self.lock(); b && j->result()) cache.emplace(index, j->result());
    };
    return job;
}

JobRef<PictureRef> Bundle::LoadPictureAsync(Workers& workers, std::string_view name) {
    return LoadDecodedAsync(workers, name, "picture", pictures_, DecodePicture);
}

JobRef<ClipRef> Bundle::LoadAudioClipAsync(Workers& workers, std::string_view name) {
    return LoadDecodedAsync(workers, name, "audio clip", clips_, DecodeClip);
}

// Raw bytes are not cached, so each call reads the entry again.
std::optional<std::vector<uint8_t>> Bundle::LoadBytes(std::string_view name) {
    const Entry* e = Resolve(name);
    if (!e) {
        log::Warn(kTag, "no asset " + std::string(name) + " in " + path_);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    if (!Read(*e, bytes)) return std::nullopt;
    return bytes;
}

std::optional<std::string> Bundle::LoadText(std::string_view name) {
    auto bytes = LoadBytes(name);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

template <class Ref, class Decode>
Ref Bundle::LoadDecoded(std::string_view name, const char* what,
                        std::unordered_map<uint64_t, Ref>& cache, Decode decode) {
    const Entry* e = Resolve(name);
    if (!e) {
        log::Warn(kTag, std::string("no ") + what + " " + std::string(name) + " in " + path_);
        return nullptr;
    }
    if (auto it = cache.find(e->index); it != cache.end()) return it->second;
    std::vector<uint8_t> bytes;
    if (!Read(*e, bytes)) return nullptr;
    Ref asset = decode(bytes.data(), bytes.size(), std::string(StripExtension(FileName(e->name))));
    // Only successes are stored; after a failed decode the next call reads and decodes again.
    if (asset)
        cache[e->index] = asset;
    else
        log::Warn(kTag, std::string("cannot decode ") + what + " " + e->name + " in " + path_);
    return asset;
}

PictureRef Bundle::LoadPicture(std::string_view name) {
    return LoadDecoded(name, "picture", pictures_, DecodePicture);
}

ClipRef Bundle::LoadAudioClip(std::string_view name) {
    return LoadDecoded(name, "audio clip", clips_, DecodeClip);
}

// ---- Bundles ----

Bundles::Bundles(Engine& engine) : engine_(engine) {
    unusedHook_ = engine_.AddHook(Phase::UnloadUnusedAssets, [this](float) {
        for (auto& b : loaded_) b->ReleaseUnused();
    });
}

Bundles::~Bundles() {
    // The hook captures this, so it must not outlive the service.
    engine_.RemoveHook(unusedHook_);
    // Opens still on their way finish on the workers, whose end waits for them; none is handed
    // to this service any more.
    for (auto& r : inFlight_) r->job_->onHandOver = nullptr;
}

BundleRequestRef Bundles::LoadFromFileAsync(std::string path) {
    auto req = std::make_shared<BundleRequest>();
    req->path_ = path;
    req->job_ = engine_.service<Workers>().Run([path = std::move(path)] {
        BundleRequest::Result r;
        r.bundle = Bundle::Open(path, &r.error);
        return r;
    });
    // The request owns the job and the job owns this callback, so a strong reference here would
    // form a cycle.
    req->job_->onHandOver = [this, weak = std::weak_ptr<BundleRequest>(req)] {
        BundleRequestRef r = weak.lock();  // inFlight_ holds it until here
        if (!r) return;
        BundleRequest::Result& res = r->job_->result();
        r->bundle_ = std::move(res.bundle);
        r->error_ = std::move(res.error);
        r->done_ = true;
        if (r->bundle_) loaded_.push_back(r->bundle_);
        // Drops the service's reference; the local r keeps the request, and with it the job, alive
        // until the callback returns.
        std::erase(inFlight_, r);
    };
    // Keeps the request alive even when the caller drops it, so that the callback can still lock
    // it.
    inFlight_.push_back(req);
    return req;
}

BundleRef Bundles::LoadFromFile(const std::string& path) {
    BundleRef b = Bundle::Open(path);
    if (b) loaded_.push_back(b);
    return b;
}

void Bundles::Unload(const BundleRef& bundle, bool unloadLoadedAssets) {
    if (!bundle) return;
    bundle->Unload(unloadLoadedAssets);
    std::erase(loaded_, bundle);
}

// Opens still in inFlight_ are not affected; their bundles join loaded_ at their hand-over.
void Bundles::UnloadAll(bool unloadLoadedAssets) {
    for (auto& b : loaded_) b->Unload(unloadLoadedAssets);
    loaded_.clear();
}

}  // namespace eng
