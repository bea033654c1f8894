#!/usr/bin/env bash
# The commit-msg hook (.githooks/commit-msg, scripts/check_subjects) in a
# temporary git repository that uses it as scripts/setup enables it: which
# commits and merges it lets through and which it refuses; then the count
# scripts/check_subjects gives over a range of commits made without it.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
for tool in git python3; do
    command -v $tool >/dev/null || { echo "$tool missing"; exit 77; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/.githooks"
cp "$source_dir/scripts/check_subjects" "$work/scripts/"
cp "$source_dir/.githooks/commit-msg" "$work/.githooks/"
cd "$work"
git init -q -b trunk
git config user.name tester
git config user.email tester@example.invalid
git config core.hooksPath .githooks
git add -A
git commit -q -m "Checks of commit messages" -m "The log is read by its subjects." || { echo "FAIL: first commit"; exit 1; }

fail() { echo "FAIL: $*" >&2; exit 1; }
subject72=$(printf 'S%.0s' {1..72})
wide72=$(printf '杭%.0s' {1..72})  # 72 characters, 216 bytes

# expected | the message (printf form) | why
cases=(
    "take|Mend the reader\n\nA short line lost its last field.|subject and body"
    "take|$subject72\n\nAt the limit.|a subject of exactly 72 characters"
    "take|$wide72\n\nCharacters, not bytes.|72 characters of three bytes each"
    "take|Mend the reader\n\nWhy.\n# Please enter the commit message|comment lines are no part of it"
    "refuse|${subject72}X\n\nOne past the limit.|a subject of 73 characters"
    "refuse|Mend the reader|no body"
    "refuse|Mend the reader\n\n\n|a body of blank lines only"
    "refuse|Mend the reader\n\n# only a comment|a body of a comment only"
    "refuse|Mend the reader\nsaying why on the next line|no blank line after the subject"
    "refuse|\n\n# nothing|an empty message"
)
n=0
for row in "${cases[@]}"; do
    IFS='|' read -r expected message why <<< "$row"
    n=$((n + 1))
    echo "$n" > "file$n"
    git add "file$n"
    printf "$message\n" > "$work/message"
    status=0
    out=$(git commit -q --cleanup=verbatim -F "$work/message" 2>&1) || status=$?
    if [[ $expected == take ]]; then
        [[ $status -eq 0 ]] || fail "$why: refused: $out"
    else
        [[ $status -ne 0 ]] || fail "$why: taken"
        [[ $out == *"commit message: "* ]] || fail "$why: refused without saying why: $out"
        git reset -q
    fi
done

# A merge: its default message names the branch but says nothing of why.
git checkout -q -b side
echo side > side.txt && git add side.txt
git commit -q -m "Add the side file" -m "The merge below needs a commit to take."
git checkout -q trunk
echo trunk > trunk.txt && git add trunk.txt
git commit -q -m "Add the trunk file" -m "So that the merge is no fast-forward."
status=0
out=$(git merge -q --no-edit side 2>&1) || status=$?
[[ $status -ne 0 ]] || fail "a merge without a body: taken"
[[ $out == *"no body"* ]] || fail "a merge without a body: refused without saying why: $out"
git merge --abort
git merge -q -m "Merge branch 'side'" -m "The side file belongs with the trunk." side \
    || fail "a merge with a body: refused"

# The count over a range, of commits made without the hook.
git -c core.hooksPath=/dev/null commit -q --allow-empty -m "${subject72}XY" -m "Long."
git -c core.hooksPath=/dev/null commit -q --allow-empty -m "No body"
status=0
out=$(scripts/check_subjects HEAD~2..HEAD) || status=$?
[[ $status -eq 1 ]] || fail "check_subjects over two faulty commits: exit code $status"
[[ $out == *"2 commits in HEAD~2..HEAD: 1 subjects over 72 characters, 1 without a body" ]] \
    || fail "check_subjects over two faulty commits: $out"
out=$(scripts/check_subjects trunk~5..HEAD~2) || fail "check_subjects over the hook's commits: $out"
[[ $out == *"0 subjects over 72 characters, 0 without a body" ]] || fail "check_subjects over the hook's commits: $out"
echo "commit-msg hook and scripts/check_subjects: ok"
