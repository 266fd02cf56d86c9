/*
 * Starts a program with fork and exec, its output sent to a file, and later ends it with a signal
 * and collects its exit status. The process id doubles as the state: above zero there is a child
 * still to be reaped.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <utility>

namespace tovra_test {

ChildProcess::ChildProcess(std::vector<std::string> command, const std::filesystem::path& output) {
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);
  // Read before the fork so that the child can compare: had the parent died before prctl took
  // effect, the death signal would never come.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("cannot start " + command[0]);
  if (pid_ > 0) return;

  // The test has threads, so nothing but system calls from here on.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(127);
  dup2(open("/dev/null", O_RDONLY | O_CLOEXEC), STDIN_FILENO);
  dup2(open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666), STDOUT_FILENO);
  // Descriptors made by dup2 lack the close-on-exec flag, so these three survive execv while the
  // opened originals close.
  dup2(STDOUT_FILENO, STDERR_FILENO);
  execv(argv[0], argv.data());
  _exit(127);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Stop(SIGKILL);
}

int ChildProcess::Stop(int signal) {
  if (pid_ <= 0) throw std::logic_error("the process has been stopped already");
  kill(pid_, signal);
  int status = 0;
  // Zeroing the id keeps the destructor from signalling a process already reaped. A child ended by
  // SIGKILL gives 128 + 9 = 137.
  waitpid(std::exchange(pid_, 0), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace tovra_test
