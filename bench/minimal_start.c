/* The yardstick for start-up time: a minimal C program that writes the program's first
 * screen up to the first prompt and waits for an answer. */
#include <stdio.h>

int main(void) {
  fputs("Welcome to the Zobrilla.\r\n\r\nType `go' to begin the generator.\r\n? ", stdout);
  fflush(stdout);
  return getchar() == EOF;
}
