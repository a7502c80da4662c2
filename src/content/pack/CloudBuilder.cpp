/*
 * Generates a complete cloud folder for a set of groups: song and picture bundles for two
 * platforms, puzzle stills and texts, reward photos, news feeds, a database file and a closing
 * marker. BuildCloud checks the groups and turns each into tasks, Build runs these on a pool of
 * threads while the calling thread reports progress, and the database and marker follow once the
 * pool has ended. The seed determines the version dates, so file names and database nodes agree
 * without being stored in between. Errors do not stop the pool; they are collected, and the marker
 * is written only when there are none. The marker must therefore be removed first and written
 * last. A separate function packs any folder into a single bundle.
 */
#include "content/pack/CloudBuilder.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>

#include "content/pack/CloudLayout.h"
#include "content/pack/PackArt.h"
#include "content/pack/PackFiles.h"
#include "content/pack/SampleFeeds.h"
#include "content/pack/StaticDatabase.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/Resources.h"
#include "platform/system/Cpus.h"
#include "platform/system/Settings.h"

namespace contentpack {
namespace fs = std::filesystem;

namespace {

// A date yyyyMMdd between 2021 and 2024 (days 1 to 28, always valid).
int DateFrom(PackRng& rng) {
    // Digits are placed by weight: year 2023, month 5 and day 9 give 20230000 + 500 + 9 =
    // 20230509. The upper bounds passed to Int are not reached themselves. The three draws belong
    // to a fixed sequence, so an extra draw would change every date after it.
    return (2021 + rng.Int(0, 4)) * 10000 + rng.Int(1, 13) * 100 + rng.Int(1, 29);
}

// Our own temporary names end in ".part" (PackFiles.cpp).
void RemoveUnfinishedFiles(const std::string& folder) {
    std::error_code ec;
    // Paths are collected first and removed after the walk, because deleting entries while a
    // directory iterator passes over them leaves open what it visits next.
    std::vector<fs::path> doomed;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".part" && it->is_regular_file(ec))
            doomed.push_back(it->path());
    for (const auto& p : doomed) fs::remove(p, ec);
}

// Decides by the file's ending alone, in any letter case. The cast to unsigned char matters, since
// tolower is undefined for negative char values.
bool IsCompressed(const std::string& name) {
    auto ext = fs::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return ext == ".ogg" || ext == ".png" || ext == ".jpg" || ext == ".jpeg" || ext == ".mp3";
}

// One build's shared state: the task list, counters and the first errors.
class Build {
public:
    explicit Build(const BuildOptions& o) : opt(o) {}

    // A reference, not a copy: the options must outlive the Build and all its tasks, which read
    // them from the worker threads.
    const BuildOptions& opt;
    std::string base;  // storage base, ends with "/"; empty: storage paths

    // The stages of the work, in the order the workers take them.
    enum Stage { kSongs, kPictures, kStills, kRewards, kFeeds, kStageCount };
    static constexpr const char* kStageNames[kStageCount] = {
        "Preparing fandom songs", "Preparing fandom pictures", "Preparing music-video stills",
        "Preparing reward photos", "Preparing the news feeds"};

    // A piece of work of `stage` for group `group` (-1: none); a stage counts a group done
    // when its last piece ends.
    void Add(Stage stage, int group, std::function<void()> task) {
        // Takes no lock, so all tasks must be added before Run starts its threads. The count per
        // group raised here is what the workers later bring down to zero.
        tasks_.push_back({stage, group, std::move(task)});
        ++left_[stage][group];
    }
    int taskCount() const { return int(tasks_.size()); }

