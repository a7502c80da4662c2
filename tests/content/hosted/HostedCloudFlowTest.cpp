// A cloud published as static files and served by nginx (started here on a free loopback
// port): the group home's version check, its download of the three files and their loading,
// through the real "Group" scene. Skipped, with a message, where nginx is not installed.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "content/grouphome/GroupWorld.h"
#include "content/pack/StaticDatabase.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/storage/JsonText.h"

using namespace grouphome_test;

namespace {

// Tries fixed places in the listed order and takes the first this process may execute; PATH is not
// searched. An empty result means none was found, which SetUp turns into a skip.
std::string FindNginx() {
    for (const char* p : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
        if (::access(p, X_OK) == 0) return p;
    return {};
}

// A port nobody listens on now (the kernel's pick for a socket bound to port 0).
int FreeLoopbackPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    // bind does not write the chosen port back into `a`, so getsockname has to read it, in network
    // byte order. If either call fails the result stays 0.
    if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    ::close(s);
    return port;
}

// A completed TCP connection is the whole check: no HTTP request is sent, so true means that
// something listens on the port, not that the files can be fetched.
bool Accepts(int port) {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// nginx in the foreground as one process, serving `root` on 127.0.0.1:port, everything it
// writes kept in `prefix`.
class Nginx {
public:
    Nginx(const std::string& binary, const std::string& prefix, const std::string& root)
        : prefix_(prefix) {
        port_ = FreeLoopbackPort();
        // nginx creates the body, proxy and other temp folders itself, but not their parent, so
        // this one must exist before it starts.
        eng::MakeFolders(prefix + "/temp");
        // With `daemon off` and `master_process off` the server stays in the forked process, so
        // pid_ is the one to signal and reap. The temp paths are set because nginx's built-in ones
        // may not be writable for an ordinary user. Paths go in unquoted, so `prefix` and `root`
        // must hold no spaces or semicolons.
        const std::string conf =
            "daemon off;\nmaster_process off;\nworker_processes 1;\n"
            "pid " +
            prefix + "/nginx.pid;\nerror_log " + prefix +
            "/error.log warn;\n"
            "events { worker_connections 64; }\n"
            "http {\n  access_log off;\n"
            "  client_body_temp_path " +
            prefix +
            "/temp/body;\n"
            "  proxy_temp_path " +
            prefix +
            "/temp/proxy;\n"
            "  fastcgi_temp_path " +
            prefix +
            "/temp/fastcgi;\n"
            "  uwsgi_temp_path " +
            prefix +
            "/temp/uwsgi;\n"
            "  scgi_temp_path " +
            prefix +
            "/temp/scgi;\n"
            "  types { application/json json; text/plain txt; image/jpeg jpg; }\n"
            "  default_type application/octet-stream;\n"
            "  server {\n    listen 127.0.0.1:" +
            std::to_string(port_) +
            ";\n"
            "    root " +
            root + ";\n  }\n}\n";
        // Without a conf nothing is forked: pid_ stays -1, running() is false and the destructor
        // has nothing to stop.
        if (!eng::WriteFileAtomic(prefix + "/nginx.conf", conf)) return;
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ == 0) {
            // A test that dies (a sanitizer's report) takes nginx along, else it keeps the
            // test's output open and CTest waits for it until its timeout.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            // The death signal covers only a parent that dies after prctl. One that died between
            // fork and prctl shows as a changed parent id, so the child leaves here. _exit skips
            // the exit handlers and stdio buffers copied from the test.
            if (::getppid() != parent) ::_exit(127);
            const std::string errorLog = prefix + "/error.log";
            const std::string confPath = prefix + "/nginx.conf";
            ::execl(binary.c_str(), binary.c_str(), "-e", errorLog.c_str(), "-p", prefix.c_str(),
                    "-c", confPath.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waits until nginx listens, trying every 20 ms for at most 60 s. A failed fork (-1) skips
        // the loop. Running out of time raises nothing here; the caller has to ask running().
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (pid_ > 0 && !Accepts(port_) && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ~Nginx() {
        // The guard matters beyond tidiness: kill with -1 would signal every process this user may
        // signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    // pid_ stays positive even after the child has exited, so the port is probed as well.
    bool running() const { return pid_ > 0 && Accepts(port_); }
    // `path` is appended straight after the port, so it must be empty or begin with a slash.
    std::string Url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string ErrorLog() const { return eng::ReadTextFile(prefix_ + "/error.log").value_or(""); }

private:
    std::string prefix_;
    int port_ = 0;
    pid_t pid_ = -1;
};

class HostedCloudFlow : public ::testing::Test {
protected:
    void SetUp() override {
        nginxBinary = FindNginx();
        if (nginxBinary.empty())
            GTEST_SKIP() << "nginx is not installed (apt-get install nginx): the flow against a "
                            "statically served cloud is skipped";
        world.Prepare();
        // The database published next to the files, as `contentpack build --static-database`.
        auto tree = eng::ParseJson(*eng::ReadTextFile(world.cloud() + "/database.json"));
        ASSERT_TRUE(tree);
        std::string error;
        ASSERT_TRUE(contentpack::WriteStaticDatabase(*tree, world.cloud() + "/db", &error))
            << error;
        // The cloud folder is the web root, so the tree just written to its `db` folder answers
        // under /db and the bundles answer from /.
        nginx = std::make_unique<Nginx>(nginxBinary, world.tmp / "nginx", world.cloud());
        ASSERT_TRUE(nginx->running()) << nginx->ErrorLog();

        // These addresses contain the port, which is known only once nginx has been constructed.
        eng::Settings s = eng::Settings::Defaults(world.data);
        s.cloudDatabase = nginx->Url("/db");
        s.cloudStorage = nginx->Url("/");
        s.probe = nginx->Url("/probe.txt");
        eng::SetCurrentSettings(s);
        app = std::make_unique<eng::HeadlessApp>();
        app->Start("Empty", [](eng::SceneBuilder&) {});
        world.MakePersistent(app->engine());
        app->Frames(1);
    }
    void TearDown() override {
        // TearDown also runs after a skip or a failed assertion in SetUp, when there may be no app
        // yet. A server already started is then stopped by its unique_ptr.
        if (!app) return;
        world.CloseDialogs();
        app.reset();
        nginx.reset();
    }
    eng::Engine& E() { return app->engine(); }
    bool Settle(const std::function<bool()>& done) {
        return test::Settle(
            E(), [&] { app->Frames(1); }, done);
    }
    // A dialog ends the wait too, so an error message fails the test at once instead of after the
    // full settle time; the second HomeShown tells the two outcomes apart.
    bool WaitHome() {
        return Settle([&] { return test::HomeShown(E()) || eng::Dialogs::IsShowing(); }) &&
               test::HomeShown(E());
    }

    std::string nginxBinary;
    // Declared before nginx and app, so it is destroyed after them and outlives the server that
    // reads its folders.
    test::GroupWorld world{World()};
    std::unique_ptr<Nginx> nginx;
    std::unique_ptr<eng::HeadlessApp> app;
};

TEST_F(HostedCloudFlow, TheGroupHomeChecksDownloadsAndLoadsFromAStaticServer) {
    // Checked on disk first, so a publishing problem shows here and not as a failed download.
    ASSERT_TRUE(std::filesystem::exists(world.cloud() + "/db/Brightarc/" + kId + ".json"));
    world.Visit(E());
    ASSERT_TRUE(Settle([] { return eng::Dialogs::IsShowing(); }));
    ASSERT_EQ(eng::Dialogs::Current()->title, "DOWNLOAD CONTENT");
    ASSERT_TRUE(eng::Dialogs::PressButton("DOWNLOAD"));
    ASSERT_TRUE(WaitHome()) << (eng::Dialogs::Current() ? eng::Dialogs::Current()->text : "")
                            << nginx->ErrorLog();

    GroupManager& m = world.Manager();
    EXPECT_TRUE(m._LoadedAllContents);
    EXPECT_EQ(m.GetAmountOfSong(), kSongs);
    EXPECT_EQ(
        m._Content_Version_Latest,
        (std::array<int, 3>{world.versions.graphic, world.versions.song, world.versions.puzzle}));
    // The suffix 1 is the song's place in the graphic, song, puzzle order compared above.
    EXPECT_EQ(world.Store().GetInt(kId + "_Version_Downloaded_1", 0), world.versions.song);
    EXPECT_EQ(eng::ReadBinaryFile(world.Local("_song")),
              eng::ReadBinaryFile(world.cloud() + "/" +
                                  contentpack::SongsBundlePath(kId, world.versions.song,
                                                               contentpack::Platform::Android)));

    // The player's check reads the versions again from the static tree: nothing new, which
    // the info dialog's notice says once the read is done.
    GroupHome* home = test::Home(E());
    ASSERT_NE(home, nullptr);
    // Hidden first, so that finding it active later can only come from the check started below.
    home->_InfoNoUpdate->SetActive(false);
    m.CallToCheckUpdate(true);
    ASSERT_TRUE(
        Settle([&] { return home->_InfoNoUpdate->activeSelf() || eng::Dialogs::IsShowing(); }));
    // The wait above also accepts a dialog, so this is what rejects an error or a new download
    // prompt.
    EXPECT_FALSE(eng::Dialogs::IsShowing());
    EXPECT_FALSE(m._UpdateAvailable);
    EXPECT_EQ(m._ContentToUpdate, (std::array<bool, 3>{false, false, false}));
}

}  // namespace
