#!/usr/bin/env bash
# scripts/check_own_words on one-line files: each kind of word of its list
# planted alone makes it list the line and exit 1; words that only look like
# one pass. A copy of the script runs in a temporary git work tree. The
# planted words are split by quotes here, so that this file holds none.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
command -v git >/dev/null || { echo "git missing"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts"
cp "$source_dir/scripts/check_own_words" "$work/scripts/"
git -C "$work" init -q

fail() { echo "FAIL: $*" >&2; exit 1; }

run() {  # TEXT: the exit code and output of the check over one tracked file
    git -C "$work" rm -q --cached -r --ignore-unmatch src >/dev/null
    rm -rf "$work/src"
    mkdir -p "$work/src"
    printf '%s\n' "// $1" > "$work/src/planted.cpp"
    git -C "$work" add src
    status=0
    out=$("$work/scripts/check_own_words" 2>&1) || status=$?
}

# One line a kind of word of the list.
planted=(
    "As Pa""rt 1.101 says"
    "the spe""cification of the reader"
    "see the sp""ec"
    "pie""ce-03 names it"
    "like the ol""d screens"
    "the old prog""ram did"
    "the old sys""tem wrote"
    "a data file of the form""er product"
    "Form""er products right-align it"
)
for text in "${planted[@]}"; do
    run "$text"
    [[ $status -eq 1 ]] || fail "'$text': exit code $status, expected 1"
    [[ "$out" == *"src/planted.cpp:1:// $text"* ]] || fail "'$text': the line not listed: $out"
done

# Words that only look like one of the list.
clean=(
    "files of the old TVK format"
    "respect the special case"
    "part of the deck, piece by piece"
    "the former value of the product"
    "a bold screen title"
)
for text in "${clean[@]}"; do
    run "$text"
    [[ $status -eq 0 ]] || fail "'$text': exit code $status, expected 0: $out"
done
echo "scripts/check_own_words: ok"
