#pragma once
#include <string>

#include "platform/gfx/Picture.h"

// A group's logo: a glyph on a badge in the group's official colour (content/CatalogueColours.h).
eng::PictureRef PaintGroupLogo(int groupNumber, const std::string& groupName, int size = 256);