    void Write(const std::string& rel, const std::vector<uint8_t>& bytes) {
        // An encoder that fails hands back no bytes, so this also keeps a failed picture from
        // becoming an empty file. Such a picture leaves two messages, one from the encoder and one
        // from here.
        if (bytes.empty()) return Fail(rel + ": nothing to write");
        if (!WriteWholeFile(Path(rel), bytes)) return Fail("cannot write " + rel);
        Count(bytes.size());
    }
    void WriteBundleFile(const std::string& rel, const std::vector<BundleEntry>& entries) {
        std::string error;
        if (!WriteBundle(Path(rel), entries, &error)) return Fail(error);
        Count(uint64_t(FileSizeOf(Path(rel))));
    }
    // The platforms' bundles hold the same bytes: the second is a hard link to the first
    // (a copy where links are not possible), made under a temporary name and renamed.
    void WriteBundlePair(const std::string& android, const std::string& ios,
                         const std::vector<BundleEntry>& entries) {
        WriteBundleFile(android, entries);
        // The flag belongs to the whole build, so an error in any other task also skips the second
        // platform's file here. The build can no longer succeed at that point.
        if (failed_) return;
        // The ".part" ending makes a leftover of a stopped build visible to RemoveUnfinishedFiles.
        // The removal that follows is needed because a hard link cannot be made over an existing
        // name.
        const std::string tmp = Path(ios) + ".link.part";
        std::error_code ec;
        fs::remove(tmp, ec);
        fs::create_hard_link(Path(android), tmp, ec);
        if (ec) {
            ec.clear();
            fs::copy_file(Path(android), tmp, fs::copy_options::overwrite_existing, ec);
        }
        if (!ec) fs::rename(tmp, Path(ios), ec);
        if (ec) {
            fs::remove(tmp, ec);
            return Fail("cannot write " + ios);
        }
        // Only the file count grows, not the byte count, since the second name normally shares the
        // data of the first.
        ++files_;
    }
    std::vector<uint8_t> Jpeg(const eng::Picture& pic) {
        auto bytes = EncodeJpeg(pic, opt.jpegQuality);
        if (!bytes) Fail("cannot encode " + pic.name);
        return bytes ? *bytes : std::vector<uint8_t>{};
    }
    std::vector<uint8_t> Png(const eng::Picture& pic) {
        auto bytes = EncodePng(pic);
        if (!bytes) Fail("cannot encode " + pic.name);
        return bytes ? *bytes : std::vector<uint8_t>{};
    }
    // Can be called from any worker. Only the first 20 messages are kept, yet the flag is set for
    // every failure. It locks mu_, which is not recursive, so it must not be called while that
    // lock is held.
    void Fail(std::string why) {
        std::lock_guard lock(mu_);
        if (errors.size() < 20) errors.push_back(std::move(why));
        failed_ = true;
    }
    std::string Path(const std::string& rel) const { return opt.outDir + "/" + rel; }

    // Relaxed order is enough because the flag carries no other data; a worker only has to notice
    // it before its next task.
    bool cancelled() const { return opt.cancel && opt.cancel->load(std::memory_order_relaxed); }

