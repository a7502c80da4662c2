#pragma once
// Saving pictures to the player's gallery: a JPEG in <pictures folder>/FanGame/.
//
// The pictures folder is FANGAME_GALLERY_DIR when set (tests; used as the final folder),
// else $XDG_PICTURES_DIR, else XDG_PICTURES_DIR from user-dirs.dirs, else ~/Pictures.
#include <string>

#include "platform/gfx/Picture.h"
#include "platform/scene/Workers.h"

namespace eng {

struct GallerySaveResult {
    bool ok = false;
    std::string path;   // the file written
    std::string error;  // why not, for the player's error dialog and the log
};

// The folder pictures go to (not created here).
std::string GalleryFolder();
// A safe file name: letters, digits, '-', '_' and '.', at most 100 characters, ending in
// ".jpg" (a .png or .jpeg ending is replaced); anything else becomes '_'.
std::string SanitiseGalleryFileName(const std::string& fileName);
// Writes the picture as a JPEG of quality 90 under the sanitised name, replacing a file of
// the same name.
GallerySaveResult SaveToGallery(const Picture& picture, const std::string& fileName);
// The same, encoded and written on the engine's workers (a 1080 x 1440 photo takes about 4 ms,
// more on a slow phone). The folder is looked up here; the job shares the picture, which nobody may
// change meanwhile (a picture on show does not change). A null picture fails as an empty one.
JobRef<GallerySaveResult> SaveToGalleryAsync(Workers& workers, PictureRef picture,
                                             std::string fileName);

}  // namespace eng
