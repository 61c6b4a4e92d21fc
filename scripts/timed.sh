# Sourced by the CI scripts: `timed LABEL COMMAND...` runs COMMAND and then prints how long it
# took ("LABEL took N s"), so that a slow CI run's log shows where its time went. The status is
# COMMAND's, also where a caller tests it (`timed ... || status=1`).
timed() {
  local label="$1" t0=$SECONDS rc=0
  shift
  "$@" || rc=$?
  echo "$label took $((SECONDS - t0)) s"
  return $rc
}
