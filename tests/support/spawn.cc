#include "support/spawn.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace quendix::testing {

namespace {

constexpr auto kDeadline = std::chrono::seconds(20);

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(what);
}

// Reads what is there; false once the other side has gone.
bool drain(int fd, std::string& into) {
  char buffer[4096];
  ssize_t n = ::read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<std::size_t>(n));
    return true;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return true;
  return false;  // end of file, or EIO from a terminal whose child is gone
}

// Sets both limits of resource to bytes, unless bytes is -1.
void limit(int resource, long bytes) {
  if (bytes < 0) return;
  const struct rlimit r = {static_cast<rlim_t>(bytes),
                           static_cast<rlim_t>(bytes)};
  ::setrlimit(resource, &r);
}

// Whether a read of fd would return something now.
bool drainable(int fd) {
  struct pollfd p = {fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN);
}

void writeAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      continue;
    }
    if (n <= 0) return;  // the child stopped reading
    done += static_cast<std::size_t>(n);
  }
}

}  // namespace

std::vector<char*> quendixCommandLine(const RunOptions& options) {
  std::vector<const char*> words;
#ifdef QUENDIX_WINE
  words.push_back("wine64");
  if (options.runWith.size() == 2) {
    words.push_back(QUENDIX_RUN_WITH);
    words.push_back(options.runWith[0].c_str());
    words.push_back(options.runWith[1].c_str());
  }
  words.push_back(QUENDIX_BINARY);
#else
  words.push_back("quendix");
#endif
  for (const std::string& argument : options.arguments) {
    words.push_back(argument.c_str());
  }
  words.push_back(nullptr);
  // exec takes char* const[] and changes nothing.
  std::vector<char*> line;
  for (const char* word : words) line.push_back(const_cast<char*>(word));
  return line;
}

[[noreturn]] void execQuendix(const std::vector<char*>& command) {
#ifdef QUENDIX_WINE
  ::setenv("WINEDEBUG", "-all", 1);
  ::setenv("WINEPREFIX", QUENDIX_WINEPREFIX, 1);
  ::execv(QUENDIX_WINE, command.data());
#else
  ::execv(QUENDIX_BINARY, command.data());
#endif
  ::_exit(127);
}

