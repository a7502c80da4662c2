/*
 * Reads the catalogue into a table indexed by group number and hands out one manager object per
 * group. CallInit fills that table, so it has to run before a lookup; a read begun by
 * PrefetchCatalogue is taken over there instead of being repeated. PickAFandom goes through
 * GetTheManagerByID, which turns the id into a table index and makes the manager on demand, and
 * CurrentGroupManager later reaches the same object through _CurrentManager. Joined flags live in
 * the preferences store, apart from the table, so they can be read and set without a pool.
 */
#include "content/GroupPool.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <thread>

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "core/MyUtilities.h"
#include "core/MyVari.h"
#include "platform/scene/Log.h"
#include "platform/scene/Workers.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"
#include "platform/system/Cpus.h"
#include "platform/system/Dialogs.h"
#include "platform/system/Settings.h"

namespace {

constexpr const char* kTag = "catalogue";

// IsJoined and JoinTheGroup share this key; building it differently would make groups already
// joined read as not joined.
std::string UnlockKey(const std::string& gID) {
    return MyContanst::_UnlockFandomKeyPrefix + gID;
}

// Why a record cannot be used, or empty when it can.
std::string ProblemOf(const GroupInfo& g, const std::string& expectedId) {
    // LoadedInfos hands records out without their slot number, so GroupID is the only way back to
    // the slot and has to agree with it.
    if (g.GroupID != expectedId) return "its GroupID is \"" + g.GroupID + "\"";
    if (int(g.EntranceQuiz.size()) < GroupPool::kQuestionsToJoin)
        return "it has " + std::to_string(g.EntranceQuiz.size()) + " quiz questions";
    // The first option is the right answer, so a question without options could never be answered.
    for (const auto& q : g.EntranceQuiz)
        if (q.answerOptions.empty()) return "a quiz question has no options";
    return {};
}

}  // namespace

std::string GroupPool::GetStringIDOfAGroup(int gid) {
    return MyContanst::_PrefixNameGroup + MyUtilities::StringFromANumber(gid, 3);
}

GroupManager* GroupPool::CurrentGroupManager(eng::Engine& engine) {
    eng::Object* poolObject = engine.FindIncludingInactive(MyContanst::_GLBNameForGroupPool);
    GroupPool* pool = poolObject ? poolObject->get<GroupPool>() : nullptr;
    // ForgetAllManagers leaves _CurrentManager as it is; the handle is what yields null here once
    // the manager is gone.
    eng::Object* current = pool ? pool->_CurrentManager.get() : nullptr;
    return current ? current->get<GroupManager>() : nullptr;
}

