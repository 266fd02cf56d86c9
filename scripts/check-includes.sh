#!/usr/bin/env bash
# Includes run one way: a folder includes only itself and folders of lower rows. The subsystems
# share the top row, so none includes another and the platform layer includes none.
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A row=(
  [platform/core]=1
  [platform/loop]=2 [platform/storage]=2
  [platform/app]=3 [platform/assets]=3 [platform/runtime]=3
  [platform/scene]=4 [platform/content]=4 [platform/graph]=4
  [platform/pipeline]=5 [platform/physics]=5
  [platform/gles]=6 [platform/ui]=6
  [platform/kit]=7
  [bootstrap]=8 [dialogue]=8 [render]=8 [character]=8
)

status=0
while IFS='"' read -r place header _; do
  file=${place%%:*}
  from=${file%/*}
  to=${header%/*}
  if [ "$from" != "$to" ] && [ "${row[$to]:-99}" -ge "${row[$from]:-0}" ]; then
    echo "src/$file may not include $header" >&2
    status=1
  fi
done < <(grep -r '^#include "' -- *)

if grep -rE '^#include <(EGL|GLES[0-9]*|GL)/' --exclude-dir=gles -- * >&2; then
  echo "only src/platform/gles may include a GL header" >&2
  status=1
fi
exit "$status"
