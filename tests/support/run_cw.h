#pragma once
// The built cw run in a child process (POSIX): in a directory of the test's
// own, with empty standard input, its standard output and error taken
// through pipes, and limits, a umask or a closed or redirected standard
// output as a case needs.

#ifndef _WIN32

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// What cw did.
struct CwRun {
  std::string out;  // standard output after the banner line and the empty line
  std::string err;
  int status = -1;  // -1 when ended by a signal
  int signal = 0;
};

struct CwOptions {
  rlim_t fileSizeLimit = 0;      // the child's limit on the size of the files it writes; 0: none
  rlim_t addressSpaceLimit = 0;  // the child's limit on its memory; 0: none
  int umask = -1;                // -1: the test's own
  bool closeStdout = false;      // cw starts with descriptor 1 closed
  std::string stdoutFile;        // when set, standard output is this file (opened for writing)
  // Run as the unprivileged user 65534 when the test runs as root, so that
  // permissions count; as itself otherwise.
  bool unprivileged = false;
};

// The user that an unprivileged run runs as.
inline uid_t UnprivilegedUser() {
  return getuid() == 0 ? 65534 : getuid();
}

// Exit status of a child that could not be set up as asked.
inline constexpr int kSetupFailed = 126;

// One run of cw, started at construction.
class CwProcess {
 public:
  // A run that takes longer is killed, so that a hang fails its case.
  static constexpr unsigned kRunLimitSeconds = 120;

  CwProcess(const std::filesystem::path& dir, const std::vector<std::string>& args,
            const CwOptions& options = {}) {
    std::vector<std::string> argStrings = {CW_EXECUTABLE};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
    std::fflush(nullptr);
    pid_ = fork();
    if (pid_ == 0) {
      if (dup2(in[0], 0) < 0 || dup2(out[1], 1) < 0 || dup2(err[1], 2) < 0 ||
          chdir(dir.c_str()) != 0) {
        _exit(kSetupFailed);
      }
      for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
      if (!options.stdoutFile.empty()) {
        const int fd = open(options.stdoutFile.c_str(), O_WRONLY);
        if (fd < 0 || dup2(fd, 1) < 0) _exit(kSetupFailed);
        close(fd);
      }
      if (options.closeStdout) close(1);
      if (options.fileSizeLimit != 0) {
        const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kSetupFailed);
      }
      if (options.addressSpaceLimit != 0) {
        const rlimit limit{options.addressSpaceLimit, options.addressSpaceLimit};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(kSetupFailed);
      }
      if (options.umask >= 0) umask(static_cast<mode_t>(options.umask));
      if (options.unprivileged && getuid() == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(UnprivilegedUser()) != 0 ||
            setuid(UnprivilegedUser()) != 0) {
          _exit(kSetupFailed);
        }
      }
      signal(SIGPIPE, SIG_DFL);
      alarm(kRunLimitSeconds);
      execv(argv[0], argv.data());
      _exit(127);
    }
    for (int fd : {in[0], in[1], out[1], err[1]}) close(fd);
    if (pid_ < 0) {
      close(out[0]);
      close(err[0]);
      return;
    }
    fds_[0] = {out[0], POLLIN, 0};
    fds_[1] = {err[0], POLLIN, 0};
    open_ = 2;
  }
  ~CwProcess() {
    if (pid_ > 0 && !waited_) {
      Kill();
      Finish();
    }
  }
  CwProcess(const CwProcess&) = delete;
  CwProcess& operator=(const CwProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Everything read from standard output so far, banner included.
  const std::string& OutputSoFar() const { return run_.out; }

  // Reads the output until standard output holds text, or both pipes end;
  // true when it appeared.
  bool ReadUntil(std::string_view text) {
    while (run_.out.find(text) == std::string::npos) {
      if (!ReadSome()) return false;
    }
    return true;
  }

  void Kill() {
    if (pid_ > 0 && !waited_) kill(pid_, SIGKILL);
  }

  // Reads the rest of the output and waits for the end of the process.
  CwRun Finish() {
    while (ReadSome()) {
    }
    if (pid_ > 0 && !waited_) {
      int wstatus = 0;
      while (waitpid(pid_, &wstatus, 0) < 0 && errno == EINTR) {
      }
      waited_ = true;
      if (WIFEXITED(wstatus)) run_.status = WEXITSTATUS(wstatus);
      if (WIFSIGNALED(wstatus)) run_.signal = WTERMSIG(wstatus);
    }
    CwRun run = run_;
    // The banner line and the empty line after it.
    const size_t bannerEnd = run.out.find("\n\n");
    if (bannerEnd != std::string::npos) run.out.erase(0, bannerEnd + 2);
    return run;
  }

 private:
  // One read from whichever pipe has something; false once both have ended.
  bool ReadSome() {
    while (open_ > 0) {
      if (poll(fds_, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return false;
      }
      bool read = false;
      std::string* texts[2] = {&run_.out, &run_.err};
      for (int i = 0; i < 2; ++i) {
        if (fds_[i].fd < 0 || fds_[i].revents == 0) continue;
        char buffer[4096];
        const ssize_t got = ::read(fds_[i].fd, buffer, sizeof buffer);
        if (got > 0) {
          texts[i]->append(buffer, static_cast<size_t>(got));
          read = true;
        } else if (got == 0 || errno != EINTR) {
          close(fds_[i].fd);
          fds_[i].fd = -1;
          --open_;
        }
      }
      if (read) return true;
    }
    return false;
  }

  pid_t pid_ = -1;
  bool waited_ = false;
  pollfd fds_[2] = {{-1, 0, 0}, {-1, 0, 0}};
  int open_ = 0;
  CwRun run_;
};

inline CwRun RunCw(const std::filesystem::path& dir, const std::vector<std::string>& args,
                   const CwOptions& options = {}) {
  return CwProcess(dir, args, options).Finish();
}

}  // namespace test_support

#endif  // _WIN32
