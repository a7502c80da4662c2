#pragma once
// Reading the horoscope service's RSS document: the last "rss" element at the top, its last
// "channel", and each "item" in order, whose "title" names its sign and whose "description"
// is that sign's text (a later item replacing an earlier one).
#include <array>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kZodiacSigns = 12;
using HoroscopeTexts = std::array<std::string, kZodiacSigns>;

// The first sign, in sign order, whose lower-case name occurs in the lower-case title; sign 0
// (Aries) when none does.
int IDOfZodiacByTittle(std::string_view title);

// The horoscope text per sign (empty for a sign without an item), or nothing with the reason
// when the reply is not well-formed XML or has no "rss" or "channel" element.
std::optional<HoroscopeTexts> ReadHoroscopeFeed(std::string_view reply,
                                                std::string* error = nullptr);

// Feed text as a player reads it: markup tags dropped, character entities decoded (those
// a description written as escaped HTML or inside CDATA still holds), white space runs made
// single spaces, trimmed.
std::string PlainFeedText(std::string_view text);
