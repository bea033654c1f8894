#!/usr/bin/env bash
# scripts/check_sizes on small sources: a file of 700 code lines passes and
# one of 701 fails, blank and comment lines not counted; a function of 120
# lines passes and one of 121 fails, wherever it stands; test sources and
# initializers are left out. A copy of the script runs in a temporary git
# work tree.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
command -v git >/dev/null || { echo "git missing"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/src/tests"
cp "$source_dir/scripts/check_sizes" "$work/scripts/"
git -C "$work" init -q

fail() { echo "FAIL: $*" >&2; exit 1; }

# N code lines, with a blank line, a // comment line and a /* */ comment
# of three lines between every ten: none of those count.
code_file() {
    for ((k = 1; k <= $1; k++)); do
        echo "int value$k = $k;  // a comment after code"
        if ((k % 10 == 0)); then printf '\n// a comment line\n/* a comment\n   over lines { */\n'; fi
    done
}
# A function whose body spans N lines, opening and closing brace counted.
function_of() {
    echo "$1"
    echo "{"
    for ((k = 1; k <= $2 - 2; k++)); do
        if ((k % 7 == 0)); then echo ""; else echo "    total += $k;  // \"}\" and '{' in a comment"; fi
    done
    echo "}"
}

# Checks the tree as it stands: the report expected (empty: passes), then
# removes the file NAME.
check() {
    local name=$1 why=$2 expected=$3
    git -C "$work" add -A
    local status=0 out
    out=$("$work/scripts/check_sizes" 2>/dev/null) || status=$?
    if [[ -z $expected ]]; then
        [[ $status -eq 0 && -z $out ]] || fail "$why: exit code $status, reported: $out"
    else
        [[ $status -eq 1 ]] || fail "$why: exit code $status, expected 1"
        [[ $out == "$expected" ]] || fail "$why: reported '$out', expected '$expected'"
    fi
    rm -f "$work/src/$name"
}

code_file 700 > "$work/src/a.cpp"
check a.cpp "700 code lines" ""
code_file 701 > "$work/src/a.cpp"
check a.cpp "701 code lines" "src/a.cpp: 701 code lines, more than 700"
code_file 900 > "$work/src/tests/long_test.cpp"
check tests/long_test.cpp "a test source" ""

function_of "int Sum(int total)" 120 > "$work/src/f.cpp"
check f.cpp "a function of 120 lines" ""
function_of "int Sum(int total)" 121 > "$work/src/f.cpp"
check f.cpp "a function of 121 lines" "src/f.cpp:2: Sum has 121 lines, more than 120"
{
    echo "namespace pier {"
    echo "class Deck {"
    echo "public:"
    function_of "    int Deck::Sum(int total) const" 121 | sed '1!s/^/    /'
    echo "};"
    echo "}"
} > "$work/src/g.h"
check g.h "a member function inside a namespace and a class" "src/g.h:5: Deck::Sum has 121 lines, more than 120"
{
    echo "int Sum(int total)"
    echo "{"
    echo "    auto add = [&](int k) {"
    function_of "" 119 | sed -n '3,$p' | head -n -1
    echo "    };"
    echo "    return add(1);"
    echo "}"
} > "$work/src/h.cpp"
check h.cpp "a lambda's lines belong to its function" "src/h.cpp:2: Sum has 122 lines, more than 120"
{
    echo "const int table[][2] = {"
    for ((k = 1; k <= 130; k++)); do echo "    {"; echo "        $k, 1,"; echo "    },"; done
    echo "};"
    echo 'const char* text = R"(a { in a raw string'
    echo '})";'
} > "$work/src/d.cpp"
check d.cpp "an initializer with braces on lines of their own" ""
echo "scripts/check_sizes: ok"
