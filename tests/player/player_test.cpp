// Runs the built player as a user would, with its output going to pipes (not a terminal) and
// frames running back to back, on the sample and on small app folders under tests/data/player.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/temp_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(TOVRA_TEST_DATA_DIR) / "player";
const fs::path kSampleDir = fs::path(TOVRA_SAMPLE_DIR) / "app";

using tovra_test::ProcessRun;
using tovra_test::RunPlayer;

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(PlayerTest, SampleShowsTheNetworkWaitThenEndsWhenItHasNoBuiltInCatalog) {
  // The app folder as it lies in the sources; the build adds the catalog.
  const ProcessRun run = RunPlayer({kSampleDir.string(), "--set", "realtime=false"});

  EXPECT_EQ(run.exit_code, 2) << Describe(run);
  // Each distinct screen is printed once, however many frames it stays up.
  EXPECT_EQ(Count(run.out, "检查网络中..\n0%\n[--------------------]\n"), 1u) << Describe(run);
  EXPECT_EQ(Count(run.out, "资源加载中..\n10%\n[##------------------]\n"), 1u) << Describe(run);
  EXPECT_LT(run.out.find("检查网络中.."), run.out.find("资源加载中..")) << Describe(run);
  EXPECT_EQ(run.out.find("发现新版本"), std::string::npos) << "the update prompt is inactive\n" << Describe(run);

  EXPECT_NE(run.err.find("Linux"), std::string::npos) << Describe(run);
  EXPECT_EQ(Count(run.err, "[info] Waiting for network\n"), 1u) << Describe(run);
  const auto exception_at = run.err.find("[exception] Unhandled exception: ");
  ASSERT_NE(exception_at, std::string::npos) << Describe(run);
  const std::string exception_line = run.err.substr(exception_at, run.err.find('\n', exception_at) - exception_at);
  EXPECT_NE(exception_line.find("catalog.json: file not found"), std::string::npos) << exception_line;
}

TEST(PlayerTest, DrawsActiveWidgetsInSceneOrderAndStopsAtTheTimeLimit) {
  const ProcessRun run = RunPlayer({(kDataDir / "widgets").string()});

  EXPECT_EQ(run.exit_code, 124) << Describe(run);
  EXPECT_EQ(run.out,
            "Heading\n"
            "second line\n"
            "[--------------------]\n"
            "[1] 确定\n"
            "plain text under a disabled button\n"
            "[2] 取消\n"
            "Footer\n"
            "\n")
      << Describe(run);
  EXPECT_NE(run.err.find("Time limit of 0.5 seconds"), std::string::npos) << Describe(run);
}

// The prompt app shows the update prompt from the start while its start-up sequence waits for a
// network that never comes; the prompt's buttons reach Main's actions, and the routine still
// waiting when the app ends is stopped with the frame loop.
TEST(PlayerTest, PromptButtonsAreNumberedAndTheQuitButtonEndsTheAppWithExitCodeZero) {
  const ProcessRun run = RunPlayer({(kDataDir / "prompt").string()}, "2\n");

  EXPECT_EQ(run.exit_code, 0) << Describe(run);
  EXPECT_NE(run.out.find("发现新版本，请更新后继续\n[1] 更新\n[2] 退出\n"), std::string::npos) << Describe(run);
  // The last screen shows the prompt gone.
  const std::string last_screen = run.out.substr(run.out.rfind("Tovra\n"));
  EXPECT_EQ(last_screen.find("[2] 退出"), std::string::npos) << Describe(run);
}

TEST(PlayerTest, KeysWaitForTheirButtonAndEndOfInputIsNoError) {
  // "7" never gets a button, so the "2" behind it is never pressed; the time limit ends the run.
  const ProcessRun waiting = RunPlayer({(kDataDir / "prompt").string(), "--set", "timeLimitSeconds=1"}, "7\n2\n");
  EXPECT_EQ(waiting.exit_code, 124) << Describe(waiting);

  const ProcessRun no_input = RunPlayer({(kDataDir / "prompt").string(), "--set", "timeLimitSeconds=1"});
  EXPECT_EQ(no_input.exit_code, 124) << Describe(no_input);
  EXPECT_NE(no_input.err.find("Time limit of 1 seconds"), std::string::npos) << Describe(no_input);
}

