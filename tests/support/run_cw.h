#pragma once
// The built cw run in a child process, in a directory of the test's own and
// with empty standard input: the one way every test runs the program.
// POSIX: standard output and error taken through pipes, with limits, a umask
// or a closed or redirected standard output as a case needs. Windows: run as
// a debuggee, so that what cw sends to the debugger output is taken too.

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#ifdef __linux__
#include <sched.h>
#include <sys/mount.h>
#endif
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "support/test_support.h"

namespace test_support {

// A run that takes longer is killed, so that a hang fails its case.
inline constexpr unsigned kRunLimitSeconds = 120;

// What cw did.
struct CwRun {
  std::string raw;  // all of standard output, as written
  std::string out;  // standard output after the banner line and the empty line
  std::string err;
  std::string debug;    // what reached the debugger output (Windows)
  int status = -1;      // -1 when ended by a signal, or killed for running too long
  int signal = 0;       // the signal that ended it; -1 on Windows for a run killed
  std::string failure;  // why the run could not be started
  // POSIX: the child's peak resident memory. It counts what the child had of
  // the test process between fork and exec, so compare runs, not one alone.
  long peakKilobytes = 0;
};

// The output after the banner line and the empty line (CR LF on Windows).
inline std::string AfterBanner(const std::string& raw) {
  for (const char* gap : {"\n\n", "\r\n\r\n"}) {
    const size_t at = raw.find(gap);
    if (at != std::string::npos) return raw.substr(at + std::string_view(gap).size());
  }
  return raw;
}

#ifdef _WIN32

// A path of the build machine as a program under Wine names it: the root of
// the host's file system is drive Z.
inline std::string HostPath(std::string path) {
  if (!path.empty() && path.front() == '/') path = "Z:" + path;
  for (char& c : path) {
    if (c == '/') c = '\\';
  }
  return path;
}

// One argument as the runtime library's command-line parser reads it back.
inline std::string QuoteArgument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\"") == std::string::npos) return arg;
  std::string out = "\"";
  size_t slashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++slashes;
      continue;
    }
    out.append(c == '"' ? slashes * 2 + 1 : slashes, '\\');
    slashes = 0;
    out += c;
  }
  out.append(slashes * 2, '\\');
  out += '"';
  return out;
}

struct CwOptions {
  // Standard output is a pipe whose reader has gone before cw starts.
  bool goneReader = false;
};

