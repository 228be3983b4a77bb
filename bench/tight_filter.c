/* The yardstick for batch speed: a tight C filter that writes the very transcript the
 * program writes when both standard streams are redirected, traits included (the same
 * generator, seeded from the same time of day), up to the report when the input runs out.
 * It reads 64 KiB blocks and copies every line with memcpy into a 64 KiB output buffer,
 * which is written when the next piece does not fit and before each read.
 *
 * It knows only what the benchmark feeds it: plain answers of at most 255 printable
 * bytes, each ended by CR, with any LF dropped (so CR LF lines work as CR-only ones). */
#include <errno.h>
#include <stdint.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#define PIECE(literal) literal, sizeof literal - 1
#define LINE(literal) literal "\r\n", sizeof literal + 1

struct piece {
  const char *bytes;
  size_t length;
};

static const struct piece trait_lines[20] = {
    {LINE("cheerful")},   {LINE("enthusiastic")},  {LINE("work-a-holic")}, {LINE("stubborn")},
    {LINE("friendly")},   {LINE("lazy")},          {LINE("caring")},       {LINE("apathetic")},
    {LINE("stuck-up")},   {LINE("trendy")},        {LINE("artsy")},        {LINE("depressed")},
    {LINE("poetic")},     {LINE("hyperactive")},   {LINE("aggressive")},   {LINE("intelligent")},
    {LINE("smart-aleck")}, {LINE("oversensitive")}, {LINE("cynical")},     {LINE("timid")}};

/* The report names the calling point of the prompt whose answer the input could not give. */
static const struct piece go_prompt_end = {
    LINE("Input past end of file in module ZOBRILLA at address 0001:0019")};
static const struct piece restart_prompt_end = {
    LINE("Input past end of file in module ZOBRILLA at address 0001:0029")};

static char output[1 << 16];
static size_t output_used;
static unsigned char input[1 << 16];
static size_t input_taken, input_filled;

static void write_output(void) {
  const char *bytes = output;
  while (output_used > 0) {
    const ssize_t written = write(1, bytes, output_used);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) break;  /* a full disk or a closed pipe: the rest is dropped */
    bytes += written, output_used -= (size_t)written;
  }
  output_used = 0;
}

static void put(const char *bytes, size_t length) {
  if (length > sizeof output - output_used) write_output();
  memcpy(output + output_used, bytes, length);
  output_used += length;
}

static void put_piece(struct piece piece) { put(piece.bytes, piece.length); }

/* The output so far goes out before the next block is waited for.  0 at the end of input. */
static int read_block(void) {
  write_output();
  ssize_t got;
  do got = read(0, input, sizeof input);
  while (got < 0 && errno == EINTR);
  if (got <= 0) return 0;
  input_taken = 0, input_filled = (size_t)got;
  return 1;
}

struct answer {
  char text[255];
  size_t length;
};

/* The bytes up to the next CR, LF dropped.  0 when the input ends first. */
static int read_answer(struct answer *answer) {
  answer->length = 0;
  for (;;) {
    if (input_taken == input_filled && !read_block()) return 0;
    const unsigned char *next = input + input_taken, *end = input + input_filled;
    const unsigned char *line_end = memchr(next, '\r', (size_t)(end - next));
    const unsigned char *stop = line_end ? line_end : end;
    for (; next < stop; ++next)
      if (*next != '\n' && answer->length < sizeof answer->text) answer->text[answer->length++] = (char)*next;
    input_taken = (size_t)(stop - input) + (line_end != NULL);
    if (line_end) return 1;
  }
}

/* The prompt, then the answer echoed and its line ended; at the end of input, the report. */
static int ask(struct answer *answer, struct piece report) {
  put(PIECE("? "));
  if (!read_answer(answer)) {
    put(PIECE("\r\n"));
    put_piece(report);
    return 0;
  }
  put(answer->text, answer->length);
  put(PIECE("\r\n"));
  return 1;
}

static int answered(const struct answer *answer, const char *word, size_t length) {
  return answer->length == length && memcmp(answer->text, word, length) == 0;
}

/* Asks until the answer is "go".  0 when the input ends first. */
static int wait_for_go(struct answer *answer) {
  do {
    put(LINE("Type `go' to begin the generator."));
    if (!ask(answer, go_prompt_end)) return 0;
  } while (!answered(answer, PIECE("go")));
  return 1;
}

static uint32_t state = 0x050000;

static void seed_from_clock(void) {
  struct timespec now;
  struct tm local;
  clock_gettime(CLOCK_REALTIME, &now);
  localtime_r(&now.tv_sec, &local);
  const int seconds = local.tm_sec > 59 ? 59 : local.tm_sec;
  const long hundredths = ((local.tm_hour * 60L + local.tm_min) * 60 + seconds) * 100 + now.tv_nsec / 10000000;
  const double widened = (float)(hundredths / 100.0);
  uint64_t pattern;
  memcpy(&pattern, &widened, sizeof pattern);
  const uint32_t high_word = (uint32_t)(pattern >> 48) & 0xFFFF, next_word = (uint32_t)(pattern >> 32) & 0xFFFF;
  state = ((high_word ^ next_word) << 8) | (state & 0xFF);
}

/* floor(state / 2^24 x 20) + 1, in fixed point. */
static unsigned draw(void) {
  state = (state * 0xFD43FDu + 0xC39EC3u) & 0xFFFFFFu;
  return ((state * 20u) >> 24) + 1;
}

static unsigned draw_and_show(void) {
  const unsigned number = draw();
  put_piece(trait_lines[number - 1]);
  return number;
}

int main(void) {
  struct answer answer;
  seed_from_clock();
  for (;;) {
    put(LINE("Welcome to the Zobrilla."));
    put(LINE(""));
    if (!wait_for_go(&answer)) break;
    unsigned first, second, third;
    do {
      put(LINE("Your traits are:"));
      put(LINE(""));
      first = draw_and_show();
      second = draw_and_show();
      third = draw_and_show();
    } while (first == second || first == third || second == third);
    put(LINE(""));
    put(LINE("I hope you liked the program!"));
    put(LINE("Type `restart' to restart, `exit' to exit."));
    if (!ask(&answer, restart_prompt_end) || !answered(&answer, PIECE("restart"))) break;
  }
  write_output();
  return 0;
}
