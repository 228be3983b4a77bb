/* The yardstick for batch throughput: a minimal C filter that reads the answers from
 * standard input (lines ended by CR; LF ignored) and writes the very transcript the
 * program writes when both standard streams are redirected, traits included: the same
 * generator, seeded from the same time of day.  It knows only plain answers (no blanks,
 * quotes or editing keys) and the orderly end, which is all the benchmark feeds it. */
#define _GNU_SOURCE
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/time.h>
#include <time.h>

static const char *const traits[20] = {
    "cheerful", "enthusiastic", "work-a-holic", "stubborn", "friendly", "lazy", "caring",
    "apathetic", "stuck-up", "trendy", "artsy", "depressed", "poetic", "hyperactive",
    "aggressive", "intelligent", "smart-aleck", "oversensitive", "cynical", "timid"};

static uint32_t state = 0x050000;

static void seed_from_clock(void) {
  struct timeval now;
  struct tm local;
  gettimeofday(&now, NULL);
  localtime_r(&now.tv_sec, &local);
  long hundredths = ((local.tm_hour * 60L + local.tm_min) * 60 + local.tm_sec) * 100 + now.tv_usec / 10000;
  float time_value = (float)(hundredths / 100.0);
  double widened = time_value;
  uint64_t bits;
  memcpy(&bits, &widened, sizeof bits);
  uint32_t w3 = (uint32_t)(bits >> 48) & 0xFFFF, w2 = (uint32_t)(bits >> 32) & 0xFFFF;
  state = ((w3 ^ w2) << 8) | (state & 0xFF);
}

static int draw(void) {
  state = (state * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return (int)((double)state / 16777216.0 * 20.0) + 1;
}

static void line(const char *text) {
  fwrite_unlocked(text, 1, strlen(text), stdout);
  fwrite_unlocked("\r\n", 1, 2, stdout);
}

/* One answer: the bytes up to CR, LF dropped; 0 at the end of input. */
static int read_answer(char *answer, size_t room) {
  size_t length = 0;
  int c;
  while ((c = getchar_unlocked()) != EOF && c != '\r')
    if (c != '\n' && length + 1 < room) answer[length++] = (char)c;
  answer[length] = 0;
  return c != EOF;
}

static int ask(char *answer, size_t room) {
  fputs("? ", stdout);
  if (!read_answer(answer, room)) return 0;
  fputs(answer, stdout);
  fputs("\r\n", stdout);
  return 1;
}

int main(void) {
  static char out_buffer[1 << 16], in_buffer[1 << 16];
  char answer[256];
  setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  setvbuf(stdin, in_buffer, _IOFBF, sizeof in_buffer);
  seed_from_clock();
  for (;;) {
    line("Welcome to the Zobrilla.");
    line("");
    do {
      line("Type `go' to begin the generator.");
      if (!ask(answer, sizeof answer)) return 0;
    } while (strcmp(answer, "go") != 0);
    int first, second, third;
    do {
      line("Your traits are:");
      line("");
      first = draw(), line(traits[first - 1]);
      second = draw(), line(traits[second - 1]);
      third = draw(), line(traits[third - 1]);
    } while (first == second || first == third || second == third);
    line("");
    line("I hope you liked the program!");
    line("Type `restart' to restart, `exit' to exit.");
    if (!ask(answer, sizeof answer) || strcmp(answer, "restart") != 0) return 0;
  }
}
