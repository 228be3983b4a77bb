#!/usr/bin/env bash
# The Windows edition's end-to-end tests under Wine, run by scripts/windows test:
#
#   tests/windows/end_to_end.sh WINDOWS_BUILD LINUX_PROGRAM
#
# Redirected runs must write the Linux edition's transcript byte for byte, both run at the
# same frozen time of day.  Runs in a console (a Wine console on a tmux pane, with no
# terminal of the caller's) read typed keys, and must give the console's modes and output
# code page back as they found them.  WINEPREFIX names a prefix made beforehand.
set -euo pipefail

windows_build=$1
linux_program=$2
wine=${WINE:-/usr/lib/wine/wine64}
export WINEDEBUG=-all
faketime_library=$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -1 || true)
work=$(mktemp -d)
session=zobrilla-windows-$$
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

# Both editions at one moment that never moves, so that they draw the same traits.
frozen() {
  env LD_PRELOAD="$faketime_library" FAKETIME="2024-06-01 12:00:00" FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC "$@"
}

# Input bytes (printf's escapes) through both editions, standard output to a file.
compare_transcripts() {
  local name=$1 input=$2
  printf "$input" >"$work/input"
  frozen "$linux_program" <"$work/input" >"$work/linux" || true
  frozen "$wine" "$windows_build/zobrilla.exe" <"$work/input" >"$work/windows" || true
  if cmp -s "$work/linux" "$work/windows"; then
    pass "transcript: $name"
  else
    fail "transcript: $name differs from the Linux edition's"
    diff <(od -c "$work/linux") <(od -c "$work/windows") | head -20
  fi
}

# The same with standard input and output as pipes.
compare_piped() {
  local name=$1 input=$2
  printf "$input" | frozen "$linux_program" | cat >"$work/linux" || true
  printf "$input" | frozen "$wine" "$windows_build/zobrilla.exe" | cat >"$work/windows" || true
  if cmp -s "$work/linux" "$work/windows"; then pass "piped: $name"; else fail "piped: $name differs"; fi
}

if [[ -z $faketime_library ]]; then
  echo "libfaketime (Debian package faketime) is missing: the transcripts cannot be compared" >&2
  exit 1
fi
compare_transcripts "two turns and exit" 'go\r\nrestart\r\ngo\r\nexit\r\n'
compare_transcripts "end of input at the go prompt" 'hello\r\n'
compare_transcripts "empty input" ''
compare_transcripts "break byte" 'go\r\nab\003cd\r\n'
compare_transcripts "line feeds, quotes and commas" 'go\n"a, b",c\nexit'
compare_transcripts "long answer and high bytes" "go\r\n$(printf 'x%.0s' {1..300})\r\n\200\377\r\n"
compare_piped "two turns and exit" 'go\r\nrestart\r\ngo\r\nexit\r\n'
compare_piped "break byte" 'go\r\n\003'

# A standard input that cannot be read: the failure report, as on Linux.
frozen "$linux_program" </ >"$work/linux" || true
frozen "$wine" "$windows_build/zobrilla.exe" </ >"$work/windows" || true
if cmp -s "$work/linux" "$work/windows"; then pass "transcript: standard input a folder"; else fail "transcript: standard input a folder differs"; fi

# Writes refused without a fault go unnoticed, and a reader that has gone ends the run: both
# end, with the exit status 0.  Now and then Wine's own process dies of the closed pipe's
# SIGPIPE first (141), which a Windows program can neither see nor prevent.
if printf 'go\r\nexit\r\n' | timeout 30 "$wine" "$windows_build/zobrilla.exe" >/dev/full; then
  pass "a full disk goes unnoticed"
else
  fail "a full disk: exit status $?"
fi
if (yes go | timeout 30 "$wine" "$windows_build/zobrilla.exe"; echo "status $?" >"$work/status") | head -c 100 >/dev/null &&
   [[ $(cat "$work/status") == "status 0" || $(cat "$work/status") == "status 141" ]]; then
  pass "a reader that has gone ends the run"
else
  fail "a reader that has gone: $(cat "$work/status")"
fi

# A run in a console of its own: a tmux pane, watched by console_check.exe, which writes its
# report to $work/report.  $1: the transcript file for standard output, or "" for the console.
start_in_console() {
  local transcript=${1:+Z:$1}
  rm -f "$work/report"
  tmux kill-session -t "$session" 2>/dev/null || true
  tmux new-session -d -s "$session" -x 80 -y 25 \
    "WINEPREFIX='$WINEPREFIX' WINEDEBUG=-all '$wine' '$windows_build/console_check.exe' 'Z:$work/report' \
     'Z:$windows_build/zobrilla.exe' $transcript; sleep 60"
}

