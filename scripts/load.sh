# A CPU load generator for the scripts that run suites under load; source it, then
# `start_load LIMIT` and `stop_load`. LOAD_PER_CORE (default 1) busy loops per core run at normal
# priority; each loop also dies by itself after LIMIT seconds, so nothing outlives a killed script.
loaders=()
start_load() {
  local n=$(( $(nproc) * ${LOAD_PER_CORE:-1} )) i
  for (( i = 0; i < n; i++ )); do
    timeout --signal=KILL "$1" bash -c 'while :; do :; done' &
    loaders+=($!)
  done
}
stop_load() {
  local pid
  for pid in "${loaders[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${loaders[@]}"; do wait "$pid" 2>/dev/null; done
  loaders=()
}
