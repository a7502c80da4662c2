// Loading the three content files into memory: the graphics bundle (banner and avatars), the
// songs bundle (song list and clips) and the puzzle text.
#include <string>
#include <vector>

#include "content/AGroup.h"
#include "content/GroupManager.h"
#include "core/MyContanst.h"
#include "core/MyUtilities.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/scene/Workers.h"
#include "platform/storage/Bundle.h"
#include "platform/storage/DataFolder.h"

namespace {
constexpr const char* kTag = "content";
}

void GroupManager::LoadContentFiles() {
    StartTask(LoadContentFilesTask());
}

eng::FrameTask GroupManager::LoadContentFilesTask() {
    // A repeated call after a full load reads nothing again and only shows the home.
    if (_LoadedAllContents) {
        if (GroupContentView* home = _HOME.get()) home->ShowTheHome();
        co_return;
    }
    InitIfNeed();
    const std::string& g = GroupId();
    // Kind 0 is the graphics bundle, 1 the songs bundle and 2 the puzzle text, which is plain text
    // and so skips the bundle opening below.
    for (int i = 0; i < kKinds; ++i) {
        Note("Run load content files loop: _ContentFilePath = " + std::to_string(i));
        co_await eng::NextFrame();
        if (i == 2) {
            auto text = eng::ReadTextFile(_ContentFilePath[i]);
            if (!text) {
                // Gone or unreadable since the file check: fetch it again like a damaged bundle.
                eng::log::Warn(kTag, "cannot read " + _ContentFilePath[i]);
                // Deleted before the check runs, so that the check cannot take the same unreadable
                // file for a present one.
                eng::DeleteFile(_ContentFilePath[i]);
                RunCheckFiles();
                co_return;
            }
            // Replaces the whole library with a single list, so loading again does not add a
            // second copy.
            _Puzzle_LIB.assign(1, MyUtilities::ExtractListFromTxt(*text));
            Note("Loaded puzzle txt");
            co_await eng::NextFrame();
            continue;
        }
        auto open = engine().service<eng::Bundles>().LoadFromFileAsync(_ContentFilePath[i]);
        co_await open;
        eng::BundleRef bundle = open->bundle();
        if (!bundle) {
            eng::log::Warn(kTag,
                           "damaged content file " + _ContentFilePath[i] + ": " + open->error());
            Note("Asset load null:" + std::to_string(i));
            co_await eng::NextFrame();
            // As with the puzzle text, the file goes first; this task then ends with the loaded
            // flag still false.
            eng::DeleteFile(_ContentFilePath[i]);
            RunCheckFiles();
            co_return;
        }
        if (i == 0) {
            Note("Load graphic from bundle ");
            co_await eng::NextFrame();
            _ABGraphic = bundle;
            // Decoded on the workers side by side; this task waits for them all.
            eng::Workers& workers = engine().service<eng::Workers>();
            auto banner = _ABGraphic->LoadPictureAsync(workers, g + "_graphic");
            // Without basic info there are no members to load, and the banner is still read.
            const size_t members = _BasicInfo ? _BasicInfo->GroupMembers.size() : 0;
            std::vector<eng::JobRef<eng::PictureRef>> avatars;
            // Every job is started before the first wait; waiting inside this loop would decode
            // the avatars one after another. The number k ends the asset name, counting from 0.
            for (size_t k = 0; k < members; ++k)
                avatars.push_back(_ABGraphic->LoadPictureAsync(
                    workers, g + MyContanst::_AB_Graphic_MemMid + std::to_string(k)));
            co_await banner;
            _GR_HomeBanner = banner->result();
            Note("Loaded banner ");
            // Sized up front so that slot k belongs to member k, whichever job finishes first.
            _GR_MemAvatars.assign(members, nullptr);
            for (size_t k = 0; k < members; ++k) {
                co_await avatars[k];
                _GR_MemAvatars[k] = avatars[k]->result();
            }
            Note("Loaded member avatar");
            co_await eng::NextFrame();
        } else {
            _ABSongs = bundle;
            auto list = _ABSongs->LoadText(MyContanst::_AB_Song_SongLibName);
            // A bundle without the song list gives an empty list, and the load goes on.
            _SongList = list ? MyUtilities::ExtractListFromTxt(*list) : std::vector<std::string>{};
            Note("Loaded song list from LIB");
            co_await eng::NextFrame();
        }
    }
    // Reached only when all three kinds went through; after an early return the next call starts
    // again from kind 0.
    _LoadedAllContents = true;
    // The view is looked up only now because the binding is weak and the view may have gone during
    // the waits.
    if (GroupContentView* home = _HOME.get()) home->ShowTheHome();
}
