#pragma once
// PNG/JPEG to and from eng::Picture through SDL_image. Any thread; no SDL_Init needed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gfx/Picture.h"

namespace eng {

// Decodes a PNG, JPEG or BMP held in memory into RGBA; null (and a log line) when the bytes are
// not a picture SDL_image can read, or when its header announces a side larger than
// kLargestTextureSide (checked before anything is decoded).
PictureRef DecodePicture(const uint8_t* data, size_t size, std::string name);

// Width and height from a PNG, JPEG or BMP header; false when the bytes are none of them or
// the header is cut short.
bool PictureHeaderSize(const uint8_t* data, size_t size, int& width, int& height);

// Written through a temporary file renamed into place.
bool SavePng(const Picture& pic, const std::string& path);
bool SaveJpeg(const Picture& pic, const std::string& path, int quality = 90);

}  // namespace eng
