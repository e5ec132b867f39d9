// The driver as scripts use it: commands written to the real program one line at a time, each answered by
// one line of JSON. The real collection shows the commands' errors and the state's shape; a fixture
// collection with hooks of its own shows every command at work.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::ordered_json;  // keeps the order of the fields as sent
namespace fs = std::filesystem;

/// A temporary working directory, for the saves of one run.
class ScratchDir {
public:
    ScratchDir() {
        // mkdtemp replaces the trailing six letters with a unique name.
        std::string pattern =
            (fs::temp_directory_path() / ("vexo-drive-test-" + std::string(6, 'X'))).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

/// One run of a driver program, talked to through pipes.
class Drive {
public:
    explicit Drive(const char* program, std::vector<std::string> args = {}) {
        int to_child[2], from_child[2], errors[2];
        if (pipe(to_child) != 0 || pipe(from_child) != 0 || pipe(errors) != 0)
            throw std::runtime_error("pipe");
        pid_ = fork();
        if (pid_ == 0) {
            dup2(to_child[0], 0), dup2(from_child[1], 1), dup2(errors[1], 2);
            for (int fd : {to_child[0], to_child[1], from_child[0], from_child[1], errors[0], errors[1]})
                close(fd);
            if (chdir(dir_.path().c_str()) != 0) _exit(126);
            std::vector<char*> argv{const_cast<char*>(program)};
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(program, argv.data());
            _exit(127);
        }
        close(to_child[0]), close(from_child[1]), close(errors[1]);
        in_ = fdopen(to_child[1], "w");
        out_ = fdopen(from_child[0], "r");
        err_ = fdopen(errors[0], "r");
    }
    ~Drive() { finish(); }

    /// Sends one line and reads the one answer to it.
    Json ask(const std::string& command) {
        send(command);
        return answer();
    }
    void send(const std::string& line) {
        std::fputs((line + "\n").c_str(), in_);
        std::fflush(in_);
    }
    Json answer() {
        std::string line;
        for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';) line.push_back(static_cast<char>(c));
        return line.empty() ? Json() : Json::parse(line);
    }
    /// Closes the input and returns the exit status, with what the program wrote to stderr.
    int finish() {
        if (pid_ <= 0) return status_;
        if (in_) std::fclose(in_), in_ = nullptr;
        for (int c; (c = std::fgetc(err_)) != EOF;) errors_.push_back(static_cast<char>(c));
        int raw = 0;
        waitpid(pid_, &raw, 0);
        pid_ = 0;
        std::fclose(out_), std::fclose(err_);
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
        return status_;
    }
    const std::string& errors() const { return errors_; }
    const fs::path& dir() const { return dir_.path(); }

private:
    ScratchDir dir_;
    pid_t pid_ = 0;
    FILE* in_ = nullptr;
    FILE* out_ = nullptr;
    FILE* err_ = nullptr;
    std::string errors_;
    int status_ = -1;
};

bool contains(const Json& list, const std::string& s) {
    for (const Json& item : list)
        if (item == s) return true;
    return false;
}

TEST(Drive, BadCommandsAnswerAnErrorAndTheRunGoesOn) {
    Drive drive(VEXO_DRIVE);
    const char* const bad[] = {
        "jump",
        "step",
        "step -1",
        "step 2x",
        "step 1 2",
        "down 4 10 10",
        "down 0 10",
        "move 0 a 10",
        "up",
        "key Nope down",
        "key Enter sideways",
        "key Enter",
        "online 2",
        "online",
        "find",
        "texts now",
        "shot",
        "open 999",  // no such tile
        "bot 10",    // no game is open
        "monkey -3",
    };
    std::int64_t steps = 0;
    for (const char* command : bad) {
        SCOPED_TRACE(command);
        const Json reply = drive.ask(command);
        ASSERT_TRUE(reply.contains("error"));
        EXPECT_FALSE(reply["error"].get<std::string>().empty());
        drive.send("");  // a blank line is no command and gets no answer
        EXPECT_EQ(drive.ask("step 1")["step"], ++steps);
    }
    EXPECT_EQ(drive.finish(), 0);
}

TEST(Drive, StateHoldsEveryFieldAndTimesTheCommandsSteps) {
    Drive drive(VEXO_DRIVE, {"--seed", "12"});
    const Json asked = drive.ask("step 0");
    const std::vector<std::string> fields{
        "step",       "room",      "juego", "score",  "best",   "best_score", "game_over", "reloj_activo",
        "enable_ads", "instances", "hash",  "p99_us", "max_us", "draw_calls", "p99_cpu_us"};
    std::vector<std::string> keys;
    for (const auto& [key, value] : asked.items()) keys.push_back(key);
    EXPECT_EQ(keys, fields);
    for (const std::string& field : fields)
        EXPECT_EQ(asked[field].is_string(), field == "room" || field == "hash") << field;
    EXPECT_EQ(asked["step"], 0);
    EXPECT_EQ(asked["max_us"], 0.0);

    const Json stepped = drive.ask("step 200");
    EXPECT_EQ(stepped["step"], 200);
    EXPECT_GT(stepped["draw_calls"].get<int>(), 0);  // the start-up room draws something
    EXPECT_GT(stepped["max_us"].get<double>(), 0);
    EXPECT_LE(stepped["p99_us"].get<double>(), stepped["max_us"].get<double>());
    EXPECT_EQ(drive.ask("online 1")["max_us"], 0.0);  // no step, no time
    EXPECT_EQ(drive.ask("monkey 300")["step"], 500);
}

TEST(Drive, ShotWritesTheLastFrameAsA900By1600Png) {
    Drive drive(VEXO_DRIVE);
    drive.ask("step 1");
    const fs::path file = drive.dir() / "frame one.png";
    const Json reply = drive.ask("shot " + file.string());
    ASSERT_FALSE(reply.contains("error")) << reply;
    std::ifstream png(file, std::ios::binary);
    unsigned char head[24] = {};
    png.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_TRUE(png) << "no PNG at " << file;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
    auto big_endian = [&](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    EXPECT_EQ(big_endian(16), 900);
    EXPECT_EQ(big_endian(20), 1600);
    EXPECT_TRUE(drive.ask("shot /nonexistent-folder/x.png").contains("error"));
}

TEST(Drive, OpenLiftsAFingerLeftDownInTheLastGame) {
    Drive drive(VEXO_DRIVE, {"--seed", "1"});
    ASSERT_EQ(drive.ask("open 2")["juego"], 2);
    drive.ask("down 0 450 800");  // as a bot that stops mid-press leaves it
    drive.ask("step 2");
    const Json next = drive.ask("open 3");
    ASSERT_FALSE(next.contains("error")) << next.dump();
    EXPECT_EQ(next["juego"], 3);
    EXPECT_EQ(drive.finish(), 0);
}

TEST(Drive, BadOptionsStopWithTheUsage) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--seed", "x"}, {"--seed"}, {"--language"}, {"--fast"}}) {
        Drive drive(VEXO_DRIVE, args);
        EXPECT_EQ(drive.finish(), 2) << args.front();
        EXPECT_NE(drive.errors().find("usage: vexo-drive"), std::string::npos);
    }
}

TEST(DriveFixture, FindTextsAndSoundsShowWhatTheStepsDid) {
    Drive drive(VEXO_DRIVE_FIXTURE);
    EXPECT_EQ(drive.ask("step 1")["room"], "rm_fixture_launcher");
    const Json walker = drive.ask("find obj_walker")["found"];
    ASSERT_EQ(walker.size(), 1u);
    EXPECT_EQ(walker[0]["x"], 102);
    EXPECT_EQ(walker[0]["y"], 300);
    EXPECT_EQ(walker[0]["vx"], 2);
    EXPECT_EQ(walker[0]["vy"], 0);
    for (const char* field : {"screen_x", "screen_y", "angle", "frame", "scale_x", "scale_y", "alpha"})
        EXPECT_TRUE(walker[0][field].is_number()) << field;
    EXPECT_EQ(drive.ask("find obj_nothing")["found"], Json::array());

    // A tap is seen by the next step, where the walker has got to.
    const std::string at = std::to_string(walker[0]["screen_x"].get<double>() + 2) + " " +
                           std::to_string(walker[0]["screen_y"].get<double>());
    drive.ask("down 0 " + at);
    EXPECT_TRUE(contains(drive.ask("texts")["texts"], "taps 0"));
    drive.ask("up 0");
    drive.ask("step 1");
    EXPECT_TRUE(contains(drive.ask("texts")["texts"], "taps 1"));
    EXPECT_EQ(drive.ask("sounds")["sounds"], Json::array({"snd_tap"}));
    EXPECT_EQ(drive.ask("sounds")["sounds"], Json::array());
    // A tap away from it hits nothing.
    drive.ask("down 1 800 1500");
    drive.ask("up 1 800 1500");
    drive.ask("step 1");
    EXPECT_TRUE(contains(drive.ask("texts")["texts"], "taps 1"));
}

TEST(DriveFixture, KeysNetworkOptionsAndTheScreenReachTheGame) {
    Drive drive(VEXO_DRIVE_FIXTURE, {"--android", "--language", "es"});
    const Json first = drive.ask("step 1");
    Json texts = drive.ask("texts")["texts"];
    EXPECT_TRUE(contains(texts, "es") && contains(texts, "android") && contains(texts, "online")) << texts;
    drive.ask("online 0");
    drive.ask("key P down");
    drive.ask("key P up");
    drive.ask("step 2");
    texts = drive.ask("texts")["texts"];
    EXPECT_TRUE(contains(texts, "offline") && contains(texts, "keys 1")) << texts;
    EXPECT_NE(drive.ask("step 0")["hash"], first["hash"]);
    // The back key asks the app to end; that is only recorded, and the run goes on.
    drive.ask("key Backspace down");
    EXPECT_EQ(drive.ask("step 1")["step"], 4);
    EXPECT_EQ(drive.ask("step 1")["room"], "rm_fixture_launcher");

    // A picture that the game saves lands in the working directory, drawn from the last frame.
    drive.ask("key S down");
    drive.ask("key S up");
    drive.ask("step 1");
    std::ifstream snap(drive.dir() / "snap.png");
    std::string snapped;
    for (std::string line; std::getline(snap, line);) snapped += line + '\n';
    EXPECT_NE(snapped.find("keys 1\nregion 0 0 450 800"), std::string::npos) << snapped;

    Drive desktop(VEXO_DRIVE_FIXTURE);
    desktop.ask("step 1");
    texts = desktop.ask("texts")["texts"];
    EXPECT_TRUE(contains(texts, "en") && contains(texts, "desktop")) << texts;
}

TEST(DriveFixture, TheSeedDecidesTheWorldsChance) {
    auto seeded_x = [](const char* seed) {
        Drive drive(VEXO_DRIVE_FIXTURE, {"--seed", seed});
        return drive.ask("find obj_seeded")["found"][0]["x"].get<double>();
    };
    EXPECT_EQ(seeded_x("5"), seeded_x("5"));
    EXPECT_NE(seeded_x("5"), seeded_x("6"));
}

TEST(DriveFixture, OpenAndBotGoThroughTheCollectionsHooks) {
    Drive drive(VEXO_DRIVE_FIXTURE);
    const Json missing = drive.ask("open 7");
    EXPECT_NE(missing.value("error", "").find("there is no tile 7"), std::string::npos) << missing;

    const Json opened = drive.ask("open 1");
    EXPECT_EQ(opened["room"], "rm_fixture_game");
    EXPECT_EQ(opened["juego"], 1);
    EXPECT_EQ(opened["reloj_activo"], 1);
    EXPECT_EQ(opened["step"], 1);
    EXPECT_EQ(drive.ask("find obj_target")["found"].size(), 1u);

    // The bot taps until the panel is up, then stops short of its steps.
    const Json played = drive.ask("bot 1000");
    EXPECT_EQ(played["score"], 5);
    EXPECT_EQ(played["game_over"], 1);
    EXPECT_EQ(played["step"], 10);
    EXPECT_EQ(drive.ask("bot 1000")["step"], 10);

    drive.ask("key Backspace down");
    EXPECT_EQ(drive.ask("step 1")["room"], "rm_fixture_launcher");
    EXPECT_TRUE(drive.ask("bot 10").contains("error"));
}

TEST(DriveFixture, BotCommandsWithOnlyLooksBetweenThemPlayAsOne) {
    // The fixture's bot presses on one step and lets go on the next: a bot made afresh every step would
    // only ever press, and score once.
    Drive watched(VEXO_DRIVE_FIXTURE);
    watched.ask("open 1");
    Json last;
    for (int i = 0; i < 9; ++i) {
        last = watched.ask("bot 1");
        watched.ask("sounds");
        watched.ask("find obj_target");
    }
    Drive played(VEXO_DRIVE_FIXTURE);
    played.ask("open 1");
    EXPECT_EQ(last["score"], played.ask("bot 9")["score"]);
    EXPECT_EQ(last["score"], 5);

    // A step between two of them starts a new bot, which presses first.
    Drive stepped(VEXO_DRIVE_FIXTURE);
    stepped.ask("open 1");
    stepped.ask("bot 1");
    stepped.ask("step 1");
    EXPECT_EQ(stepped.ask("bot 2")["score"], 1);
}

TEST(DriveFixture, TheMonkeyPlaysOnReopensTheGameAndRepeatsItself) {
    auto run = [] {
        Drive drive(VEXO_DRIVE_FIXTURE, {"--seed", "3"});
        drive.ask("open 1");
        return drive.ask("monkey 3000");
    };
    const Json played = run();
    EXPECT_EQ(played["room"], "rm_fixture_game");
    // Its back key leaves the game now and then; each return to it costs steps of its own.
    EXPECT_GT(played["step"].get<int>(), 1 + 3000);
    EXPECT_LE(played["p99_us"].get<double>(), played["max_us"].get<double>());
    const Json again = run();
    EXPECT_EQ(again["step"], played["step"]);
    EXPECT_EQ(again["hash"], played["hash"]);
    EXPECT_EQ(again["score"], played["score"]);
}

}  // namespace