    // Runs every task on `threads` workers, stage by stage; the calling thread reports
    // progress. A cancel lets each worker end the task in hand and stops them.
    void Run(int threads) {
        // A stable sort keeps tasks of one stage in the order they were added. The stages are an
        // order of starting, not a barrier: a free worker takes the first picture task while the
        // last songs are still being rendered.
        std::stable_sort(tasks_.begin(), tasks_.end(),
                         [](const Task& a, const Task& b) { return a.stage < b.stage; });
        std::atomic<size_t> next{0};
        std::vector<std::thread> pool;
        int running = threads;
        for (int t = 0; t < threads; ++t)
            pool.emplace_back([&] {
                // fetch_add gives each index to one worker only, and an index past the end ends
                // that worker. The cancel flag is tested first, so no further task is claimed
                // after a cancel.
                for (size_t i; !cancelled() && (i = next.fetch_add(1)) < tasks_.size();) {
                    // Runs without the lock, so tasks work in parallel and may call Fail. They
                    // report errors that way, as an exception leaving a thread would end the
                    // program.
                    tasks_[i].run();
                    std::lock_guard lock(mu_);
                    ++done_;
                    // The group counts as done for its stage when its last piece ends, whichever
                    // worker had it. With 12 stills a group has four pieces here, one text and
                    // three chunks, and the fourth to end raises finished_.
                    if (--left_[tasks_[i].stage][tasks_[i].group] == 0)
                        ++finished_[tasks_[i].stage];
                    wake_.notify_all();
                }
                std::lock_guard lock(mu_);
                --running;
                wake_.notify_all();
            });
        int lastTenth = 0;
        {
            std::unique_lock lock(mu_);
            // The number of running workers changes only under mu_ and is tested under it, so the
            // last worker's end cannot slip past between test and wait. One wake-up may stand for
            // several finished tasks, as the counters are read afresh each time.
            while (running > 0) {
                wake_.wait(lock);
                if (opt.stageProgress) {
                    BuildStage s = StageNow();
                    // Released during the callback, so a slow listener does not hold up the
                    // workers, which need the same lock to count a finished task.
                    lock.unlock();
                    opt.stageProgress(s);
                    lock.lock();
                }
                // Integer division gives whole tenths: 37 of 120 tasks is 370 / 120 = 3, reported
                // as 30%. A line appears only when the tenth grows, and with few tasks some tenths
                // are passed over.
                int tenth = int(done_ * 10 / std::max<size_t>(1, tasks_.size()));
                if (tenth > lastTenth && opt.progress && !cancelled()) {
                    lastTenth = tenth;
                    std::string line = std::to_string(tenth * 10) + "% (" +
                                       std::to_string(files_.load()) + " files, " +
                                       std::to_string(bytes_.load() >> 20) + " MB)";
                    lock.unlock();
                    opt.progress(line);
                    lock.lock();
                }
            }
        }
        // Once all threads are joined, errors and counters can be read without the lock, which
        // BuildCloud does when it fills the report.
        for (auto& th : pool) th.join();
    }

    bool failed() const { return failed_; }
    int files() const { return files_; }
    int64_t bytes() const { return bytes_; }
    std::vector<std::string> errors;

private:
    static int64_t FileSizeOf(const std::string& p) {
        std::error_code ec;
        auto s = fs::file_size(p, ec);
        return ec ? 0 : int64_t(s);
    }
    void Count(uint64_t size) {
        ++files_;
        bytes_ += int64_t(size);
    }

    // Under mu_: the first stage with work left, its groups done, the share of all work done.
    BuildStage StageNow() const {
        BuildStage s;
        s.fraction = tasks_.empty() ? 1.0f : float(done_) / float(tasks_.size());
        for (int st = 0; st < kStageCount; ++st) {
            const int total = int(left_[st].size());
            // A stage without tasks, such as rewards when none are asked for, is passed over like
            // a finished one. Because later stages may already be running, the fraction counts all
            // tasks while done and total speak of this stage's groups.
            if (total == 0 || finished_[st] == total) continue;
            s.name = kStageNames[st];
            s.done = finished_[st];
            s.total = total;
            return s;
        }
        s.name = kStageNames[kFeeds];
        s.done = s.total = int(left_[kFeeds].size());
        return s;
    }

