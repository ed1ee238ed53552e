// Runs a command as a child and prints its wall time in seconds and the peak
// resident memory in KB of it and its descendants. A small process of its
// own, so the child's peak is not the peak of a large parent that forked it.
//   peak OUTPUT COMMAND [ARGS...]   (the command's output goes to OUTPUT)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: peak OUTPUT COMMAND [ARGS...]\n");
    return 2;
  }
  timespec start{};
  timespec end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    const int fd = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) _exit(127);
    dup2(fd, 1);
    dup2(fd, 2);
    close(fd);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) < 0) return 2;
  clock_gettime(CLOCK_MONOTONIC, &end);
  const double wall = (end.tv_sec - start.tv_sec) + (end.tv_nsec - start.tv_nsec) / 1e9;
  std::printf("%.6f %ld\n", wall, usage.ru_maxrss);
  if (!WIFEXITED(status)) return 1;
  return WEXITSTATUS(status);
}
