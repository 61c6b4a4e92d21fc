# Sourced by every script that builds or runs tests: the one setting for how many jobs run at
# once. DOLVAN_JOBS=N holds the builds (cmake --build -j, make -j) and ctest -j to N jobs, for
# a shared machine; unset, every processor of this machine is used.
DOLVAN_JOBS="${DOLVAN_JOBS:-$(nproc)}"
if ! [[ "$DOLVAN_JOBS" =~ ^[1-9][0-9]*$ ]]; then
  echo "error: DOLVAN_JOBS must be a positive whole number, not '$DOLVAN_JOBS'" >&2
  exit 2
fi
export DOLVAN_JOBS
