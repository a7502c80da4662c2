#pragma once
// PNG/JPEG to and from eng::Picture through SDL_image. Any thread; no SDL_Init needed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/Picture.h"

namespace eng {

// Decodes a PNG or JPEG held in memory into RGBA; null (and a log line) when the bytes are
// not a picture SDL_image can read.
PictureRef DecodePicture(const uint8_t* data, size_t size, std::string name);

// Written through a temporary file renamed into place.
bool SavePng(const Picture& pic, const std::string& path);
bool SaveJpeg(const Picture& pic, const std::string& path, int quality = 90);

}  // namespace eng
