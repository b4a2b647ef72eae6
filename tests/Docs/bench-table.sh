#!/usr/bin/env bash
# tools/bench-table.sh writes the medians of the side-by-side cases, with their goals, between the
# document's marks and leaves the rest of it as it was: a time goal is met at or below it, a speed
# goal at or above it, a case of a program without a goal has none, the mean and other aggregates
# are not the figure, and a document without the marks is refused untouched.
#   bench-table.sh SOURCE_FOLDER
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A program's results as Google Benchmark's --benchmark_out writes them: one entry per aggregate.
entry() {  # RUN_NAME AGGREGATE COUNTER VALUE
  printf '    {\n      "name": "%s_%s",\n      "run_name": "%s",\n      "run_type": "aggregate",\n' "$1" "$2" "$1"
  printf '      "aggregate_name": "%s",\n      "iterations": 6,\n      "%s": %s\n    },\n' "$2" "$3" "$4"
}
results() {  # PROGRAM, then entries on stdin
  { printf '{\n  "context": {\n    "executable": "%s"\n  },\n  "benchmarks": [\n' "$1"; cat; printf '  ]\n}\n'; } > "$work/$1.json"
}
{
  entry FindPath64 mean "time engine/baseline" 2.0e+00
  entry FindPath64 median "time engine/baseline" 1.25e+00
  entry FindPath256 median "time engine/baseline" 9.6e-01
} | results NavigationBench
{
  entry BM_Frame/programs:0 median "speed engine/baseline" 6.9e-01
  entry BM_Frame/programs:1 median "speed engine/baseline" 7.0e-01
} | results RendererBench
entry Plain median "items" 5 | results OtherBench
cat > "$work/goals.txt" <<'GOALS'
# comment
NavigationBench FindPath64 time 1.25
RendererBench * speed 0.7
GOALS
printf '# Doc\nbefore\n<!-- bench table: begin -->\nold row\n<!-- bench table: end -->\nafter\n' > "$work/doc.md"

bash "$source_dir/tools/bench-table.sh" "$work" "$work/goals.txt" "$work/doc.md"
expected='# Doc
before
<!-- bench table: begin -->
| program | case | measure | median | goal | met |
| --- | --- | --- | --- | --- | --- |
| NavigationBench | FindPath64 | time engine/baseline | 1.25 | at most 1.25 | yes |
| NavigationBench | FindPath256 | time engine/baseline | 0.96 |  |  |
| RendererBench | BM_Frame/programs:0 | speed engine/baseline | 0.69 | at least 0.7 | no |
| RendererBench | BM_Frame/programs:1 | speed engine/baseline | 0.70 | at least 0.7 | yes |
<!-- bench table: end -->
after'
if [ "$(cat "$work/doc.md")" != "$expected" ]; then
  echo "the table written:"
  cat "$work/doc.md"
  exit 1
fi

printf 'no marks\n' > "$work/plain.md"
if bash "$source_dir/tools/bench-table.sh" "$work" "$work/goals.txt" "$work/plain.md" 2>/dev/null; then
  echo "a document without the marks was accepted"
  exit 1
fi
[ "$(cat "$work/plain.md")" = "no marks" ] || { echo "a document without the marks was changed"; exit 1; }
echo "the benchmark table is written as expected"