    struct Task {
        Stage stage;
        int group;
        std::function<void()> run;
    };
    std::vector<Task> tasks_;
    // Maps rather than arrays, because the keys are group numbers of any chosen subset and -1 for
    // the feeds. An entry stays in its map at zero, so the map's size remains the stage's number
    // of groups.
    std::array<std::map<int, int>, kStageCount> left_;  // per stage: pieces left per group
    std::array<int, kStageCount> finished_{};           // per stage: groups with none left
    std::mutex mu_;
    std::condition_variable wake_;
    size_t done_ = 0;
    std::atomic<int> files_{0};
    std::atomic<int64_t> bytes_{0};
    std::atomic<bool> failed_{false};
};

// The songs of one group are rendered one per task; the last one to finish writes the
// two bundles.
struct SongJob {
    std::vector<SongSpec> specs;
    // Sized once before the tasks start, and each task writes only its own element, so no lock is
    // needed.
    std::vector<std::vector<uint8_t>> clips;
    std::atomic<int> left{0};
};

void AddGroupTasks(Build& b, const GroupInfo& g, int number) {
    const uint64_t seed = b.opt.seed;
    const GroupVersions v = VersionsOf(seed, number);
    const std::string id = g.GroupID;
    auto group = std::make_shared<GroupInfo>(g);

    // Titles for the songs and the MV puzzle come from one plan, so an MV is named after
    // one of the group's songs.
    const int songs = std::max(1, b.opt.songsPerGroup);
    const int stills = std::max(1, b.opt.stillsPerGroup);
    // As long as the larger of the two counts, so both loops stay inside it: with 8 songs and 12
    // stills the plan has 12 entries, the first 8 become clips and all 12 name a still.
    auto plan = PlanSongs(number, uint32_t(seed), std::max(songs, stills));

    auto job = std::make_shared<SongJob>();
    job->specs.assign(plan.begin(), plan.begin() + songs);
    job->clips.resize(size_t(songs));
    job->left = songs;
    for (int i = 0; i < songs; ++i)
        b.Add(Build::kSongs, number, [&b, job, i, id, v] {
            job->clips[size_t(i)] = BuildSongClip(job->specs[size_t(i)], b.opt.audio);
            if (job->clips[size_t(i)].empty()) b.Fail(id + ": song " + std::to_string(i));
            // Every song task counts down, also one whose clip failed, so exactly one of them
            // reaches zero and goes on to write the bundles. The atomic countdown also makes the
            // other tasks' clips visible to that last one, which may then move them out.
            if (--job->left > 0) return;
            std::vector<BundleEntry> entries;
            std::string lib = SongLibText(job->specs);
            entries.push_back({std::string(kSongListAsset), {lib.begin(), lib.end()}, true});
            for (int k = 0; k < int(job->clips.size()); ++k)
                entries.push_back({SongAsset(k), std::move(job->clips[size_t(k)]), false});
            b.WriteBundlePair(SongsBundlePath(id, v.song, Platform::Android),
                              SongsBundlePath(id, v.song, Platform::Ios), entries);
        });

    b.Add(Build::kPictures, number, [&b, group, number, id, v, seed] {
        std::vector<std::string> names;
        for (auto& m : group->Members) names.push_back(m.MyName);
        std::vector<BundleEntry> entries;
        auto banner = PaintBanner(number, group->GroupName, group->FandomName, names, seed);
        entries.push_back({BannerAsset(id), b.Jpeg(*banner), false});
        // The avatar option sits in the loop condition, so switching it off leaves a bundle with
        // the banner alone. The index k links an avatar to its member, in the order of the
        // catalogue record.
        for (int k = 0; b.opt.memberAvatars && k < int(names.size()); ++k) {
            auto avatar = PaintAvatar(number, k, int(names.size()), names[size_t(k)], seed);
            entries.push_back({MemberAsset(id, k), b.Png(*avatar), false});
        }
        b.WriteBundlePair(GraphicsBundlePath(id, v.graphic, Platform::Android),
                          GraphicsBundlePath(id, v.graphic, Platform::Ios), entries);
    });

    std::vector<StillSubject> subjects;
    std::string text;
    for (int i = 0; i < stills; ++i) {
        // Each line ties a title to the still's place, with the base in front when there is one.
        // Index i names the same still here and in the painting tasks below, so text and pictures
        // must count alike.
        text += PuzzleLine(plan[size_t(i)].title, b.base + StillPath(id, i)) + "\n";
        subjects.push_back(SubjectOf(plan[size_t(i)].words));
    }
    const int members = int(group->Members.size());
    b.Add(Build::kStills, number, [&b, id, v, text] {
        b.Write(PuzzleTextPath(id, v.puzzle), {text.begin(), text.end()});
    });
    constexpr int kChunk = 5;
    // Stills are split so that one large group does not keep a single worker busy: 12 stills give
    // the chunks 0 to 4, 5 to 9 and 10 to 11, the last cut short by the min.
    for (int first = 0; first < stills; first += kChunk)
        b.Add(Build::kStills, number, [&b, id, number, first, subjects, members, seed] {
            for (int i = first; i < std::min<int>(first + kChunk, int(subjects.size())); ++i)
                b.Write(StillPath(id, i),
                        b.Jpeg(*PaintStill(number, i, members, subjects[size_t(i)], seed)));
        });

    // A negative option means the group's full number; any other value can only lower it, and zero
    // adds no reward task at all.
    const int rewards = b.opt.rewardPhotosPerGroup < 0
                            ? RewardCountOf(number)
                            : std::min(b.opt.rewardPhotosPerGroup, RewardCountOf(number));
    constexpr int kRewardChunk = 10;
    // Reward photos are numbered from 1, unlike the stills. With 23 of them the chunks are 1 to
    // 10, 11 to 20 and 21 to 23, where the bound rewards + 1 = 24 ends the last one.
    for (int first = 1; first <= rewards; first += kRewardChunk)
        b.Add(Build::kRewards, number, [&b, group, id, number, first, rewards, seed] {
            for (int n = first; n < std::min(first + kRewardChunk, rewards + 1); ++n)
                b.Write(RewardPhotoPath(id, n),
                        b.Jpeg(*PaintReward(number, n, group->GroupName, int(group->Members.size()),
                                            seed)));
        });
}

// The database file keeps nodes of groups this build does not touch.
bool WriteDatabase(Build& b, const std::vector<int>& groups) {
    const std::string path = b.Path(std::string(kDatabaseFile));
    nlohmann::json tree = nlohmann::json::object();
    // A missing, unreadable or non-object file is treated as an empty tree, and the database is
    // then made up of this build's groups alone.
    if (auto old = eng::ReadTextFile(path)) {
        auto parsed = eng::ParseJson(*old);
        if (parsed && parsed->is_object()) tree = std::move(*parsed);
    }
    // operator[] adds a null node when the key is missing, which the next line turns into an
    // object. Each built group's node is then replaced as a whole, not merged key by key.
    auto& folder = tree[std::string(kFolderOfGroups)];
    if (!folder.is_object()) folder = nlohmann::json::object();
    for (int n : groups) folder[GroupIdOf(n)] = DatabaseNodeOf(b.opt.seed, n);
    std::string text = tree.dump(2) + "\n";
    b.Write(std::string(kDatabaseFile), {text.begin(), text.end()});
    if (!b.opt.staticDatabase.empty()) {
        std::string error;
        // SafeJoin yields nothing when the configured folder would lie outside the cloud folder;
        // that case is recorded as an error and no static files are written.
        const auto folder = eng::SafeJoin(b.opt.outDir, b.opt.staticDatabase);
        if (!folder) error = "the static database folder must lie inside the cloud folder";
        if (folder && !WriteStaticDatabase(tree, *folder, &error))
            error = "static database: " + error;
        if (!error.empty()) b.Fail(error);
    }
    return !b.failed();
}

}  // namespace

