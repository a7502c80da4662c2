/*
 * Parses JSON text into a value while limiting how deeply it may nest. ParseJson feeds parser
 * events to DepthLimitedBuilder, which counts open containers and passes accepted events on to the
 * library's tree builder; the first refusal ends the parse, and the builder then holds the reason.
 */
#include "platform/storage/JsonText.h"

namespace eng {

namespace {
using nlohmann::json;

// nlohmann's own tree builder, with a depth count in front of it. Returning false from a
// handler stops the parse at once.
class DepthLimitedBuilder {
public:
    // The false turns off exceptions in the tree builder, so failure travels as a return value.
    DepthLimitedBuilder(json& out, int maxDepth) : dom_(out, false), maxDepth_(maxDepth) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return dom_.number_float(v, s);
    }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool key(json::string_t& v) { return dom_.key(v); }
    // Enter runs first, so a container over the limit is never added to the tree.
    bool start_object(std::size_t n) { return Enter() && dom_.start_object(n); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return Enter() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        error_ = e.what();
        return false;
    }

    bool tooDeep() const { return tooDeep_; }
    const std::string& error() const { return error_; }

private:
    // Counts open containers, not their total: with a limit of 2, "[[],[]]" passes, while the
    // third bracket of "[[[" brings the depth to 3 and stops the parse.
    bool Enter() {
        if (++depth_ <= maxDepth_) return true;
        tooDeep_ = true;
        return false;
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    int maxDepth_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::string error_;
};
}  // namespace

std::optional<json> ParseJson(std::string_view text, std::string* error, int maxDepth) {
    // Declared before the builder, which writes into it by reference; after a failure the partial
    // tree is dropped.
    json out;
    DepthLimitedBuilder builder(out, maxDepth);
    const bool ok = json::sax_parse(text.begin(), text.end(), &builder);
    if (ok) return out;
    // A depth refusal does not go through parse_error and leaves the message empty, so tooDeep is
    // checked first.
    if (error) {
        if (builder.tooDeep())
            *error = "nested deeper than " + std::to_string(maxDepth) + " levels";
        else if (builder.error().empty())
            *error = "not JSON";
        else  // the parser quotes the token it stopped at, which may be huge
            *error = builder.error().substr(0, 200);
    }
    return std::nullopt;
}

}  // namespace eng
