# Sourced by the web build's scripts: runs a quiet step and, while it lasts past 10 s, says so
# every 10 s with the time it has taken, so a long build never looks stuck.
#   with_progress "building sdl2" command args...   (the command's own status is returned)
with_progress() {
  local what="$1" start=$SECONDS pid status=0
  shift
  "$@" &
  pid=$!
  while ! wait_for "$pid" 10; do
    echo "web: ${what}… $((SECONDS - start)) s"
  done
  wait "$pid" || status=$?
  return "$status"
}

# True once process PID has ended, false if it still runs after SECONDS.
wait_for() {
  local pid="$1" left=$(( $2 * 10 ))
  while [ "$left" -gt 0 ]; do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
    left=$((left - 1))
  done
  ! kill -0 "$pid" 2>/dev/null
}
