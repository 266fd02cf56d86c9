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

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::path(TOVRA_TEST_DATA_DIR) / "player";
const fs::path kSampleDir = TOVRA_SAMPLE_DIR;

struct PlayerRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Starts the player with `args`, feeds it `input` on stdin and collects what it prints. A run
// that outlives the bound is killed and reported, so a hanging player fails instead of hanging.
PlayerRun RunPlayer(const std::vector<std::string>& args, const std::string& input = "") {
  signal(SIGPIPE, SIG_IGN);  // the player may exit before it has read all of its input
  int in[2], out[2], err[2];
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe failed";
    return {};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
  std::vector<std::string> words{TOVRA_PLAYER_PATH};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, TOVRA_PLAYER_PATH, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(in[0]);
  close(out[1]);
  close(err[1]);
  PlayerRun run;
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << TOVRA_PLAYER_PATH;
    close(in[1]);
    close(out[0]);
    close(err[0]);
    return run;
  }
  // Small inputs fit in the pipe, so writing them all first cannot block.
  if (!input.empty() && write(in[1], input.data(), input.size()) < 0) ADD_FAILURE() << "writing stdin failed";
  close(in[1]);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  int open_count = 2;
  while (open_count > 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid, SIGKILL);
      ADD_FAILURE() << "the player did not end; killed";
      break;
    }
    if (poll(fds, 2, 200) < 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char buffer[4096];
      const ssize_t count = read(fds[i].fd, buffer, sizeof buffer);
      if (count > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(count));
      } else {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
  for (const auto& fd : fds)
    if (fd.fd >= 0) close(fd.fd);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

std::string Describe(const PlayerRun& run) {
  return "exit code " + std::to_string(run.exit_code) + "\n--- stdout\n" + run.out + "--- stderr\n" + run.err;
}

TEST(PlayerTest, SampleShowsTheNetworkWaitThenEndsAtTheMissingContentSystem) {
  const PlayerRun run = RunPlayer({kSampleDir.string(), "--set", "realtime=false"});

  EXPECT_EQ(run.exit_code, 70) << Describe(run);
  // Each distinct screen is printed once, however many frames it stays up.
  EXPECT_EQ(Count(run.out, "检查网络中..\n0%\n[--------------------]\n"), 1u) << Describe(run);
  EXPECT_EQ(Count(run.out, "资源加载中..\n10%\n[##------------------]\n"), 1u) << Describe(run);
  EXPECT_LT(run.out.find("检查网络中.."), run.out.find("资源加载中..")) << Describe(run);
  EXPECT_EQ(run.out.find("发现新版本"), std::string::npos) << "the update prompt is inactive\n" << Describe(run);

  EXPECT_NE(run.err.find("LinuxPlayer"), std::string::npos) << Describe(run);
  EXPECT_EQ(Count(run.err, "[info] Waiting for network\n"), 1u) << Describe(run);
  const auto exception_at = run.err.find("[exception] Unhandled exception: ");
  ASSERT_NE(exception_at, std::string::npos) << Describe(run);
  const std::string exception_line = run.err.substr(exception_at, run.err.find('\n', exception_at) - exception_at);
  EXPECT_NE(exception_line.find("ContentError: No content system is installed"), std::string::npos) << exception_line;
}

TEST(PlayerTest, DrawsActiveWidgetsInSceneOrderAndStopsAtTheTimeLimit) {
  const PlayerRun run = RunPlayer({(kDataDir / "widgets").string()});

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
  const PlayerRun run = RunPlayer({(kDataDir / "prompt").string()}, "2\n");

  EXPECT_EQ(run.exit_code, 0) << Describe(run);
  EXPECT_NE(run.out.find("发现新版本，请更新后继续\n[1] 更新\n[2] 退出\n"), std::string::npos) << Describe(run);
  // The last screen shows the prompt gone.
  const std::string last_screen = run.out.substr(run.out.rfind("Tovra\n"));
  EXPECT_EQ(last_screen.find("[2] 退出"), std::string::npos) << Describe(run);
}

TEST(PlayerTest, KeysWaitForTheirButtonAndEndOfInputIsNoError) {
  // "7" never gets a button, so the "2" behind it is never pressed; the time limit ends the run.
  const PlayerRun waiting = RunPlayer({(kDataDir / "prompt").string(), "--set", "timeLimitSeconds=1"}, "7\n2\n");
  EXPECT_EQ(waiting.exit_code, 124) << Describe(waiting);

  const PlayerRun no_input = RunPlayer({(kDataDir / "prompt").string(), "--set", "timeLimitSeconds=1"});
  EXPECT_EQ(no_input.exit_code, 124) << Describe(no_input);
  EXPECT_NE(no_input.err.find("Time limit of 1 seconds"), std::string::npos) << Describe(no_input);
}

TEST(PlayerTest, FailingButtonListenerIsAnUnhandledException) {
  // The update action needs the published version record, and there is no content system.
  const PlayerRun run = RunPlayer({(kDataDir / "prompt").string()}, "1\n");

  EXPECT_EQ(run.exit_code, 70) << Describe(run);
  EXPECT_EQ(Count(run.err, "[exception] Unhandled exception: "), 1u) << Describe(run);
}

TEST(PlayerTest, SettingsComeFromTheCommandLineAndTheLogFile) {
  const fs::path log = fs::temp_directory_path() / ("tovra_player_test_" + std::to_string(getpid()) + ".log");
  fs::remove(log);
  const PlayerRun run = RunPlayer({(kDataDir / "prompt").string(), "--set", "platformName=TestPlatform", "--set",
                                   "logFile=" + log.string()},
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
      {"unknown key in the file", {(kDataDir / "unknown_setting").string()}, {"player.json", "'frameRat'"}},
      {"wrong type in the file", {(kDataDir / "wrong_setting_type").string()}, {"player.json", "'realtime'"}},
      {"malformed file", {(kDataDir / "bad_settings_json").string()}, {"player.json", "JSON"}},
      {"wrong type on the command line", {sample, "--set", "frameRate=fast"}, {"--set", "'frameRate'"}},
      {"frame rate of zero", {sample, "--set", "frameRate=0"}, {"'frameRate'"}},
      {"unknown key on the command line", {sample, "--set", "noSuchKey=1"}, {"--set", "'noSuchKey'"}},
      {"unknown reachability", {sample, "--set", "reachability=Wifi"}, {"'reachability'", "Wifi"}},
      {"--set without a value", {sample, "--set", "realtime"}, {"realtime", "key=value"}},
      {"missing app folder", {(kDataDir / "no_such_app").string()}, {"no_such_app"}},
      {"no app folder at all", {}, {"usage"}},
  };
  for (const Case& c : cases) {
    const PlayerRun run = RunPlayer(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.name << "\n" << Describe(run);
    EXPECT_EQ(run.out, "") << c.name;
    for (const std::string& part : c.named) EXPECT_NE(run.err.find(part), std::string::npos) << c.name << "\n" << run.err;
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
    const PlayerRun run = RunPlayer(c.args);
    EXPECT_EQ(run.exit_code, 2) << c.name << "\n" << Describe(run);
    EXPECT_EQ(run.out, "") << c.name;
    for (const std::string& part : c.named) EXPECT_NE(run.err.find(part), std::string::npos) << c.name << "\n" << run.err;
  }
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
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) posix_spawn_file_actions_adddup2(&actions, terminal, fd);
    std::vector<std::string> words{TOVRA_PLAYER_PATH, (kDataDir / "prompt").string(), "--set", "realtime=true",
                                   "--set", "timeLimitSeconds=30"};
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
