# Driving a program in a tmux pane, for the end-to-end scripts. The sourcing
# script sets program and, through pane_workspace or by hand, socket, pane and
# work; it may define a fail MESSAGE of its own after sourcing this.

# pane_workspace NAME PANE: a scratch work directory and the names of a
# pane's tmux server (NAME, made unique per script and per start_pane);
# both go when the script exits.
pane_workspace() {
  work=$(mktemp -d)
  run=0
  socket="$1-$$-$run"
  pane="$2"
  trap end_workspace EXIT
}

end_workspace() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -rf "$work"
}

fail() {
  echo "FAIL: $1"
  echo "--- screen:"
  tmux -L "$socket" capture-pane -p -t "$pane" 2>/dev/null
  exit 1
}

# start_pane NAME COMMAND [WIDTH HEIGHT]: a tmux server of its own (one
# being shut down cannot take a new session) whose pane, 80x25 unless told,
# runs COMMAND in the work directory, writes its exit code to exit and stays
# open.
start_pane() {
  rm -f "$work/exit"
  tmux -L "$socket" kill-server 2>/dev/null
  run=$((run + 1))
  socket="$1-$$-$run"
  tmux -L "$socket" -f /dev/null new-session -d -s "$pane" -x "${3:-80}" -y "${4:-25}" \
    "cd '$work' && $2; echo \$? >'$work/exit'; sleep 60"
}

absolute() { (cd "$(dirname "$1")" && echo "$(pwd)/$(basename "$1")"); }

screen() { tmux -L "$socket" capture-pane -p -t "$pane" 2>/dev/null; }

# Waits up to 60 s for text on the screen: a loaded machine may take long,
# and a screen that shows the text ends the wait at once.
expect() {
  i=0
  while [ $i -lt 600 ]; do
    screen | grep -q -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "never showed: $1"
}

# Waits up to 60 s for text on screen row ROW (the top row is 1).
expect_row() {
  i=0
  while [ $i -lt 600 ]; do
    screen | sed -n "$1p" | grep -q -- "$2" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "row $1 never showed: $2"
}

keys() { tmux -L "$socket" send-keys -t "$pane" "$@"; sleep 0.3; }

# Prints the program's exit code once the pane's command has written it
# (waits up to 60 s).
wait_exit() {
  i=0
  while [ ! -s "$work/exit" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
  [ -s "$work/exit" ] || fail "$program did not end"
  cat "$work/exit"
}
