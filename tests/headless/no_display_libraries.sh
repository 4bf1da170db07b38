#!/usr/bin/env bash
# The headless race programs (given as arguments; the race-step benchmark last) depend on no
# display, input or sound library, and the benchmark runs a short race with no display and no
# sound driver named.
set -euo pipefail
status=0
for program in "$@"; do
  libraries=$(ldd "$program")
  if grep -E 'lib(GL|GLX|EGL|OpenGL|SDL2|openal|X11|xcb|asound|pulse)[-.]' <<<"$libraries"; then
    echo "FAIL: $program depends on the libraries above" >&2
    status=1
  fi
done
bench="${!#}"
if ! env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_AUDIODRIVER -u ALSOFT_DRIVERS "$bench" --short; then
  echo "FAIL: $bench did not run without a display and a sound driver" >&2
  status=1
fi
exit $status
