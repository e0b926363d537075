#!/usr/bin/env bash
# Writes the glTF fixtures and runs the Khronos glTF validator over them. Installs node and npm
# (as root) and the validator (through npm, from the committed lock file) when they are missing;
# when that cannot be done the test is skipped with one line (exit 77).
# Usage: run_validator.sh SOURCE_ROOT VALIDATOR_SOURCE WORK_FOLDER WRITER ABCIMPORT
set -u
root=$1 source=$2 work=$3 writer=$4 abcimport=$5

have_node() { command -v node >/dev/null && command -v npm >/dev/null; }
if ! have_node; then
    "$root/scripts/deps.sh" converter >/dev/null 2>&1
    if ! have_node; then
        echo "SKIPPED: node and npm are not installed and cannot be (run scripts/deps.sh converter as root)"
        exit 77
    fi
fi
mkdir -p "$work/validator" "$work/files"
cp "$source/package.json" "$source/package-lock.json" "$source/validate.js" "$work/validator/"
if [ ! -d "$work/validator/node_modules/gltf-validator" ]; then
    if ! (cd "$work/validator" && npm ci --no-audit --no-fund --loglevel=error >/dev/null 2>&1); then
        echo "SKIPPED: npm could not install gltf-validator from package-lock.json"
        exit 77
    fi
fi
rm -f "$work/files"/*
"$writer" "$work/files" || exit 1
# The program's own outputs too, with a file name that a URI must carry as it is.
for output in "abcimport sample.glb" "abcimport sample.gltf"; do
    "$abcimport" -q --sample -o "$work/files/$output" </dev/null || exit 1
done
# The version-12 sample as shipped, skinned, at both of its levels of detail.
for lod in 0 1; do
    "$abcimport" -q "$root/examples/sample12.abc" --animated --lod $lod \
        -o "$work/files/abcimport sample12 lod $lod.glb" </dev/null || exit 1
done
# Scaled: static, skinned (the inverse binds with the joints) and with morph targets.
"$abcimport" -q "$root/examples/sample12.abc" --scale 0.0254 \
    -o "$work/files/abcimport sample12 scaled.glb" </dev/null || exit 1
"$abcimport" -q "$root/examples/sample12.abc" --animated --scale 2.5 \
    -o "$work/files/abcimport sample12 scaled animated.glb" </dev/null || exit 1
"$abcimport" -q --sample --animated --scale 40 \
    -o "$work/files/abcimport sample scaled animated.gltf" </dev/null 2>/dev/null || exit 1
# Textured, static and skinned, with the pictures embedded that the converter's writer makes.
if [ -f "$work/files/texture0.png" ]; then
    textures=(--texture "$work/files/texture0.png" --texture "$work/files/texture1.png")
    "$abcimport" -q "$root/examples/sample12.abc" "${textures[@]}" \
        -o "$work/files/abcimport sample12 textured.glb" </dev/null || exit 1
    "$abcimport" -q "$root/examples/sample12.abc" --animated "${textures[@]}" \
        -o "$work/files/abcimport sample12 textured animated.glb" </dev/null || exit 1
    "$abcimport" -q --sample --animated "${textures[@]}" \
        -o "$work/files/abcimport sample textured animated.gltf" </dev/null 2>/dev/null || exit 1
fi
node "$work/validator/validate.js" "$work/files"/*.glb "$work/files"/*.gltf
