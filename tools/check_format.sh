#!/usr/bin/env bash
# Fails when clang-format would change any of our C++ files, so a change never carries
# formatting noise and every file reads the same way.
set -euo pipefail
cd "$(dirname "$0")/.."
find src server tests bench tools -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run -Werror
echo "formatting: every file as clang-format writes it"