# Waits up to 20 s for the check to end, or for text to stand in a file.
wait_for() {
  local what=$1 file=$2
  for _ in $(seq 200); do
    if [[ -e $file ]] && grep -aq -- "$what" "$file"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# The keys, each after the last has been read.
type_keys() {
  for key in "$@"; do
    tmux send-keys -t "$session" "$key"
    sleep 0.15
  done
}

check_console_given_back() {
  local name=$1
  if ! wait_for . "$work/report"; then fail "$name: the program did not end"; return; fi
  if grep -q '^same' "$work/report"; then pass "$name: console given back"; else fail "$name: $(cat "$work/report")"; fi
}

# The answers that line input took from keys typed on the console, its transcript in a file,
# and the same keys typed to the Linux edition on a pane of its own.
typed_answers() {
  tr '\r\n' '|#' <"$1" | grep -ao '? [^|]*|' | tr -d '\n'
}

# The keys of the line editor, typed in four answers.  Home goes as ESC [ H: Wine takes the
# ESC [ 1 ~ that tmux sends for it as no key.
type_the_answers() {
  local transcript=$1
  prompt 1 "$transcript" || return 1
  type_keys g o Left Left x Enter  # insert mode is off: x takes the place of g
  prompt 2 "$transcript" || return 1
  type_keys r e s t a r t C-Left Delete e End F5 Insert
  tmux send-keys -t "$session" -l $'\e[H'
  type_keys z C-Right BSpace Enter
  prompt 3 "$transcript" || return 1
  type_keys q M-q Escape a b Tab c M-b F12 S-Left C-Home Left C-End Enter
  prompt 4 "$transcript" || return 1
  type_keys g o Enter
  prompt 5 "$transcript" || return 1
  type_keys e x i t Enter
}

# Waits up to 20 s for the count of prompts in the transcript to reach $1.
prompt() {
  local count=$1 file=$2
  for _ in $(seq 200); do
    if [[ -e $file ]] && [[ $(tr '\r\n' '|#' <"$file" | grep -ao '#? ' | wc -l) -ge $count ]]; then return 0; fi
    sleep 0.1
  done
  return 1
}

start_in_console "$work/typed"
if type_the_answers "$work/typed"; then
  check_console_given_back "typed keys"
  tmux kill-session -t "$session" 2>/dev/null || true
  tmux new-session -d -s "$session" -x 80 -y 25 "'$linux_program' > '$work/typed_linux'; sleep 60"
  type_the_answers "$work/typed_linux" || true
  sleep 0.5
  windows_answers=$(typed_answers "$work/typed")
  linux_answers=$(typed_answers "$work/typed_linux")
  if [[ -n $windows_answers && $windows_answers == "$linux_answers" ]]; then
    pass "typed keys: the answers are the Linux edition's ($windows_answers)"
  else
    fail "typed keys: answers '$windows_answers', the Linux edition's '$linux_answers'"
  fi
else
  fail "typed keys: the dialogue stopped at: $(typed_answers "$work/typed")"
fi

# Ctrl+C is a key: the break report, and the console given back.
start_in_console "$work/broken"
if wait_for '? ' "$work/broken"; then
  type_keys C-c
  check_console_given_back "break"
  if [[ $(tail -c 9 "$work/broken") == '? *Break*' ]]; then pass "break: reported"; else fail "break: not reported"; fi
else
  fail "break: no prompt"
fi

# Waits up to 20 s for text to stand on the pane.  Wine breaks the lines of a drawn screen
# where it likes (see README.md), so only a few words are looked for.
wait_for_screen() {
  for _ in $(seq 200); do
    if tmux capture-pane -p -t "$session" 2>/dev/null | grep -q -- "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Both streams the console: the closing key wait after a break, and the console given back.
start_in_console ""
if wait_for_screen 'Welcome'; then
  sleep 0.5  # the screen is drawn before the keys are read
  type_keys C-c
  wait_for_screen 'Hit any' || fail "break on the console: no closing key wait"
  sleep 0.3  # keys typed during the wait's pause are discarded
  type_keys x
  check_console_given_back "break and closing key wait on the console"
else
  fail "break on the console: no first screen"
fi

# The normal end on the console.
start_in_console ""
if wait_for_screen 'Welcome'; then
  sleep 0.5
  type_keys g o Enter
  wait_for_screen 'liked' || true
  type_keys e x i t Enter
  check_console_given_back "exit on the console"
else
  fail "exit on the console: no first screen"
fi

[[ $failures -eq 0 ]] || { echo "$failures end-to-end tests failed under Wine"; exit 1; }
echo "Every end-to-end test passed under Wine"