// The same seed and number give the same three dates at each call. AddGroupTasks puts them into
// file names and DatabaseNodeOf into the database, so the order of the draws must stay as it is
// for both to match.
GroupVersions VersionsOf(uint64_t seed, int number) {
    PackRng rng = PackRng::For(seed, 7, uint64_t(number));
    GroupVersions v;
    v.graphic = DateFrom(rng);
    v.song = DateFrom(rng);
    v.puzzle = DateFrom(rng);
    return v;
}

nlohmann::json DatabaseNodeOf(uint64_t seed, int number) {
    const GroupVersions v = VersionsOf(seed, number);
    nlohmann::json node = nlohmann::json::object();
    // The value types differ on purpose of the data: graphic is a number, song a string, and
    // puzzle a number for even groups but a string for odd ones. A puzzle date 20230509 is thus
    // stored as 20230509 for group 4 and as "20230509" for group 5, so a reader has to accept both
    // forms.
    node[std::string(kVersionKeys[0])] = v.graphic;
    node[std::string(kVersionKeys[1])] = std::to_string(v.song);
    if (number % 2 == 0)
        node[std::string(kVersionKeys[2])] = v.puzzle;
    else
        node[std::string(kVersionKeys[2])] = std::to_string(v.puzzle);
    return node;
}

