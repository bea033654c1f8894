#!/usr/bin/env bash
# scripts/check_circles on small sources, compiled one object a source and
# in one batch (as QSB_UNITY does), -O2 -g1 as the build's RelWithDebInfo:
# each build finds the same circles. Planted: two libraries calling each
# other; two sources of one batch calling each other; two sources of one
# batch whose calls the compiler inlines (no reference left in the object);
# a constant one source of a batch defines and another reads, the compiler
# taking its value in its place; a call into a callee so small that the
# compiler folds it into the caller (no reference, no inlined entry); and
# one-way uses that are no circle (inlined; a name that another class of
# the callee's source shares, or that it declares for its own). A copy of
# the script runs in
# a temporary git work tree with a build.ninja naming the objects.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in git g++ nm readelf python3; do
    command -v $tool >/dev/null || { echo "$tool missing"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/acrossa" "$work/acrossb" "$work/batch" "$work/inlined" "$work/oneway" "$work/knt" \
    "$work/folded"
cp "$source_dir/scripts/check_circles" "$work/scripts/"
cd "$work"
git init -q

fail() { echo "FAIL: $*" >&2; exit 1; }

# Two libraries: each calls the other, through a header of neither.
printf 'int Up(int n);\nint Down(int n);\n' > acrossa/calls.h
printf '#include "acrossa/calls.h"\nint Up(int n) { return n > 0 ? Down(n - 1) + 1 : 0; }\n' > acrossa/up.cpp
printf '#include "acrossa/calls.h"\nint Down(int n) { return n > 0 ? Up(n / 2) + 2 : 0; }\n' > acrossb/down.cpp
# One class's members in two sources of one batch, calls not inlined.
printf '#pragma once\nstruct Deck {\n    int a;\n    int Left(int n);\n    int Right(int n);\n};\n' > batch/deck.h
printf '#include "batch/deck.h"\n__attribute__((noinline)) int Deck::Left(int n) { return n > 0 ? Right(n - 1) * a : 1; }\n' \
    > batch/left.cpp
printf '#include "batch/deck.h"\n__attribute__((noinline)) int Deck::Right(int n) { return n > 0 ? Left(n - 2) + a : 2; }\n' \
    > batch/right.cpp
# One class's members in two sources of one batch, small callees inlined.
printf '#pragma once\nstruct Mark {\n    int a;\n    static int End(int x, int s);\n    int Use(int x);\n    int Other(int y);\n};\n' \
    > inlined/mark.h
printf '#include "inlined/mark.h"\nint Mark::End(int x, int s) { return x * 3 + s; }\nint Mark::Other(int y) { return Use(y) + 1; }\n' \
    > inlined/ends.cpp
printf '#include "inlined/mark.h"\nint Mark::Use(int x) { return End(x, a) + 2; }\n' > inlined/uses.cpp
# A constant of one source read in another of the batch, which calls back.
printf '#pragma once\nstruct KntWriter {\n    static const int kProbeGap;\n    int a;\n    int LevelLeader(int n);\n    int Soil(int n);\n};\n' \
    > knt/knt_writer.h
printf '#include "knt/knt_writer.h"\nconst int KntWriter::kProbeGap = 7;\nint KntWriter::Soil(int n) { return LevelLeader(n) + a; }\n' \
    > knt/knt_soil.cpp
printf '#include "knt/knt_writer.h"\nint KntWriter::LevelLeader(int n) { return n * kProbeGap + a; }\n' \
    > knt/knt_level_labels.cpp
# A callee so small that the batch folds it into its caller, and a call back.
printf '#pragma once\nstruct Fold {\n    int a;\n    static int Tiny(int x);\n    int Near(int x);\n    int Far(int x);\n};\n' \
    > folded/fold.h
printf '#include "folded/fold.h"\nint Fold::Tiny(int x) { return x; }\nint Fold::Far(int x) { return x > 0 ? Near(x - 1) * a : 1; }\n' \
    > folded/ends.cpp
printf '#include "folded/fold.h"\n__attribute__((noinline)) int Fold::Near(int x) { return Tiny(x) + a; }\n' \
    > folded/uses.cpp
# One way only, inlined.
printf '#pragma once\nint Twice(int x);\nint Four(int x);\n' > oneway/sums.h
printf '#include "oneway/sums.h"\nint Twice(int x) { return 2 * x; }\n' > oneway/twice.cpp
printf '#include "oneway/sums.h"\nint Four(int x) { return Twice(Twice(x)); }\n' > oneway/four.cpp
# One way, where the callee's source has a member of its own class under the
# caller's member's name: naming Count is no use of Alpha::Count.
printf '#pragma once\nint Width(int n);\nstruct Alpha {\n    int n;\n    int Count() const;\n};\nstruct Beta {\n    int n;\n    int Count() const;\n};\n' \
    > oneway/names.h
# Nor is naming Spaces, where the source declares a Spaces of its own.
printf '#include "oneway/names.h"\nint Alpha::Count() const { return Width(n) + 1; }\nint Spaces(int n) { return n + 4; }\n' \
    > oneway/alpha.cpp
printf '#include "oneway/names.h"\nstruct Line {\n    static int Spaces(int n) { return n > 0 ? n : 0; }\n};\n%s\n%s\n' \
    'int Width(int n) { return n * 2 + Line::Spaces(n); }' 'int Beta::Count() const { return n + 3; }' > oneway/beta.cpp
git add -A

compile() {  # SOURCE OBJECT
    mkdir -p "$(dirname "$2")"
    g++ -std=c++20 -O2 -g1 -I "$work" -c "$1" -o "$2"
}

# One object a source.
for source in acrossa/up.cpp acrossb/down.cpp batch/left.cpp batch/right.cpp inlined/ends.cpp inlined/uses.cpp \
    knt/knt_soil.cpp knt/knt_level_labels.cpp folded/ends.cpp folded/uses.cpp oneway/twice.cpp oneway/four.cpp \
    oneway/alpha.cpp oneway/beta.cpp; do
    folder=${source%%/*}
    object="$folder/CMakeFiles/$folder.dir/${source#*/}.o"
    compile "$source" "apart/$object"
    echo "build $object: CXX_COMPILER $source" >> apart/build.ninja
done
# The libraries each in one batch.
for folder in acrossa acrossb batch inlined knt folded oneway; do
    mkdir -p "batched/$folder/${folder}_batches"
    for source in $(git ls-files "$folder/*.cpp"); do echo "#include \"$source\""; done \
        > "batched/$folder/${folder}_batches/batch0.cpp"
    object="$folder/CMakeFiles/$folder.dir/${folder}_batches/batch0.cpp.o"
    compile "batched/$folder/${folder}_batches/batch0.cpp" "batched/$object"
    echo "build $object: CXX_COMPILER $folder/${folder}_batches/batch0.cpp" >> batched/build.ninja
done
# The inlined case plants what it says: the batch names no callee.
if readelf -W -r batched/inlined/CMakeFiles/inlined.dir/inlined_batches/batch0.cpp.o | grep -q -e _ZN4Mark3EndEii \
    -e _ZN4Mark3UseEi; then
    fail "the compiler left a call of Mark::End or Mark::Use in the batch: the inlined case plants nothing"
fi

# So do the constant's and the folded callee's: the batch takes the value
# of kProbeGap, and of Fold::Tiny's code leaves neither a call nor an
# inlined entry.
batch_object() { echo "batched/$1/CMakeFiles/$1.dir/$1_batches/batch0.cpp.o"; }
code_references() { readelf -W -r "$(batch_object "$1")" | awk '/^Relocation section/ { code = ($3 ~ /text/) } code'; }
if code_references knt | grep -q _ZN9KntWriter9kProbeGapE; then
    fail "the batch reads kProbeGap from memory: the constant's case plants nothing"
fi
if code_references folded | grep -q _ZN4Fold4TinyEi \
    || readelf -W --debug-dump=info "$(batch_object folded)" | grep -q DW_TAG_inlined_subroutine; then
    fail "the batch keeps a call or an inlined entry of Fold::Tiny: the folded case plants nothing"
fi

expected="circle acrossa/up acrossb/down
circle batch/left batch/right
circle folded/ends folded/uses
circle inlined/ends inlined/uses
circle knt/knt_level_labels knt/knt_soil
5 circles, 5 in all folders"
for build in apart batched; do
    status=0
    out=$(scripts/check_circles "$work/$build" 2>&1) || status=$?
    [[ $status -eq 1 ]] || fail "$build: exit code $status, expected 1: $out"
    [[ "$out" == "$expected" ]] || fail "$build: reported"$'\n'"$out"$'\nexpected\n'"$expected"
    status=0
    out=$(scripts/check_circles "$work/$build" oneway 2>&1) || status=$?
    [[ $status -eq 0 ]] || fail "$build, the one-way folder: exit code $status: $out"
done
echo "scripts/check_circles: ok"
