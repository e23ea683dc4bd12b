#!/usr/bin/env bash
# Builds the course (installing what it needs) and runs it.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh
exec build/astronomy