int GroupPool::GroupNumberOf(const std::string& gID) {
    const std::string& prefix = MyContanst::_PrefixNameGroup;
    if (gID.size() <= prefix.size() || gID.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = -1;
    const char* b = gID.data() + prefix.size();
    const char* e = gID.data() + gID.size();
    // The digits must run to the end of the id: "gr007" gives 7, while "gr07x" stops at the x and
    // gives -1.
    auto [end, ec] = std::from_chars(b, e, n);
    if (ec != std::errc() || end != e || n < 0 || n >= kGroups) return -1;
    return n;
}

namespace {

// Every record with its logo, read from the resource folder; the log names what is left out.
GroupPool::Catalogue ReadCatalogue() {
    // Runs on a worker for PrefetchCatalogue and directly inside CallInit, so it fills a local
    // table and touches no pool.
    GroupPool::Catalogue records;
    int read = 0;
    for (int n = 0; n < GroupPool::kGroups; ++n) {
        const std::string id = GroupPool::GetStringIDOfAGroup(n);
        const std::string path = "GroupJSON/" + id;
        auto text = eng::LoadResourceText(path);
        if (!text) {
            eng::log::Error(kTag, path + " is missing; " + id + " is left out of the lists");
            continue;
        }
        auto info = GroupInfo::FromJson(*text);
        if (!info) {
            eng::log::Error(kTag, path + " is malformed; " + id + " is left out of the lists");
            continue;
        }
        if (std::string why = ProblemOf(*info, id); !why.empty()) {
            eng::log::Error(
                kTag, path + " cannot be used (" + why + "); " + id + " is left out of the lists");
            continue;
        }
        // The slot is the group number, not the count of records read, so a skipped record leaves
        // a hole and the later groups keep their places.
        records[size_t(n)] = std::move(*info);
        ++read;
    }
    // Decoding 29 pictures one after another is most of the catalogue's cost; each worker
    // fills the logos of whole records of its own, so nothing is shared.
    std::atomic<int> next{0};
    auto work = [&records, &next] {
        // fetch_add returns the value before the increment, so each index goes to exactly one
        // thread. A thread stops once it draws kGroups or more.
        for (int n; (n = next.fetch_add(1)) < GroupPool::kGroups;)
            if (auto& g = records[size_t(n)]) g->CheckYourLogo();
    };
    // This thread works too; the helpers never outnumber the CPUs we may run on.
    const int workers = std::clamp(eng::UsableCpuCount(), 1, 8) - 1;
    // With 4 usable CPUs that makes 3 helpers beside this thread, with 1 CPU none, and from 8 CPUs
    // up 7.
    std::vector<std::thread> threads;
    for (int i = 0; i < workers; ++i) threads.emplace_back(work);
    work();
    // The helpers hold references to the locals records and next, so they must end before the
    // return; destroying an unjoined std::thread would also terminate the program.
    for (auto& t : threads) t.join();
    if (read < GroupPool::kGroups)
        eng::log::Warn(kTag, std::to_string(read) + " of " + std::to_string(GroupPool::kGroups) +
                                 " catalogue records read");
    return records;
}

// Held by the engine: a read nobody took (a quit before the pool was made) is on its workers,
// whose end waits for it; a read left running past main would meet the resource folder
// already destroyed.
struct Prefetched : eng::Service {
    explicit Prefetched(eng::Engine&) {}
    // Null unless a read is waiting to be taken.
    eng::JobRef<GroupPool::Catalogue> records;
    std::string folder;  // the resource folder it was read from
};

}  // namespace

void GroupPool::PrefetchCatalogue(eng::Engine& engine) {
    Prefetched& p = engine.service<Prefetched>();
    if (p.records) return;
    p.folder = eng::ResourceFolder();
    p.records = engine.service<eng::Workers>().Run(ReadCatalogue);
}

void GroupPool::CallInit() {
    Prefetched* p = engine().findService<Prefetched>();
    if (p && p->records) {
        Catalogue early = std::move(engine().service<eng::Workers>().Finish(p->records));
        // The table has been moved out of the job, so the reference is dropped to keep it from
        // being taken a second time.
        p->records = nullptr;
        // A read of another folder (tests switch folders) is not this catalogue.
        if (p->folder == eng::ResourceFolder())
            _GroupsBasicInfo = std::move(early);
        else
            _GroupsBasicInfo = ReadCatalogue();
    } else {
        _GroupsBasicInfo = ReadCatalogue();
    }
    // This resets handles without destroying objects, which fits a call made before there are
    // managers; ForgetAllManagers is the one that destroys.
    _AllFandomManagers = {};

    // CheckIfAnExclusive reads the parts by position, 0 to 3, so the order must change in both
    // places together. A separator inside a name would shift the parts after it.
    _ExclusiveAppLib.clear();
    for (const eng::ExclusiveApp& app : eng::CurrentSettings().exclusiveApps)
        _ExclusiveAppLib.push_back(app.groupId + kExclusiveSeparator + app.name +
                                   kExclusiveSeparator + app.androidStore + kExclusiveSeparator +
                                   app.iosStore);
}

std::vector<GroupInfo> GroupPool::LoadedInfos() const {
    // Positions here are not group numbers: with only slot 2 empty, group 3 lands at index 2.
    std::vector<GroupInfo> out;
    for (const auto& g : _GroupsBasicInfo)
        if (g) out.push_back(*g);
    return out;
}

void GroupPool::ForgetAllManagers() {
    for (eng::ObjRef& slot : _AllFandomManagers) {
        // The old manager is never used again.
        if (eng::Object* old = slot.get()) engine().Destroy(*old);
        // An empty slot is what makes GetTheManagerByID create a fresh manager.
        slot = {};
    }
}

eng::Object* GroupPool::GetTheManagerByID(const std::string& theFID) {
    const int n = GroupNumberOf(theFID);
    if (n < 0 || !_GroupsBasicInfo[size_t(n)]) {
        eng::log::Warn(kTag, "no readable record for '" + theFID + "'");
        return nullptr;
    }
    const GroupInfo& info = *_GroupsBasicInfo[size_t(n)];
    // Taken on each successful lookup, also when the manager already exists, so the quiz follows
    // the group asked for last.
    _UnlockQuiz = info.EntranceQuiz;
    if (!_AllFandomManagers[size_t(n)] && _PRFFandomManager) {
        eng::Object& o = engine().Instantiate(_PRFFandomManager, &object());
        o.SetName("GROUP_" + theFID);
        if (auto* m = o.get<GroupManager>()) {
            m->_PoolOfGroups = this;
            m->SetMeUp(this, info);
        }
        _AllFandomManagers[size_t(n)] = o.ref();
    }
    return _AllFandomManagers[size_t(n)].get();
}

bool GroupPool::PickAFandom(const std::string& theFID) {
    MyVari::_ActivatingFandom = theFID;
    eng::Object* manager = GetTheManagerByID(theFID);
    if (!manager) return false;
    // After a false return the previous manager is still the current one, though _ActivatingFandom
    // already holds the new id.
    _CurrentManager = manager->ref();
    return true;
}

bool GroupPool::IsJoined(const std::string& gID) {
    return MyUtilities::GetBool(UnlockKey(gID), false);
}

void GroupPool::JoinTheGroup(const std::string& gID) {
    MyUtilities::SetBool(UnlockKey(gID), true);
    MyUtilities::SetBool(MyContanst::_UnlockFandomVirginity, false);
    // A failed save is only logged; the caller is not told.
    if (!eng::Preferences::Default().Save())
        eng::log::Error(kTag, "the joined group could not be saved");
}

bool GroupPool::HasOwnApp(const std::string& gID) const {
    for (const std::string& row : _ExclusiveAppLib) {
        const auto extInfo = MyUtilities::GetStringArrayBySplitAString(row, kExclusiveSeparator);
        if (!extInfo.empty() && extInfo[0] == gID) return true;
    }
    return false;
}

bool GroupPool::CheckIfAnExclusive(const std::string& gID) {
    for (const std::string& row : _ExclusiveAppLib) {
        const auto extInfo = MyUtilities::GetStringArrayBySplitAString(row, kExclusiveSeparator);
        if (extInfo.empty()) continue;
        MyUtilities::_DebugOnEditor("extInfo[0] = " + extInfo[0]);
        if (extInfo[0] != gID) continue;
        // A short row still works: a missing name falls back to the group id, a missing link to an
        // empty string.
        const std::string name = extInfo.size() > 1 ? extInfo[1] : gID;
        const std::string android = extInfo.size() > 2 ? extInfo[2] : std::string();
        const std::string ios = extInfo.size() > 3 ? extInfo[3] : std::string();
        if (MyUtilities::RunningOnWindowsEditor()) {
            MyUtilities::_DebugOnEditor("Exclusive app! " + android);
        } else {
            // Desktops get the Android store's web page, which any browser can show.
            const std::string link = MyUtilities::CurrentPlatformID() == 1 ? ios : android;
            // The link is captured by value because the callback may run after this function's
            // locals are gone.
            eng::Dialogs::Show(
                name,
                "I've got an app specifically for this band. Download it for the best experience!",
                [link] {
                    if (!link.empty()) MyUtilities::GoToURL(link);
                });
        }
        // True says that the group has an app of its own, whatever the player does with the
        // dialog.
        return true;
    }
    return false;
}