TEST(PlayerTest, FailingButtonListenerIsAnUnhandledException) {
  // The update action needs the published version record, which has not been loaded.
  const ProcessRun run = RunPlayer({(kDataDir / "prompt").string()}, "1\n");

  EXPECT_EQ(run.exit_code, 70) << Describe(run);
  EXPECT_EQ(Count(run.err, "[exception] Unhandled exception: "), 1u) << Describe(run);
}

TEST(PlayerTest, SettingsComeFromTheCommandLineAndTheLogFile) {
  const fs::path log = fs::temp_directory_path() / ("tovra_player_test_" + std::to_string(getpid()) + ".log");
  fs::remove(log);
  const ProcessRun run = RunPlayer(
      {(kDataDir / "prompt").string(), "--set", "platformName=TestPlatform", "--set", "logFile=" + log.string()},
      "2\n");
  EXPECT_EQ(run.exit_code, 0) << Describe(run);
  EXPECT_NE(run.err.find("TestPlatform"), std::string::npos) << Describe(run);

  std::ifstream file(log);
  std::stringstream content;
  content << file.rdbuf();
  EXPECT_NE(content.str().find("TestPlatform"), std::string::npos) << content.str();
  fs::remove(log);
}

TEST(PlayerTest, BadSettingsStopThePlayerBeforeAnythingRuns) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> named;  // what the error must name
  };
  const std::string sample = kSampleDir.string();
  const Case cases[] = {
      {"unknown key in the file", {(kDataDir / "unknown_setting").string()}, {"player.json", " frameRat: "}},
      {"wrong type in the file", {(kDataDir / "wrong_setting_type").string()}, {"player.json", " realtime: "}},
      {"malformed file", {(kDataDir / "bad_settings_json").string()}, {"player.json", "JSON"}},
      {"wrong type on the command line", {sample, "--set", "frameRate=fast"}, {"--set", " frameRate: "}},
      {"frame rate of zero", {sample, "--set", "frameRate=0"}, {" frameRate: "}},
      {"unknown key on the command line", {sample, "--set", "noSuchKey=1"}, {"--set", " noSuchKey: "}},
      {"unknown reachability", {sample, "--set", "reachability=Wifi"}, {" reachability: ", "Wifi"}},
      {"content without TLS", {sample, "--set", "contentUrl=http://cdn.example"}, {" contentUrl: ", "https://"}},
      {"--set without a value", {sample, "--set", "realtime"}, {"realtime", "key=value"}},
      {"missing app folder", {(kDataDir / "no_such_app").string()}, {"no_such_app"}},
      {"no app folder at all", {}, {"usage"}},
  };
  for (const Case& c : cases) {
    const ProcessRun run = RunPlayer(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.name << "\n" << Describe(run);
    EXPECT_EQ(run.out, "") << c.name;
    for (const std::string& part : c.named)
      EXPECT_NE(run.err.find(part), std::string::npos) << c.name << "\n" << run.err;
  }
}

TEST(PlayerTest, BadSceneStopsThePlayerNamingFileAndField) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> named;
  };
  const std::string app = (kDataDir / "bad_scene").string();
  const Case cases[] = {
      {"unknown reference", {app}, {"Broken.json", "descText", "999"}},
      {"not JSON", {app, "--set", "startScene=Scenes/NotJson.json"}, {"NotJson.json"}},
      {"missing scene", {app, "--set", "startScene=Scenes/Missing.json"}, {"Missing.json"}},
  };
  for (const Case& c : cases) {
    const ProcessRun run = RunPlayer(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.name << "\n" << Describe(run);
    EXPECT_EQ(run.out, "") << c.name;
    for (const std::string& part : c.named)
      EXPECT_NE(run.err.find(part), std::string::npos) << c.name << "\n" << run.err;
  }
}