namespace {

RunResult runOnce(const RunOptions& options) {
  // A program that ends before it has read all its input (one asked for
  // --version) must not take the test with it: while it runs, writing to
  // its closed input is an error that writeAll ends at, not a signal. The
  // child gets the default back before the program starts.
  struct IgnoredPipeSignal {
    void (*before)(int) = ::signal(SIGPIPE, SIG_IGN);
    ~IgnoredPipeSignal() { ::signal(SIGPIPE, before); }
  } ignoredPipeSignal;
  const std::vector<char*> command = quendixCommandLine(options);
  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2];
  int master = -1, slave = -1;
  check(::pipe2(err, O_CLOEXEC) == 0, "pipe");
  if (options.console == ConsoleKind::kTerminal) {
    check(::openpty(&master, &slave, nullptr, nullptr, nullptr) == 0,
          "openpty");
    struct termios t;
    ::tcgetattr(slave, &t);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);  // bytes as written
    if (options.carriageReturnEndsLines) {
      t.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
      t.c_cc[VEOL] = '\r';
    }
    ::tcsetattr(slave, TCSANOW, &t);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    ::fcntl(slave, F_SETFD, FD_CLOEXEC);
  } else {
    check(::pipe2(in, O_CLOEXEC) == 0 && ::pipe2(out, O_CLOEXEC) == 0, "pipe");
  }

  const pid_t child = ::fork();
  check(child >= 0, "fork");
  if (child == 0) {
    if (::chdir(options.directory.c_str()) != 0) ::_exit(126);
    if (options.console == ConsoleKind::kTerminal) {
      // A session of its own, but not the terminal's controlling process:
      // the terminal outlives the program, as an operator's does, and its
      // input queue can be looked at afterwards.
      ::setsid();
      if (options.controllingTerminal) ::ioctl(slave, TIOCSCTTY, 0);
      ::dup2(slave, 0);
      ::dup2(slave, 1);
    } else {
      ::dup2(in[0], 0);
      if (options.nonBlockingInput) ::fcntl(0, F_SETFL, O_NONBLOCK);
      if (!options.outputFile.empty()) {
        int f = ::open(options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                       0644);
        ::dup2(f, 1);
      } else {
        ::dup2(out[1], 1);
      }
    }
    if (options.console == ConsoleKind::kTerminal && options.errorsOnTerminal) {
      ::dup2(slave, 2);
    } else {
      ::dup2(options.console == ConsoleKind::kMerged ? 1 : err[1], 2);
    }
    for (const std::string& setting : options.environment) {
      const std::size_t equals = setting.find('=');
      ::setenv(setting.substr(0, equals).c_str(),
               setting.substr(equals + 1).c_str(), 1);
    }
    if (options.closeOutput) ::close(1);
    limit(RLIMIT_FSIZE, options.fileSizeLimit);
    limit(RLIMIT_DATA, options.dataLimit);
    ::signal(SIGPIPE, SIG_DFL);
    execQuendix(command);
  }

  ::close(err[1]);
  int toChild, fromChild;
  if (options.console == ConsoleKind::kTerminal) {
    // The slave stays open here, to see what is left in its input queue
    // once the child has gone; the child's end shows by waitpid instead.
    toChild = fromChild = master;
  } else {
    ::close(in[0]);
    ::close(out[1]);
    toChild = in[1];
    fromChild = out[0];
  }
  bool outOpen = true;
  if (options.nobodyReadsOutput) {
    ::close(fromChild);
    fromChild = -1;
    outOpen = false;
  }
  ::fcntl(toChild, F_SETFL, O_NONBLOCK);

  if (options.inputDelayMs > 0) {
    std::this_thread::sleep_for(
        std::chrono::milliseconds(options.inputDelayMs));
  }
  const bool waitForSignal = options.signal != 0;
  const bool inputOpen = waitForSignal || options.keepInputOpen;
  writeAll(toChild, options.input);
  if (!inputOpen && toChild != fromChild) ::close(toChild);

  RunResult result;
  bool errOpen = true, signalled = false, exited = false;
  std::size_t typed = 0;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  while (outOpen || errOpen) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(child, SIGKILL);
      break;
    }
    struct pollfd fds[2] = {{outOpen ? fromChild : -1, POLLIN, 0},
                            {errOpen ? err[0] : -1, POLLIN, 0}};
    ::poll(fds, 2, 100);
    if (fds[0].revents) outOpen = drain(fromChild, result.output);
    if (fds[1].revents) errOpen = drain(err[0], result.errors);
    if (slave >= 0 && outOpen && ::waitpid(child, &status, WNOHANG) == child) {
      exited = true;
      // All it wrote is in the master's queue: take it, then stop.
      while (drainable(fromChild) && drain(fromChild, result.output)) {
      }
      outOpen = false;
    }
    if (typed < options.typing.size() &&
        result.output.find(options.typing[typed].after) != std::string::npos) {
      writeAll(toChild, options.typing[typed++].text);
    }
    if (waitForSignal && !signalled &&
        result.output.find(options.signalAfter) != std::string::npos) {
      // Let the child get from the write to its next read first.
      if (!options.signalAtOnce) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      ::kill(child, options.signal);
      signalled = true;
    }
  }
  if (toChild != fromChild && inputOpen) ::close(toChild);
  if (slave >= 0) {
    // Before the master goes, which would hang the slave up.
    ::ioctl(slave, FIONREAD, &result.typedInputLeft);
    ::close(slave);
  }
  if (fromChild >= 0) ::close(fromChild);
  ::close(err[0]);

  while (!exited && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (std::chrono::steady_clock::now() > deadline) {
    result.status = -1;
  } else if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.status = 128 + WTERMSIG(status);
  }
  return result;
}

}  // namespace

bool wineFailedToStart(const RunResult& r) {
  if (!kUnderWine || r.status <= 0 || !r.output.empty() || !r.errors.empty()) {
    return false;
  }
  std::fprintf(stderr,
               "wine ended with status %d before anything ran; "
               "the run is made again\n",
               r.status);
  return true;
}

RunResult runQuendix(const RunOptions& options) {
  // Output to a file or closed shows nothing here whatever the run did.
  const bool seen = options.outputFile.empty() && !options.closeOutput &&
                    !options.nobodyReadsOutput;
  RunResult result = runOnce(options);
  for (int again = 0;
       again < kWineStartsAgain && seen && wineFailedToStart(result); ++again) {
    result = runOnce(options);
  }
  return result;
}

}  // namespace quendix::testing
