#pragma once
// The sample feeds of a local cloud: a news posts reply, a cross-promotion reply and a
// horoscope RSS document, in the shapes the real services answer, with their pictures.
#include <cstdint>
#include <string>
#include <vector>

namespace contentpack {

struct FeedFile {
    std::string path;  // relative to the cloud folder
    std::vector<uint8_t> bytes;
};

// `storageBase` is the download address of the cloud folder (ends with "/"); picture
// addresses in the replies start with it. Empty on a picture that could not be encoded.
std::vector<FeedFile> MakeSampleFeeds(const std::string& storageBase, uint64_t seed);

}  // namespace contentpack
