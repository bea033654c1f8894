#!/usr/bin/env bash
# scripts/check_glossary on one-line sources: which identifier parts it
# reports, what it leaves out (literals, comments, includes, numbers), and
# its output and exit code. A copy of the script runs in a temporary git
# work tree with a small glossary and allowlist.
set -euo pipefail
source_dir="$(cd "$(dirname "$0")/../.." && pwd)"
[[ -r /usr/share/dict/words ]] || { echo "no /usr/share/dict/words (scripts/setup installs wamerican)"; exit 77; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/scripts" "$work/src"
cp "$source_dir/scripts/check_glossary" "$work/scripts/"
cat > "$work/GLOSSARY.md" <<'EOF'
| root | Japanese | meaning |
|---|---|---|
| Kui | 杭 | pile |
| Jobuko, Jb | 上部工 | deck; `Nakaqwz` is only named here |
| QSB, CAL_FLG | — | files |
| Txt, gm | — | text box, screen |
Qwzpara is a root of no table.
EOF
printf '# test allowlist\nidx\n' > "$work/scripts/glossary_allow.txt"
git -C "$work" init -q

fail() { echo "FAIL: $*" >&2; exit 1; }

# source | the parts reported | why. Each case is a file of its own, with
# made-up parts of its own, so one run checks them all.
cases=(
    'int KuiRow;||a glossary root and an English word'
    'int TableRows, Boxes;||plurals of dictionary words'
    'int KuisRow;|kuis|a root takes no plural "s"'
    'int idxs, Idx;||an allowlist word, its plural, any case'
    'int Txt_gm01;||underscores and digits split'
    'int Jbx;|jbx|a root must match a whole part'
    'int Nakaqwz, Qwzpara;|nakaqwz qwzpara|roots come from the first cell of a table row only'
    'int QSBQwaFile;|qwa|an upper-case run gives its last letter to the next part'
    'int CAL_QWB;|qwb|an all-caps run is one part'
    'int qwcRow, Row2qwd;|qwc qwd|a lower-case start and a part after digits'
    'int a, Q_X, xY;||parts of one letter'
    'char* s = "Qwzabc // Qwzdef"; int Row;||a string literal, even with a comment mark'
    "char c = '\"'; int Qwe;|qwe|a quote in a character literal opens no string"
    'int Row; // Qwzabc||a line comment'
    'int Row; /* Qwzabc */ int Qwf;|qwf|code after a closed block comment'
    '#include <qwzlib/qwzabc.h>||an include line'
    "long v = 0xABCDEF + 1'000'000 + 1.5e3f;||numbers"
)
for k in "${!cases[@]}"; do
    IFS='|' read -r source expected why <<<"${cases[$k]}"
    printf '%s\n' "$source" > "$work/src/case$k.cpp"
done
git -C "$work" add src
status=0
out=$("$work/scripts/check_glossary" 2>/dev/null) || status=$?
[[ $status -eq 1 ]] || fail "cases: exit code $status, expected 1"
for k in "${!cases[@]}"; do
    IFS='|' read -r source expected why <<<"${cases[$k]}"
    got=$(awk -v f="src/case$k.cpp" '$3 == f {print $1}' <<<"$out" | tr '\n' ' ' | sed 's/ $//')
    [[ "$got" == "$expected" ]] || fail "$why: [$source] reported '$got', expected '$expected'"
done

# Block comments over lines; each part once, with its first identifier and file.
printf 'int Row;\n/* Qwzabc\n   Qwzdef */\nint QwzRow;\n' > "$work/src/a.cpp"
printf 'int RowQwz, Kuis;\n' > "$work/src/b.h"
git -C "$work" rm -q -r --cached src
git -C "$work" add src/a.cpp src/b.h
status=0
out=$("$work/scripts/check_glossary" 2> "$work/err") || status=$?
[[ $status -eq 1 ]] || fail "two files: exit code $status, expected 1"
expected=$'kuis  Kuis  src/b.h\nqwz  QwzRow  src/a.cpp'
[[ "$out" == "$expected" ]] || fail "two files: output"$'\n'"$out"$'\nexpected\n'"$expected"
grep -q "2 identifier parts are not explained" "$work/err" || fail "two files: message: $(cat "$work/err")"
echo "scripts/check_glossary: ok"