std::optional<GroupInfo> LoadCatalogueRecord(const std::string& dir, int number,
                                             std::string* error) {
    const std::string id = GroupIdOf(number);
    std::optional<std::string> text;
    if (dir.empty())
        text = eng::LoadResourceText("GroupJSON/" + id);
    else
        text = eng::ReadTextFile(dir + "/" + id + ".json");
    if (!text) {
        if (error) *error = "no catalogue record for " + id;
        return std::nullopt;
    }
    auto record = GroupInfo::FromJson(*text);
    // The id inside the record must match the one asked for, so a record stored under another
    // group's name is refused like an unreadable one.
    if (!record || record->GroupID != id) {
        if (error) *error = "the catalogue record of " + id + " is unreadable";
        return std::nullopt;
    }
    return record;
}

std::string FolderAddress(const std::string& folder) {
    std::error_code ec;
    fs::path abs = fs::absolute(folder, ec);
    // If no absolute path can be formed, the folder is used as given. Trailing slashes are
    // dropped, except for a lone root, so that exactly one is added at the end and relative paths
    // can be appended directly.
    std::string s = (ec ? fs::path(folder) : abs.lexically_normal()).string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return eng::FileAddress(s) + "/";
}

BuildReport BuildCloud(const BuildOptions& options) {
    const auto start = std::chrono::steady_clock::now();
    BuildReport report;
    Build b(options);
    // Every way out passes through here, so early failures also carry their errors, counts and
    // time. report.ok is not set here and keeps its initial value unless the build gets to its
    // end.
    auto finish = [&] {
        report.errors = b.errors;
        report.files = b.files();
        report.bytes = b.bytes();
        report.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        return report;
    };
    if (options.outDir.empty() || !eng::MakeFolders(options.outDir)) {
        b.Fail("cannot make the cloud folder '" + options.outDir + "'");
        return finish();
    }
    b.base = options.storageBase;
    // Brought to one form with a closing slash, because paths are appended directly and because
    // the marker compares this text with that of the earlier build.
    if (!b.base.empty() && b.base.back() != '/') b.base += '/';

    std::vector<int> groups = options.groups;
    if (groups.empty())
        for (int n = 0; n < kGroupCount; ++n) groups.push_back(n);
    // Duplicates must go: a group listed twice would get two sets of tasks writing the same files
    // at the same time.
    std::sort(groups.begin(), groups.end());
    groups.erase(std::unique(groups.begin(), groups.end()), groups.end());

    // A marker of an earlier build goes first: the folder is not whole until this one ends.
    // Groups an earlier build of the same seed and address finished stay listed.
    std::vector<int> marked = groups;
    // Read before the marker is deleted below. If an earlier build listed 0, 3 and 5 and this one
    // makes 3 and 4, the new marker lists 0, 3, 4 and 5; with another seed or base it lists only 3
    // and 4.
    if (auto text = eng::ReadTextFile(b.Path(std::string(kCompleteMarker)))) {
        auto parsed = eng::ParseJson(*text);
        nlohmann::json old = parsed ? std::move(*parsed) : nlohmann::json();
        if (old.is_object() && old.value("seed", uint64_t(0)) == options.seed &&
            old.value("storageBase", std::string()) == b.base && old["groups"].is_array())
            for (auto& g : old["groups"])
                if (g.is_number_integer()) marked.push_back(g.get<int>());
        std::sort(marked.begin(), marked.end());
        marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
    }
    std::error_code ec;
    fs::remove(b.Path(std::string(kCompleteMarker)), ec);
    // A build that was stopped midway (killed, powered off) leaves its half-written files
    // under temporary names; the files it finished are whole and are made again anyway.
    RemoveUnfinishedFiles(options.outDir);

    // All records are loaded before the first task is queued, so a wrong number or a missing
    // record ends the build before any content is made. records and groups stay parallel, which
    // the loop that adds the tasks relies on.
    std::vector<GroupInfo> records;
    for (int n : groups) {
        std::string error;
        if (n < 0 || n >= kGroupCount) {
            b.Fail("no group number " + std::to_string(n));
            return finish();
        }
        auto record = LoadCatalogueRecord(options.catalogueDir, n, &error);
        if (!record) {
            b.Fail(error);
            return finish();
        }
        records.push_back(std::move(*record));
    }
    for (size_t i = 0; i < records.size(); ++i) AddGroupTasks(b, records[i], groups[i]);
    // Belongs to no group, hence -1. It also means there is always at least one task, even if the
    // groups had none.
    b.Add(Build::kFeeds, -1, [&b] {
        for (auto& f : MakeSampleFeeds(b.base, b.opt.seed)) b.Write(f.path, f.bytes);
        const std::string probe = "ok\n";
        b.Write(std::string(kProbeFile), {probe.begin(), probe.end()});
    });

    // Never more workers than the CPUs this process may run on (nor than tasks).
    const int usable = eng::UsableCpuCount();
    int threads = options.threads > 0 ? std::min(options.threads, usable) : usable;
    // With 16 threads asked for, 8 CPUs and 3 tasks, the result is 3. The lower bound of 1 matters
    // because Run does its work only on pool threads.
    threads = std::max(1, std::min(threads, b.taskCount()));
    report.threads = threads;
    if (options.progress)
        options.progress("building " + std::to_string(groups.size()) + " groups on " +
                         std::to_string(threads) + " threads into " + options.outDir);
    b.Run(threads);
    // A cancelled build stops before the database is touched, and as its marker is already gone,
    // the folder counts as unfinished.
    if (b.cancelled()) {
        b.Fail("cancelled");
        return finish();
    }
    WriteDatabase(b, groups);
    report.groups = int(groups.size());
    // The marker is the last file written and only after everything else went well, so its
    // presence tells that the listed groups are whole.
    if (!b.failed()) {
        nlohmann::json marker = {{"seed", options.seed},
                                 {"storageBase", b.base},
                                 {"groups", marked},
                                 {"songsPerGroup", options.songsPerGroup},
                                 {"stillsPerGroup", options.stillsPerGroup},
                                 {"stillsDrawing", kStillsDrawing}};
        std::string text = marker.dump(2) + "\n";
        b.Write(std::string(kCompleteMarker), {text.begin(), text.end()});
    }
    // Taken after the marker was written, since that write can fail as well.
    report.ok = !b.failed();
    return finish();
}

