#pragma once
// What a group's content process shows while it runs. The group home scene's controller
// derives from this and binds itself as its manager's `_HOME` when the scene starts:
//
//   class GroupHome : public GroupContentView { ... };
//   theMANAGER->_HOME = this;          // then theMANAGER->RunStartAtHome();
//
// The manager calls these on the game thread, from its frame tasks, and only while the view's
// object lives (the binding is weak).
//
// Download progress. While a content file is being fetched, the manager, once per frame:
//   - calls ShowTheLoading(text) whenever the text changes: first "DOWNLOADING " + the
//     kind's display name (e.g. "DOWNLOADING Group Songs"), then that line plus a second
//     line with the megabytes so far and in all ("1.2 / 3.4 MB"; "1.2 MB" while the size
//     is unknown);
//   - then calls ShowDownloadProgress(per) with the bytes received of this file over its
//     size (0 while unknown), ending with 1 when the file is complete.
// So ShowDownloadProgress must show the bar (ShowTheLoading hides it). The same figures can
// be polled at any time from GroupManager::downloadProgress().
#include <string>

#include "platform/scene/Component.h"

namespace eng {
class Object;
}

class GroupContentView : public eng::Component {
public:
    // The info dialog's no-update notice; a successful version check shows it (the view
    // hides it again when it shows an available update). May stay null.
    eng::Object* _InfoNoUpdate = nullptr;

    // Shows the loading view with lText, hides its progress bar, and makes the overlay show
    // none of its elements.
    virtual void ShowTheLoading(const std::string& lText) = 0;
    // Shows the loading view's progress bar filled to per (0 to 1); the text stays.
    virtual void ShowDownloadProgress(float per) = 0;
    // Shows the loaded group home: the manager's content is loaded (_LoadedAllContents),
    // or the player cancelled a failed update and keeps what was loaded before.
    virtual void ShowTheHome() = 0;
};
