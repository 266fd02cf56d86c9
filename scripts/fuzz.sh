#!/usr/bin/env bash
# fuzz.sh <seconds>: runs the fuzzers of build/fuzz side by side, each seeded from the sample. What
# they learn stays in build/fuzz/corpus for the next run. An input that shows a fault is saved in
# build/fuzz/findings; give it to its fuzzer as the only argument to see the fault again.
set -euo pipefail
seconds=$1
cd "$(dirname "$0")/../build/fuzz"
source=../../sample

seed() {
  mkdir -p "corpus/$1"
  cp --backup=numbered "${@:2}" "corpus/$1"
}
mapfile -t assets < <(find $source/content $source/app/Resources -name '*.json')
mapfile -t scenes < <(grep -l '"type": "Scene"' "${assets[@]}")
seed asset_file "${assets[@]}"
seed scene_file "${scenes[@]}"
echo "{\"type\": \"Scene\", \"fields\": $(cat $source/app/Scenes/Startup.json)}" >corpus/scene_file/Startup.json
seed catalog sample/app/catalog.json
seed metadata_image sample/logic/metadata/*
seed module_image sample/logic/sample_logic.so

mkdir -p findings
declare -A running
for fuzzer in fuzz/fuzz_*; do
  name=${fuzzer#fuzz/fuzz_}
  "$fuzzer" "corpus/$name" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
    -artifact_prefix="findings/$name-" >"$name.log" 2>&1 &
  running[$name]=$!
done

status=0
for name in "${!running[@]}"; do
  if wait "${running[$name]}"; then
    echo "$name: $(tail -n 1 "$name.log")"
  else
    echo "$name: FAULT, see build/fuzz/$name.log"
    status=1
  fi
done
exit "$status"
