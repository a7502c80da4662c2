// The content-pack tool: makes a cloud folder (database, bundles, puzzle texts, stills,
// reward photos, feeds), bundles a folder of files by hand, and sets content versions.
//
//   contentpack build --out DIR [--seed N] [--groups gr000,gr003] [--catalogue DIR]
//                     [--threads N] [--storage-base ADDRESS] [--static-database SUBDIR]
//                     [--songs N] [--song-seconds S] [--song-quality 0..1]
//   contentpack bundle --from FOLDER --out FILE
//   contentpack static-database --database FILE --out DIR
//   contentpack versions --key GraphicUpdate|SongUpdate|PuzzleMV --date yyyyMMdd
//                        [--groups gr000,gr003] --database ADDRESS
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/MyDBEdit.h"
#include "content/pack/CloudBuilder.h"
#include "content/pack/CloudLayout.h"
#include "content/pack/StaticDatabase.h"
#include "platform/net/Web.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/JsonText.h"
#include "platform/system/Settings.h"

namespace {

// Ends in a newline and names no error itself, so it can follow an error line on stderr or stand
// alone as the answer to --help.
const char* const kUsage =
    "usage: contentpack build --out DIR [--seed N] [--groups gr000,gr003] [--catalogue DIR]\n"
    "                         [--threads N] [--storage-base ADDRESS] [--static-database SUBDIR]\n"
    "                         [--songs N] [--song-seconds S] [--song-quality 0..1]\n"
    "       contentpack bundle --from FOLDER --out FILE\n"
    "       contentpack static-database --database FILE --out DIR\n"
    "       contentpack versions --key GraphicUpdate|SongUpdate|PuzzleMV --date yyyyMMdd\n"
    "                            [--groups gr000,gr003] --database ADDRESS\n";

using Flags = std::map<std::string, std::string>;

// "--name value" pairs; an error text, or "".
std::string ParseFlags(int argc, char** argv, Flags& flags) {
    // Starts at 2 because argv[0] is the program and argv[1] the command. The returned text is the
    // error; the pairs stored before it stay in `flags`.
    for (int i = 2; i < argc; ++i) {
        std::string name = argv[i];
        if (name.rfind("--", 0) != 0) return "unexpected '" + name + "'";
        if (i + 1 >= argc) return name + " needs a value";
        // The extra ++i steps over the value: `--seed 7` stores "7" under "seed", without the
        // dashes. A value is taken as it is, even one that begins with "--", and a repeated flag
        // keeps its last value.
        flags[name.substr(2)] = argv[++i];
    }
    return "";
}

// The whole text has to be digits: from_chars reads "12x" as 12 and stops at the x, so the end
// check refuses it. Empty text, a sign, a leading space or a number beyond 64 bits fails too.
// `out` may have been written even when the result is false.
bool ParseNumber(const std::string& s, uint64_t& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// "gr000,gr003" -> group ids, each checked.
bool ParseGroups(const std::string& list, std::vector<std::string>& ids) {
    size_t start = 0;
    // `<=` lets the empty piece after a trailing comma be checked like the others: "gr000," has
    // size 6, and its second round starts at 6.
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        // Without a further comma the count is npos, which takes the rest of the text. For
        // "gr000,gr003" the first round takes 5 characters from 0, the second everything from 6.
        std::string id = list.substr(start, comma == std::string::npos ? comma : comma - start);
        if (contentpack::GroupNumberOf(id) < 0) {
            std::fprintf(stderr, "contentpack: '%s' is not a group id (gr000 to gr028)\n",
                         id.c_str());
            return false;
        }
        ids.push_back(id);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return true;
}

// Turns the flags into build options and runs the build. Returns 2 for a bad command line, 1 for a
// failed build and 0 for success. Indexing the map gives "" for a flag that was not passed, so
// optional numbers are asked for with count first and otherwise keep the defaults of BuildOptions.
int Build(Flags& f) {
    contentpack::BuildOptions o;
    o.outDir = f["out"];
    if (o.outDir.empty()) {
        std::fputs("contentpack build: --out DIR is needed\n", stderr);
        return 2;
    }
    uint64_t n = 0;
    if (f.count("seed")) {
        if (!ParseNumber(f["seed"], n)) {
            std::fputs("contentpack build: --seed needs a whole number\n", stderr);
            return 2;
        }
        o.seed = n;
    }
    if (f.count("threads")) {
        // The upper bound also makes the cast to int below lossless.
        if (!ParseNumber(f["threads"], n) || n == 0 || n > 256) {
            std::fputs("contentpack build: --threads needs 1 to 256\n", stderr);
            return 2;
        }
        o.threads = int(n);
    }
    if (f.count("groups")) {
        std::vector<std::string> ids;
        if (!ParseGroups(f["groups"], ids)) return 2;
        for (auto& id : ids) o.groups.push_back(contentpack::GroupNumberOf(id));
    }
    if (f.count("songs")) {
        if (!ParseNumber(f["songs"], n) || n < 1 || n > 200) {
            std::fputs("contentpack build: --songs needs 1 to 200\n", stderr);
            return 2;
        }
        o.songsPerGroup = int(n);
    }
    if (f.count("song-seconds")) o.audio.seconds = std::strtof(f["song-seconds"].c_str(), nullptr);
    if (f.count("song-quality")) o.audio.quality = std::strtod(f["song-quality"].c_str(), nullptr);
    // Written as "not inside the range" because strtof and strtod accept "nan", and every
    // comparison with NaN is false; testing for "outside" would let it through. Text without a
    // number becomes 0, which the lower bound of 1 second refuses.
    if (!(o.audio.seconds >= 1 && o.audio.seconds <= 120) ||
        !(o.audio.quality >= 0 && o.audio.quality <= 1)) {
        std::fputs("contentpack build: --song-seconds 1 to 120, --song-quality 0 to 1\n", stderr);
        return 2;
    }
    o.catalogueDir = f["catalogue"];
    o.storageBase = f["storage-base"];
    // Without one the files name storage paths, which the game resolves against its own
    // storage address; a base given is written into them as it is, so it must be absolute.
    if (!o.storageBase.empty() && o.storageBase.find("://") == std::string::npos) {
        std::fputs("contentpack build: --storage-base needs an absolute address (https://...)\n",
                   stderr);
        return 2;
    }
    o.staticDatabase = f["static-database"];
    o.progress = [](const std::string& line) { std::printf("contentpack: %s\n", line.c_str()); };
    auto report = contentpack::BuildCloud(o);
    // Errors are printed whatever `ok` says; the exit code depends on `ok` alone.
    for (auto& e : report.errors) std::fprintf(stderr, "contentpack: %s\n", e.c_str());
    std::printf("contentpack: %s %d groups, %d files, %.1f MB in %.1f s -> %s\n",
                report.ok ? "built" : "FAILED after", report.groups, report.files,
                double(report.bytes) / (1024.0 * 1024.0), report.seconds, o.outDir.c_str());
    return report.ok ? 0 : 1;
}

// Packs a folder into one bundle file and lists the asset names that the builder reports. Missing
// flags give 2, a failed build 1.
int Bundle(Flags& f) {
    if (f["from"].empty() || f["out"].empty()) {
        std::fputs("contentpack bundle: --from FOLDER and --out FILE are needed\n", stderr);
        return 2;
    }
    std::vector<std::string> names;
    std::string error;
    if (!contentpack::BuildBundleFromFolder(f["from"], f["out"], &names, &error)) {
        std::fprintf(stderr, "contentpack bundle: %s\n", error.c_str());
        return 1;
    }
    for (auto& n : names) std::printf("  %s\n", n.c_str());
    std::printf("contentpack: %zu assets -> %s\n", names.size(), f["out"].c_str());
    return 0;
}

// The database file as static files (after `versions` changed it, say).
int StaticDatabase(Flags& f) {
    if (f["database"].empty() || f["out"].empty()) {
        std::fputs("contentpack static-database: --database FILE and --out DIR are needed\n",
                   stderr);
        return 2;
    }
    // Stands as the reason when the file yields no text, since ParseJson is then not called. The
    // later steps get its address to put their own reason there.
    std::string error = "cannot read it";
    auto text = eng::ReadTextFile(f["database"]);
    auto tree = text ? eng::ParseJson(*text, &error) : std::nullopt;
    // The order matters: `*tree` may be read only once `tree` is known to hold a value.
    if (!tree || !contentpack::WriteStaticDatabase(*tree, f["out"], &error)) {
        std::fprintf(stderr, "contentpack static-database: %s: %s\n", f["database"].c_str(),
                     error.c_str());
        return 1;
    }
    std::printf("contentpack: the database as static files in %s\n", f["out"].c_str());
    return 0;
}

// Drives the MyDBEdit component without a window: it sets the fields, triggers the update and runs
// frames until the component reports an end. Returns 2 for bad flags, 1 for no answer or a refused
// update, 0 for success.
int Versions(Flags& f) {
    if (f["key"].empty() || f["date"].empty() || f["database"].empty()) {
        std::fputs("contentpack versions: --key, --date and --database are needed\n", stderr);
        return 2;
    }
    std::vector<std::string> ids;
    if (f.count("groups") && !ParseGroups(f["groups"], ids)) return 2;

    // Changes one field of a copy and puts the whole back, so the other settings keep their
    // values. This happens before the engine and the tool exist, so both start under the changed
    // settings.
    eng::Settings settings = eng::CurrentSettings();
    settings.developmentHost = true;
    eng::SetCurrentSettings(settings);
    eng::Engine engine;
    auto& tool = engine.CreateObject("MyDBEdit").add<MyDBEdit>();
    // Has to be set before the first frame, in which the tool's start takes its database node.
    tool._DatabaseAddress = f["database"];
    tool.onStatus = [](const std::string& s) { std::printf("%s\n", s.c_str()); };
    engine.Frame(1.0f / 60);  // the tool's start takes the database node
    tool._GroupIDToUpdate = ids;
    tool._TheKeyOfUpdate = f["key"];
    tool._DateToSet = f["date"];
    tool.ClickSetLastUpdateDate();
    auto& web = engine.service<eng::Web>();
    // The update moves on only while frames run. The count bounds the wait: 60 * 120 is 7200
    // frames of 1/60 s, or 120 s of engine time, whatever the clock on the wall says.
    for (int frame = 0; !tool.updateFinished() && frame < 60 * 120; ++frame) {
        engine.Frame(1.0f / 60);
        web.WaitForActivity(15);
    }
    // The loop also ends when its frames run out, so this tells a missing answer from a finished
    // update that failed.
    if (!tool.updateFinished()) {
        std::fputs("contentpack versions: the database did not answer\n", stderr);
        return 1;
    }
    return tool.updateSucceeded() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string command = argv[1];
    // Handled before the flags are parsed, so words after --help cannot turn it into an error.
    // Help that was asked for goes to stdout with 0; usage shown for a mistake goes to stderr with
    // 2.
    if (command == "--help" || command == "-h") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    Flags flags;
    // Runs before the command is looked up, so a malformed flag is reported first even when the
    // command is unknown too.
    if (std::string err = ParseFlags(argc, argv, flags); !err.empty()) {
        std::fprintf(stderr, "contentpack: %s\n%s", err.c_str(), kUsage);
        return 2;
    }
    if (command == "build") return Build(flags);
    if (command == "bundle") return Bundle(flags);
    if (command == "versions") return Versions(flags);
    if (command == "static-database") return StaticDatabase(flags);
    std::fprintf(stderr, "contentpack: unknown command '%s'\n%s", command.c_str(), kUsage);
    return 2;
}
