/*
 * Serves reads and updates of a JSON tree from either a REST service or a local file, chosen once
 * in the constructor by which of restBase_ and localFile_ is filled. Paths and updates are checked
 * before either backend is touched. A local request is already settled when it is returned; a REST
 * request holds its web transfer and is turned into a value or an error the first time someone
 * asks for its outcome after the transfer ends. Failures come back as finished requests, so
 * callers handle both backends alike.
 */
#include "platform/net/CloudDatabase.h"
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/net/Address.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"

namespace eng {

using nlohmann::json;

namespace {
constexpr const char* kTag = "database";

// The whole tree of a local database file; a missing file is an empty database.
bool LoadTree(const std::string& path, json& tree, std::string& error) {
    std::error_code ec;
    // If the existence check itself fails, the code goes on to the read, so an unreachable file is
    // reported as an error instead of being taken for an empty database.
    if (!std::filesystem::exists(path, ec) && !ec) {
        tree = nullptr;
        return true;
    }
    std::optional<std::string> text = ReadTextFile(path);
    if (!text) {
        error = "cannot read the database file " + path;
        return false;
    }
    // A file with nothing but whitespace counts as an empty tree; the parser would reject it.
    if (text->find_first_not_of(" \t\r\n") == std::string::npos) {
        tree = nullptr;
        return true;
    }
    std::string why;
    std::optional<json> parsed = ParseJson(*text, &why);
    if (!parsed) {
        error = "the database file " + path + " is not readable JSON: " + why;
        return false;
    }
    tree = std::move(*parsed);
    return true;
}

// Through a synced temporary file: a crash leaves either the old tree or the new one.
bool SaveTree(const std::string& path, const json& tree, std::string& error) {
    std::string text;
    try {
        // dump throws on a string that is not UTF-8, so the text is built completely before the
        // file is touched.
        text = tree.dump(2) + "\n";
    } catch (const json::exception&) {  // a key of the path that is not UTF-8
        error = "cannot write " + path + ": the tree holds text that is not UTF-8";
        return false;
    }
    if (WriteFileAtomic(path, text)) return true;
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
}

// The hosted database explains refusals as {"error": "..."}.
std::string RestError(const WebRequest& web) {
    std::string text = web.error();
    std::optional<json> answer = ParseJson(web.text());
    // The type checks come first because the answer may be any JSON or none; a quoted reason is
    // cut to 200 bytes to keep log lines short.
    if (answer && answer->is_object() && answer->contains("error") &&
        (*answer)["error"].is_string())
        text += ": " + (*answer)["error"].get<std::string>().substr(0, 200);
    return text;
}
}  // namespace

DatabaseRequest::Outcome DatabaseRequest::outcome() const {
    // Parsing is put off until an accessor asks, which is why the result fields are mutable. Local
    // and failed requests have no web_ and skip this.
    if (outcome_ == Outcome::Pending && web_ && web_->IsDone()) Resolve();
    return outcome_;
}

void DatabaseRequest::Resolve() const {
    // Taking the reference out of web_ releases the transfer and its text when this function ends,
    // and leaves nothing to resolve a second time.
    WebRequestRef web = std::move(web_);
    if (!web->succeeded()) {
        error_ = RestError(*web);
        outcome_ = Outcome::Failure;
        log::Warn(kTag, error_);
        return;
    }
    std::string why;
    std::optional<json> answer = ParseJson(web->text(), &why);
    if (!answer) {
        error_ = "the database answered something that is not readable JSON: " + why;
        outcome_ = Outcome::Failure;
        log::Warn(kTag, error_);
        return;
    }
    value_ = std::move(*answer);
    // A null answer means a missing node for a read, but an update that is answered with null
    // still succeeded.
    outcome_ = (op_ == Op::Read && value_.is_null()) ? Outcome::Absent : Outcome::Success;
}

CloudDatabase::CloudDatabase(Web& web, std::string address)
    : web_(web), address_(std::move(address)) {
    Scheme scheme = SchemeOf(address_);
    if (scheme == Scheme::Http || scheme == Scheme::Https) {
        // A query (an emulator's namespace) goes after the ".json" of every address.
        restBase_ = address_.substr(0, address_.find('?'));
        // For a base of "host/?ns=a" this keeps "?ns=a" here, and restBase_ becomes "host" once
        // the slash is stripped.
        if (restBase_.size() < address_.size()) restQuery_ = address_.substr(restBase_.size());
        while (!restBase_.empty() && restBase_.back() == '/') restBase_.pop_back();
    } else {
        localFile_ = LocalPathOf(address_).value_or("");
    }
    if (restBase_.empty() && localFile_.empty())
        log::Error(kTag, "unusable database address " + address_);
}

// Builds a request that is finished from the start, so that early refusals reach the caller the
// same way as late ones.
DatabaseRequestRef CloudDatabase::Failed(DatabaseRequest::Op op, std::string error) const {
    auto req = std::make_shared<DatabaseRequest>();
    req->op_ = op;
    req->outcome_ = DatabaseRequest::Outcome::Failure;
    log::Warn(kTag, error);
    req->error_ = std::move(error);
    return req;
}

// Keys are encoded one at a time, so a "?" or "/" within a key cannot change the shape of the
// address. With no keys the result ends in "/.json", the root of the tree.
std::string CloudDatabase::RestUrl(const DbPath& path) const {
    std::string url = restBase_ + "/";
    for (size_t i = 0; i < path.size(); ++i) {
        if (i) url += '/';
        url += PercentEncode(path[i]);
    }
    return url + ".json" + restQuery_;
}

DatabaseRequestRef CloudDatabase::Get(std::string_view path) {
    using Op = DatabaseRequest::Op;
    std::string error;
    auto keys = ParseDbPath(path, &error);
    if (!keys) return Failed(Op::Read, error);
    if (restBase_.empty() && localFile_.empty())
        return Failed(Op::Read, "unusable database address " + address_);

    auto req = std::make_shared<DatabaseRequest>();
    req->op_ = Op::Read;
    if (!restBase_.empty()) {
        req->web_ = web_.GetText(RestUrl(*keys));
        return req;
    }
    // The file is loaded anew for each local read, so nothing is cached between calls.
    json tree;
    if (!LoadTree(localFile_, tree, error)) return Failed(Op::Read, error);
    if (const json* node = FindDbNode(tree, *keys)) {
        // Copies the node, since the tree it points into dies with this call.
        req->value_ = *node;
        req->outcome_ = DatabaseRequest::Outcome::Success;
    } else {
        req->outcome_ = DatabaseRequest::Outcome::Absent;
    }
    return req;
}

DatabaseRequestRef CloudDatabase::Update(std::string_view atPath, const json& changes) {
    using Op = DatabaseRequest::Op;
    std::string error;
    auto at = ParseDbPath(atPath, &error);
    if (!at) return Failed(Op::Update, error);
    if (!CheckDbUpdate(changes, &error)) return Failed(Op::Update, error);
    // JSON text is UTF-8: a string that is not would make the writer throw, here or when the
    // local tree is saved.
    std::string body;
    try {
        // Done for both backends, so text that is not UTF-8 is refused before the local tree is
        // loaded or changed.
        body = changes.dump();
    } catch (const json::exception&) {
        return Failed(Op::Update, "an update value is not valid UTF-8 text");
    }
    if (restBase_.empty() && localFile_.empty())
        return Failed(Op::Update, "unusable database address " + address_);

    auto req = std::make_shared<DatabaseRequest>();
    req->op_ = Op::Update;
    if (!restBase_.empty()) {
        // PATCH changes the listed paths and leaves their siblings alone, the effect ApplyDbUpdate
        // has on the local tree.
        req->web_ = web_.Send("PATCH", RestUrl(*at), std::move(body));
        return req;
    }
    json tree;
    if (!LoadTree(localFile_, tree, error)) return Failed(Op::Update, error);
    // Changes the copy in memory; the file is replaced in SaveTree, and a failure there turns the
    // whole update into a failure.
    ApplyDbUpdate(tree, *at, changes);
    // A tree emptied by removals is null here and is written as "{}"; loading that again gives an
    // object without nodes.
    if (!SaveTree(localFile_, tree.is_null() ? json::object() : tree, error))
        return Failed(Op::Update, error);
    req->value_ = changes;
    req->outcome_ = DatabaseRequest::Outcome::Success;
    return req;
}

}  // namespace eng