// Runs cw in dir as a debuggee: what it sends to the debugger output is
// collected. Standard output and error go to files of a directory of the
// run's own.
inline CwRun RunCw(const std::filesystem::path& dir, const std::vector<std::string>& args,
                   const CwOptions& options = {}) {
  CwRun r;
  const TempDir scratch;
  const std::string outPath = scratch.Path("stdout");
  const std::string errPath = scratch.Path("stderr");
  const std::string exe = HostPath(CW_EXECUTABLE);
  std::string command = QuoteArgument(exe);
  for (const std::string& a : args) {
    command += ' ';
    command += QuoteArgument(a);
  }

  SECURITY_ATTRIBUTES inherit{};
  inherit.nLength = sizeof inherit;
  inherit.bInheritHandle = TRUE;
  auto openFile = [&](const char* name, DWORD access, DWORD create) {
    return CreateFileA(name, access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, create,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE in = openFile("NUL", GENERIC_READ, OPEN_EXISTING);
  HANDLE out = INVALID_HANDLE_VALUE;
  if (!options.goneReader) {
    out = openFile(outPath.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
  } else {
    HANDLE reader = nullptr;
    if (!CreatePipe(&reader, &out, &inherit, 0)) out = INVALID_HANDLE_VALUE;
    if (reader != nullptr) CloseHandle(reader);
  }
  HANDLE err = openFile(errPath.c_str(), GENERIC_WRITE, CREATE_ALWAYS);
  PROCESS_INFORMATION process{};
  bool started = false;
  if (in != INVALID_HANDLE_VALUE && out != INVALID_HANDLE_VALUE && err != INVALID_HANDLE_VALUE) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    // Under a loaded emulator a start can fail once; a second failure counts.
    for (int attempt = 0; !started && attempt < 2; ++attempt) {
      started = CreateProcessA(exe.c_str(), command.data(), nullptr, nullptr, TRUE,
                               DEBUG_ONLY_THIS_PROCESS, nullptr, dir.string().c_str(), &startup,
                               &process) != 0;
      if (!started) {
        r.failure = "cannot start " + command + " (error " + std::to_string(GetLastError()) + ")";
        std::fprintf(stderr, "%s\n", r.failure.c_str());
      }
    }
    if (started) r.failure.clear();
  }
  for (HANDLE h : {in, out, err}) {
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  }
  if (!started) {
    if (r.failure.empty()) r.failure = "cannot open the files of " + command;
    return r;
  }

  const ULONGLONG deadline = GetTickCount64() + kRunLimitSeconds * 1000ull;
  bool killed = false;
  for (bool done = false; !done;) {
    DEBUG_EVENT event{};
    if (!WaitForDebugEvent(&event, 1000)) {
      if (!killed && GetTickCount64() > deadline) {
        TerminateProcess(process.hProcess, 1);  // a hang fails its case
        killed = true;
      }
      continue;
    }
    // Only cw's own events count; any other debuggee is let go on.
    const bool own = event.dwProcessId == process.dwProcessId;
    DWORD reply = DBG_CONTINUE;
    switch (event.dwDebugEventCode) {
      case OUTPUT_DEBUG_STRING_EVENT: {
        if (!own) break;
        const OUTPUT_DEBUG_STRING_INFO& info = event.u.DebugString;
        std::string text(info.nDebugStringLength, '\0');
        SIZE_T got = 0;
        ReadProcessMemory(process.hProcess, info.lpDebugStringData, text.data(), text.size(), &got);
        text.resize(got);
        if (!text.empty() && text.back() == '\0') text.pop_back();  // the length counts it
        r.debug += text;
        break;
      }
      case EXCEPTION_DEBUG_EVENT:
        // The system's breakpoint at the start goes on; anything else is cw's own.
        if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
          reply = DBG_EXCEPTION_NOT_HANDLED;
        break;
      case CREATE_PROCESS_DEBUG_EVENT:
        if (event.u.CreateProcessInfo.hFile) CloseHandle(event.u.CreateProcessInfo.hFile);
        break;
      case LOAD_DLL_DEBUG_EVENT:
        if (event.u.LoadDll.hFile) CloseHandle(event.u.LoadDll.hFile);
        break;
      case EXIT_PROCESS_DEBUG_EVENT:
        if (!own) break;
        r.status = static_cast<int>(event.u.ExitProcess.dwExitCode);
        done = true;
        break;
      default:
        break;
    }
    ContinueDebugEvent(event.dwProcessId, event.dwThreadId, reply);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  if (killed) {
    r.status = -1;
    r.signal = -1;
  }
  r.raw = TryReadFile(outPath).value_or("");
  r.out = AfterBanner(r.raw);
  r.err = TryReadFile(errPath).value_or("");
  return r;
}

#else

inline std::string HostPath(std::string path) {
  return path;
}

struct CwOptions {
  rlim_t fileSizeLimit = 0;      // the child's limit on the size of the files it writes; 0: none
  rlim_t addressSpaceLimit = 0;  // the child's limit on its memory; 0: none
  int umask = -1;                // -1: the test's own
  bool closeStdout = false;      // cw starts with descriptor 1 closed
  std::string stdoutFile;        // when set, standard output is this file (opened for writing)
  // Run as the unprivileged user 65534 when the test runs as root, so that
  // permissions count; as itself otherwise.
  bool unprivileged = false;
  // When set, cw runs in a session of its own whose controlling terminal is
  // this one (a pseudo-terminal's name), also its standard input.
  std::string terminal;
  // Linux: cw sees an empty /proc (a mount of its own), so that it cannot
  // name a file made without a name and writes by temporary names alone.
  // Such a run that cannot be set up here ends with kSetupFailed.
  bool withoutProc = false;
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
  CwProcess(const std::filesystem::path& dir, const std::vector<std::string>& args,
            const CwOptions& options = {}) {
    std::vector<std::string> argStrings = {CW_EXECUTABLE};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    int in[2], out[2], err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) {
      run_.failure = "pipe failed";
      return;
    }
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
      if (!options.terminal.empty()) {
        // Opened by the leader of a new session, it becomes its terminal.
        const int fd = setsid() < 0 ? -1 : open(options.terminal.c_str(), O_RDWR);
        if (fd < 0 || dup2(fd, 0) < 0) _exit(kSetupFailed);
        close(fd);
      }
      if (options.fileSizeLimit != 0) {
        const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(kSetupFailed);
      }
      if (options.addressSpaceLimit != 0) {
        const rlimit limit{options.addressSpaceLimit, options.addressSpaceLimit};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(kSetupFailed);
      }
      if (options.umask >= 0) umask(static_cast<mode_t>(options.umask));
#ifdef __linux__
      if (options.withoutProc && (unshare(CLONE_NEWNS) != 0 ||
                                  mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                                  mount("none", "/proc", "tmpfs", 0, nullptr) != 0)) {
        _exit(kSetupFailed);
      }
#else
      if (options.withoutProc) _exit(kSetupFailed);
#endif
      if (options.unprivileged && getuid() == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(UnprivilegedUser()) != 0 ||
            setuid(UnprivilegedUser()) != 0) {
          _exit(kSetupFailed);
        }
      }
      // Whatever the test runner ignores or holds back, cw starts as from a shell.
      for (int sig : {SIGPIPE, SIGINT, SIGTERM, SIGHUP}) signal(sig, SIG_DFL);
      sigset_t none;
      sigemptyset(&none);
      sigprocmask(SIG_SETMASK, &none, nullptr);
      alarm(kRunLimitSeconds);
      execv(argv[0], argv.data());
      _exit(127);
    }
    for (int fd : {in[0], in[1], out[1], err[1]}) close(fd);
    if (pid_ < 0) {
      close(out[0]);
      close(err[0]);
      run_.failure = "fork failed";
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

  pid_t pid() const {
    return pid_;
  }
  // Everything read from standard output so far, banner included.
  const std::string& OutputSoFar() const {
    return run_.out;
  }

  // Reads the output until standard output holds text, or both pipes end;
  // true when it appeared.
  bool ReadUntil(std::string_view text) {
    while (run_.out.find(text) == std::string::npos) {
      if (!ReadSome()) return false;
    }
    return true;
  }

  void Kill() {
    Signal(SIGKILL);
  }
  void Signal(int sig) {
    if (pid_ > 0 && !waited_) kill(pid_, sig);
  }
  // Closes the test's end of standard output (1) or error (2): cw writes to
  // a pipe whose reader has gone from then on.
  void CloseReader(int stream) {
    pollfd& f = fds_[stream == 2 ? 1 : 0];
    if (f.fd < 0) return;
    close(f.fd);
    f.fd = -1;
    --open_;
  }

  // Reads the rest of the output and waits for the end of the process.
  CwRun Finish() {
    while (ReadSome()) {
    }
    if (pid_ > 0 && !waited_) {
      int wstatus = 0;
      rusage usage{};
      while (wait4(pid_, &wstatus, 0, &usage) < 0 && errno == EINTR) {
      }
      waited_ = true;
      run_.peakKilobytes = usage.ru_maxrss;
      if (WIFEXITED(wstatus)) run_.status = WEXITSTATUS(wstatus);
      if (WIFSIGNALED(wstatus)) run_.signal = WTERMSIG(wstatus);
    }
    CwRun run = run_;
    run.raw = run.out;
    run.out = AfterBanner(run.raw);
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

#endif  // _WIN32

}  // namespace test_support
