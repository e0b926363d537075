#!/bin/sh
# Compares the file an export through the modeller wrote under Wine with the Linux export of the
# same import, every field and every float within one unit in the last place.
# Usage: compare_exports.sh EXPORT_REFERENCE PYTHON COMPARE_JSON FOLDER NAME HOW SOURCE [EXT]
# FOLDER holds wine-NAME.EXT (abc unless said); the Linux export (export_reference HOW SOURCE)
# goes beside it.
set -eu
reference=$1 python=$2 compare=$3 folder=$4 name=$5 how=$6 source=$7 ext=${8:-abc}
"$reference" "$how" "$source" "$folder/linux-$name.$ext"
"$reference" --fields "$folder/linux-$name.$ext" "$folder/linux-$name.json"
"$reference" --fields "$folder/wine-$name.$ext" "$folder/wine-$name.json"
exec "$python" "$compare" "$folder/linux-$name.json" "$folder/wine-$name.json"
