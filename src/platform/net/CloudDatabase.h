#pragma once
// The cloud database: a JSON tree read by path and changed by multi-path updates.
//
// The address picks the backend: an http(s) base address talks to the hosted database's
// REST interface (GET base/path.json, PATCH base/path.json with {"a/b": value, ...}); a local
// file path or file:// address reads and rewrites a JSON file (the embedded default).
//
//   auto read = db.Get("Brightarc/gr003");
//   co_await read;
//   if (read->exists()) version = read->value()["SongUpdate"];
//
// Paths are "/"-separated keys; keys with "..", "#", "$", "[", "]" or control characters are
// refused before anything is sent. No credentials are ever added to the address.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/net/JsonTree.h"
#include "platform/net/Web.h"

namespace eng {

class DatabaseRequest {
public:
    // Absent: the read succeeded and found no value (the REST interface answers null).
    enum class Outcome { Pending, Success, Absent, Failure };

    bool IsDone() const { return outcome() != Outcome::Pending; }
    Outcome outcome() const;
    // The request reached the database: Success or Absent.
    bool succeeded() const {
        Outcome o = outcome();
        return o == Outcome::Success || o == Outcome::Absent;
    }
    bool exists() const { return outcome() == Outcome::Success; }
    // A read: the node with its children (null when absent). An update: the values written.
    const nlohmann::json& value() const {
        outcome();
        return value_;
    }
    const std::string& error() const {
        outcome();
        return error_;
    }

private:
    friend class CloudDatabase;
    enum class Op { Read, Update };
    void Resolve() const;

    Op op_ = Op::Read;
    mutable WebRequestRef web_;  // REST only, until resolved
    mutable Outcome outcome_ = Outcome::Pending;
    mutable nlohmann::json value_;
    mutable std::string error_;
};
using DatabaseRequestRef = std::shared_ptr<DatabaseRequest>;

class CloudDatabase {
public:
    CloudDatabase(Web& web, std::string address);

    // The node at `path` with its children.
    DatabaseRequestRef Get(std::string_view path);
    // Sets every path of `changes` (relative to `atPath`) to its value in one update; a null
    // value removes a node.
    DatabaseRequestRef Update(std::string_view atPath, const nlohmann::json& changes);
    DatabaseRequestRef Update(const nlohmann::json& changes) { return Update("", changes); }

    bool isLocal() const { return !localFile_.empty(); }
    const std::string& address() const { return address_; }

private:
    DatabaseRequestRef Failed(DatabaseRequest::Op op, std::string error) const;
    std::string RestUrl(const DbPath& path) const;

    Web& web_;
    std::string address_;
    std::string restBase_;   // http(s) backend, without a trailing "/"
    std::string restQuery_;  // "?..." of the base address, if any
    std::string localFile_;  // file backend
};

}  // namespace eng
