// A horoscope service's reply: the RSS reader, each sign's title match on the texts it read,
// and the plain-text cleaning on the raw reply.
#include <cstdint>
#include <string_view>

#include "shell/HoroscopeFeed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view reply(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (const auto texts = ReadHoroscopeFeed(reply, &why))
        for (const std::string& text : *texts) (void)IDOfZodiacByTittle(text);
    (void)PlainFeedText(reply);
    return 0;
}
