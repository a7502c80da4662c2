#pragma once
#include <string>

#include "platform/gfx/Picture.h"

// A group's logo: an emblem on a badge in the group's own colours, told apart by hue and shape.
eng::PictureRef PaintGroupLogo(int groupNumber, const std::string& groupName, int size = 256);