TEST(PlayerTest, HostileFilesAreRefusedNamingFileAndField) {
  const std::string deep = std::string(200000, '[') + std::string(200000, ']');
  std::string chain = R"({"objects": [{"id": 0})";
  for (int id = 1; id < 100000; ++id)
    chain += R"(, {"id": )" + std::to_string(id) + R"(, "parent": )" + std::to_string(id - 1) + "}";
  chain += "]}";
  const struct {
    const char* file;
    std::string text;
    const char* message;
  } cases[] = {
      {"player.json", R"({"frameRate": 1e999})", "player.json: frameRate: the number 1e999 is out of range"},
      {"player.json", R"({"layers": )" + deep + "}", "player.json: layers[0][0]"},
      {"player.json", R"({"layers": ["UI"]})", "player.json: layers: the layer name 'UI'"},
      {"Scenes/Startup.json", R"({"objects": [{"scale": [1, 1e999, 1]}]})", "Startup.json: objects[0].scale[1]: "},
      {"Scenes/Startup.json", R"({"objects": )" + deep + "}", "Startup.json: objects[0][0]"},
      {"Scenes/Startup.json", R"({"objects": [{"position": [1e39, 0, 0]}]})", "Startup.json: objects[0].position[0]: "},
      {"Scenes/Startup.json", R"({"objects": [{"rotation": [0, 0, 0, 0]}]})", "Startup.json: objects[0].rotation: "},
      {"Scenes/Startup.json", chain, "Startup.json: objects[256].parent: "},
  };
  for (const auto& c : cases) {
    const tovra_test::TempFolder app;
    app.Write(c.file, c.text);
    const ProcessRun run = RunPlayer({app.path().string()});
    EXPECT_EQ(run.exit_code, 2) << c.message << "\n" << Describe(run);
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message << "\n" << run.err;
  }
}

TEST(PlayerTest, ScenesUseTheLayerNamesOfTheSettings) {
  const tovra_test::TempFolder app;
  app.Write("player.json", R"({"layers": ["Crew"], "timeLimitSeconds": 0.01})");
  app.Write("Scenes/Startup.json", R"({"objects": [{"layer": "Crew"}]})");
  EXPECT_EQ(RunPlayer({app.path().string()}).exit_code, 124);
  EXPECT_EQ(RunPlayer({app.path().string(), "--set", "layers=[]"}).exit_code, 2);
}

// On a terminal the player reads keys raw and redraws in place; however it ends, the terminal
// gets its line mode and echo back.
TEST(PlayerTest, OnATerminalKeysAreRawAndTheTerminalIsRestoredOnEveryExit) {
  struct Case {
    const char* name;
    const char* key;  // typed once the prompt shows; null: send SIGINT instead
    int exit_code;
  };
  const Case cases[] = {{"quit button", "2", 0}, {"SIGINT", nullptr, 128 + SIGINT}};
  for (const Case& c : cases) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
    ASSERT_GE(terminal, 0);
    termios original{};
    ASSERT_EQ(tcgetattr(terminal, &original), 0);
    ASSERT_TRUE(original.c_lflag & ICANON);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
      posix_spawn_file_actions_adddup2(&actions, terminal, fd);
    std::vector<std::string> words{TOVRA_PLAYER_PATH, (kDataDir / "prompt").string(), "--set", "realtime=true",
                                   "--set",           "timeLimitSeconds=30"};
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, TOVRA_PLAYER_PATH, &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    std::string screen;
    bool sent = false;
    bool raw_while_running = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd entry{master, POLLIN, 0};
      if (poll(&entry, 1, 50) > 0) {
        char buffer[4096];
        const ssize_t count = read(master, buffer, sizeof buffer);
        if (count <= 0) break;  // the player is gone and the terminal has no writer left
        screen.append(buffer, static_cast<std::size_t>(count));
      }
      if (!sent && screen.find("[2] 退出") != std::string::npos) {
        termios now{};
        tcgetattr(terminal, &now);
        raw_while_running = !(now.c_lflag & ICANON) && !(now.c_lflag & ECHO);
        if (c.key)
          ASSERT_EQ(write(master, c.key, std::strlen(c.key)), static_cast<ssize_t>(std::strlen(c.key)));
        else
          kill(pid, SIGINT);
        sent = true;
      }
      int status = 0;
      if (sent && waitpid(pid, &status, WNOHANG) == pid) {
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), c.exit_code) << c.name;
        pid = 0;
        break;
      }
    }
    if (pid != 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      ADD_FAILURE() << c.name << ": the player did not end\n" << screen;
    }
    EXPECT_TRUE(sent) << c.name << ": the prompt never showed\n" << screen;
    EXPECT_TRUE(raw_while_running) << c.name;
    EXPECT_NE(screen.find("\x1b["), std::string::npos) << c.name << ": no in-place redraw\n" << screen;
    termios after{};
    ASSERT_EQ(tcgetattr(terminal, &after), 0);
    EXPECT_EQ(after.c_lflag, original.c_lflag) << c.name;
    EXPECT_EQ(after.c_cc[VMIN], original.c_cc[VMIN]) << c.name;
    close(terminal);
    close(master);
  }
}

}  // namespace
