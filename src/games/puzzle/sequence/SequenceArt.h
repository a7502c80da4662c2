#pragma once
// The sequence board's pictures, drawn once per size: blocks as sequencer clips, their
// highlight, and the board's lanes and time grid.
#include "platform/gfx/Picture.h"

namespace sequence {

// A block `w` x `h` pixels: a rounded clip, white (tinted per block), a little inside its rect
// so neighbours stay apart, with a light top edge and faint wave bars.
eng::PictureRef BlockPicture(int w, int h);
// The highlight over a block an option hovers: a glowing white edge.
eng::PictureRef BlockHighlightPicture(int w, int h);
// The board: `lanes` alternating bands and the lines between `columns` time columns.
eng::PictureRef BoardPicture(int w, int h, int lanes, int columns);

}  // namespace sequence
