/*
 * Turns an RSS reply into one plain string per zodiac sign. The XML parser undoes the first layer
 * of escaping, InnerText gathers the text under an item's title and description, and PlainFeedText
 * cleans both. The cleaned title picks the array slot that the cleaned description goes into. A
 * reply that does not parse or lacks its outer elements gives an empty optional and a reason.
 */
#include "shell/HoroscopeFeed.h"

#include <cctype>
#include <cstdint>

#include <pugixml.hpp>

#include "shell/HomeHoroscope.h"

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast is needed because UTF-8 bytes from 0x80 up are negative where char is signed, and
    // std::tolower is undefined for such values.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// All text below a node in document order, as its inner text. A walk, not a recursion: a
// reply may nest elements deeper than the stack holds.
std::string InnerText(const pugi::xml_node& node) {
    std::string out;
    for (pugi::xml_node n = node.first_child(); n;) {
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) out += n.value();
        if (n.type() == pugi::node_element && n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n && n != node && !n.next_sibling()) n = n.parent();
        // The climb stops at the nearest ancestor with a next sibling, or at `node`. Reaching
        // `node` has to end the walk: its siblings lie outside the subtree, and going on to them
        // would add a following element's text.
        n = n == node ? pugi::xml_node() : n.next_sibling();
    }
    return out;
}

// The last child of `parent` named `name`.
pugi::xml_node LastNamed(const pugi::xml_node& parent, const char* name) {
    pugi::xml_node found;
    for (pugi::xml_node n = parent.child(name); n; n = n.next_sibling(name)) found = n;
    return found;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    // Such a code point writes nothing, yet DecodeEntity still reports success, so the reference
    // disappears from the text.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // For example 0x2019 becomes E2 80 99.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// Decodes the entity starting at text[i] ("&...;") into out; false when it is none we know.
bool DecodeEntity(std::string_view text, size_t& i, std::string& out) {
    // Only the next few characters: a search to the end would make a run of '&' quadratic.
    const size_t semicolon = text.substr(i, 11).find(';');
    if (semicolon == std::string_view::npos) return false;
    // i moves only on success and then rests on the ';', which the caller's ++i steps past.
    const size_t end = i + semicolon;
    const std::string_view name = text.substr(i + 1, end - i - 1);
    static const std::pair<std::string_view, std::string_view> kNamed[] = {
        {"amp", "&"},        {"lt", "<"},         {"gt", ">"},          {"quot", "\""},
        {"apos", "'"},       {"nbsp", " "},       {"rsquo", "\u2019"},  {"lsquo", "\u2018"},
        {"ldquo", "\u201c"}, {"rdquo", "\u201d"}, {"hellip", "\u2026"}, {"mdash", "\u2014"},
        {"ndash", "\u2013"}};
    for (const auto& [n, v] : kNamed)
        if (name == n) {
            out += v;
            i = end;
            return true;
        }
    if (name.size() < 2 || name[0] != '#') return false;
    const bool hex = name[1] == 'x' || name[1] == 'X';
    std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    uint32_t cp = 0;
    for (char c : digits) {
        const int v = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : hex && std::isxdigit(static_cast<unsigned char>(c))
                          ? (std::tolower(c) - 'a' + 10)
                          : -1;
        // Testing cp before it grows keeps the arithmetic in 32 bits: at most 0x10FFFF * 16 + 15.
        // A last digit may still push it past 0x10FFFF, and AppendUtf8 drops that value.
        if (v < 0 || cp > 0x10FFFF) return false;
        cp = cp * (hex ? 16 : 10) + uint32_t(v);
    }
    AppendUtf8(out, cp);
    i = end;
    return true;
}

std::string DecodeEntities(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // An '&' that starts no known entity is copied as it is. Decoded text is not scanned again, so
    // "&amp;lt;" ends as "&lt;".
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] != '&' || !DecodeEntity(text, i, out)) out += text[i];
    return out;
}

// Drops markup tags; the ones that end a line or a paragraph leave a space between words.
std::string StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // The next '>' is looked for again only once passed, so a run of '<' stays linear.
    size_t close = text.find('>');
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<' && close != std::string_view::npos && close < i)
            close = text.find('>', i);
        const size_t end = text[i] == '<' ? close : std::string_view::npos;
        // A '<' with no '>' after it is kept as text.
        if (end == std::string_view::npos) {
            out += text[i];
            continue;
        }
        std::string tag = Lower(text.substr(i + 1, end - i - 1));
        if (!tag.empty() && tag[0] == '/') tag.erase(0, 1);
        // "<br/>" gives "br/" and so the name "br"; "</p>" has already lost its slash.
        const std::string_view name = std::string_view(tag).substr(0, tag.find_first_of(" /\t"));
        if (name == "br" || name == "p" || name == "div" || name == "li") out += ' ';
        i = end;
    }
    return out;
}

}  // namespace

int IDOfZodiacByTittle(std::string_view title) {
    const std::string t = Lower(title);
    for (int i = 0; i < kZodiacSigns; ++i)
        if (t.find(Lower(HomeHoroscope::_NamesOfSigns[size_t(i)])) != std::string::npos) return i;
    return 0;
}

std::optional<HoroscopeTexts> ReadHoroscopeFeed(std::string_view reply, std::string* error) {
    pugi::xml_document doc;
    // load_buffer parses its own copy, so the reply needs no terminating zero.
    const pugi::xml_parse_result parsed = doc.load_buffer(reply.data(), reply.size());
    auto fail = [&](std::string why) -> std::optional<HoroscopeTexts> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!parsed) return fail(std::string("not XML: ") + parsed.description());
    const pugi::xml_node nodeRss = LastNamed(doc, "rss");
    if (!nodeRss) return fail("no \"rss\" element");
    const pugi::xml_node nodeChannel = LastNamed(nodeRss, "channel");
    if (!nodeChannel) return fail("no \"channel\" element");
    HoroscopeTexts texts;
    for (pugi::xml_node nodeItem = nodeChannel.child("item"); nodeItem;
         nodeItem = nodeItem.next_sibling("item")) {
        const int sign = IDOfZodiacByTittle(PlainFeedText(InnerText(nodeItem.child("title"))));
        texts[size_t(sign)] = PlainFeedText(InnerText(nodeItem.child("description")));
    }
    return texts;
}

std::string PlainFeedText(std::string_view text) {
    // Entities may spell out tags ("&lt;p&gt;"), so tags go both before and after decoding.
    const std::string plain = StripTags(DecodeEntities(StripTags(text)));
    std::string out;
    bool space = false;
    for (char c : plain) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            space = true;
            continue;
        }
        // A space is written only ahead of a visible character that has text before it, which
        // trims both ends.
        if (space && !out.empty()) out += ' ';
        space = false;
        out += c;
    }
    return out;
}
