#!/usr/bin/env bash
# The converter's rooms include one way: a room of tools/abcimport/ includes only the rooms listed
# before it in its build file's list, and nothing includes the folder above the rooms.
# Usage: check_rooms.sh SOURCE_ROOT
set -euo pipefail
cd "$1/tools/abcimport"
read -r -a rooms < <(sed -n 's/^foreach(dir \(.*\))$/\1/p' CMakeLists.txt | head -n 1)
status=0
for ((i = 0; i < ${#rooms[@]}; i++)); do
    room=${rooms[$i]}
    allowed=" ${rooms[*]:0:$i} $room "
    while IFS= read -r line; do
        file=${line%%:*}
        included=${line#*#include \"tools/abcimport/}
        target=${included%%/*}
        if [[ $included != */* ]]; then
            echo "$file includes tools/abcimport/$included, above the rooms"
            status=1
        elif [[ $allowed != *" $target "* ]]; then
            echo "$file includes $target/, which stands after $room/ in the list"
            status=1
        fi
    done < <(grep -rH '#include "tools/abcimport/' "$room" || true)
done
exit $status