bool BuildBundleFromFolder(const std::string& folder, const std::string& outFile,
                           std::vector<std::string>* names, std::string* error) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        if (error) *error = folder + " is not a folder";
        return false;
    }
    std::vector<std::string> rels;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Entry names are relative to the folder and use forward slashes on every platform, so the
        // names in the bundle do not depend on where it was made.
        rels.push_back(fs::relative(it->path(), folder, ec).generic_string());
    }
    // Directory order is not specified, so sorting gives the same entry order for the same files
    // on each run.
    std::sort(rels.begin(), rels.end());
    if (rels.empty()) {
        if (error) *error = folder + " holds no files";
        return false;
    }
    std::vector<BundleEntry> entries;
    for (const auto& rel : rels) {
        auto bytes = eng::ReadBinaryFile(folder + "/" + rel);
        // One unreadable file gives up the whole bundle; nothing has been written to outFile by
        // then.
        if (!bytes) {
            if (error) *error = "cannot read " + rel;
            return false;
        }
        entries.push_back({rel, std::move(*bytes), !IsCompressed(rel)});
    }
    // Filled once all files are read but before the bundle is written, so the caller may hold
    // names even when the result is false.
    if (names) *names = rels;
    return WriteBundle(outFile, entries, error);
}

}  // namespace contentpack
