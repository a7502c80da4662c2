/*
 * Runs the connection checker against a loopback web server and compares the yes or no answers
 * that reach a requesting object. A test points the probe setting at a URL, starts a check and
 * pumps frames until no check is running; by then the requester's component has stored what came
 * in. The later test overlaps two checks, then destroys a requester right after asking for it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/MyContanst.h"
#include "platform/headless/HeadlessApp.h"
#include "platform/net/Web.h"
#include "platform/system/Settings.h"
#include "shell/ConnectionChecker.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"

using namespace eng;

namespace {

// A requester recording every answer it receives.
class Asker : public Component {
public:
    std::vector<bool> answers;
    void OnCreate() override {
        ops.on("CheckConnectionDone", [this](const OpArg& a) {
            // Anything other than a bool is stored as false, so a wrongly typed answer still
            // counts as one entry.
            answers.push_back(std::holds_alternative<bool>(a) && std::get<bool>(a));
        });
    }
};

class ConnectionCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(tmp / "probe.txt") << "ok";
        server = std::make_unique<test::LoopbackServer>(tmp.path());
        app.Start("Stage", [](SceneBuilder&) {});
        Object& o = app.engine().Instantiate(MakeConnectionCheckerTemplate);
        app.engine().KeepAcrossScenes(o);
        checker = o.get<ConnectionChecker>();
        Object& a = app.engine().CreateObject("Group Manager");
        asker = &a.add<Asker>();
        app.Frames(1);
    }
    void TearDown() override { SetCurrentSettings(Settings::Defaults(tmp.path())); }
    void UseProbe(const std::string& url) {
        Settings s = Settings::Defaults(tmp.path());
        s.probe = url;
        SetCurrentSettings(s);
    }
    // Headless frames run faster than the network, so wait for real activity between them.
    bool Settle() {
        // The loop is bounded: a check that never ends gives false after 3000 rounds instead of
        // hanging the test.
        for (int i = 0; i < 3000; ++i) {
            if (checker->runningChecks() == 0) return true;
            app.engine().service<Web>().WaitForActivity(10);
            app.Frames(1);
        }
        return false;
    }

    // Members are destroyed in reverse order, so the app goes before the server, and the folder
    // being served goes last.
    TempFolder tmp;
    std::unique_ptr<test::LoopbackServer> server;
    HeadlessApp app;
    ConnectionChecker* checker = nullptr;
    Asker* asker = nullptr;
};

TEST_F(ConnectionCheckerTest, AnswersWhetherTheProbeWasReached) {
    struct Case {
        std::string probe;
        bool online;
    } cases[] = {
        {server->Url("/probe.txt"), true},
        {server->Url("/missing.txt"), false},  // 404
        {"http://127.0.0.1:1/", false},        // nothing listens
        {"ftp://127.0.0.1/", false},           // refused before sending
    };
    for (const auto& c : cases) {
        UseProbe(c.probe);
        // With the list emptied for each case, the comparison below also proves that one check
        // gives exactly one answer.
        asker->answers.clear();
        checker->LetCheckInternetConnection(&asker->object(), "CheckConnectionDone");
        ASSERT_TRUE(Settle()) << c.probe;
        EXPECT_EQ(asker->answers, std::vector<bool>{c.online}) << c.probe;
        EXPECT_EQ(checker->_OrderedObject.get(), &asker->object());
        EXPECT_EQ(checker->_MSGWhenCheckComplete, "CheckConnectionDone");
    }
}

TEST_F(ConnectionCheckerTest, ALaterRequesterReceivesBothAnswers) {
    UseProbe(server->Url("/probe.txt"));
    Object& second = app.engine().CreateObject("Second");
    auto& other = second.add<Asker>();
    app.Frames(1);
    checker->LetCheckInternetConnection(&asker->object(), "CheckConnectionDone");
    // The way the group manager asks: set both fields, then start.
    checker->_OrderedObject = second.ref();
    checker->_MSGWhenCheckComplete = "CheckConnectionDone";
    // Two checks now share one pair of fields. The requester is looked up when an answer arrives,
    // not when its check starts, so both answers go to the second object and the first gets none.
    checker->CheckInternetConnection();
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(asker->answers.empty());
    EXPECT_EQ(other.answers, (std::vector<bool>{true, true}));

    // A requester that is gone receives nothing, and nothing breaks.
    checker->LetCheckInternetConnection(&second, "CheckConnectionDone");
    app.engine().Destroy(second);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(app.engine().Find("Second"), nullptr);
}

}  // namespace
