/* Runs a command and prints what the benchmarks compare, as "seconds peak_kib":
 *   measure run INPUT OUTPUT command...    the whole run, stdin from INPUT, stdout to OUTPUT
 *   measure first-prompt command...        from the start until "? " arrives on a pipe
 * Peak memory is the child's maximum resident set size (getrusage via wait4). */
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

static int run(char **argv) {
  int in = open(argv[0], O_RDONLY), out = open(argv[1], O_WRONLY | O_CREAT | O_TRUNC, 0644);
  double start = now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in, 0), dup2(out, 1);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  int status;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  printf("%.6f %ld\n", now() - start, usage.ru_maxrss);
  return !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

static int first_prompt(char **argv) {
  int input[2], output[2];
  if (pipe(input) || pipe(output)) return 1;
  double start = now();
  pid_t pid = fork();
  if (pid == 0) {
    dup2(input[0], 0), dup2(output[1], 1);
    close(input[1]), close(output[0]);
    execvp(argv[0], argv);
    _exit(127);
  }
  close(input[0]), close(output[1]);
  char seen[4096];
  size_t length = 0;
  ssize_t got;
  while (length < sizeof seen - 1 && (got = read(output[0], seen + length, sizeof seen - 1 - length)) > 0) {
    length += (size_t)got;
    seen[length] = 0;
    if (strstr(seen, "? ")) break;
  }
  double elapsed = now() - start;
  close(input[1]);
  int status;
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  printf("%.6f %ld\n", elapsed, usage.ru_maxrss);
  return strstr(seen, "? ") == NULL;
}

int main(int argc, char **argv) {
  if (argc > 4 && strcmp(argv[1], "run") == 0) return run(argv + 2);
  if (argc > 2 && strcmp(argv[1], "first-prompt") == 0) return first_prompt(argv + 2);
  fprintf(stderr, "usage: measure run INPUT OUTPUT command... | measure first-prompt command...\n");
  return 2;
}
