#!/usr/bin/env bash
# Writes the table of benchmark figures into a document, between its lines
# "<!-- bench table: begin -->" and "<!-- bench table: end -->": for every side-by-side case of the
# programs' JSON results (Google Benchmark's --benchmark_out, one PROGRAM.json each), the median of
# its "time engine/baseline" or "speed engine/baseline", the goal the goals file gives it and whether
# the median meets it. tools/bench.sh runs it after its runs.
#   bench-table.sh RESULTS_FOLDER GOALS_FILE DOCUMENT
set -euo pipefail
results="$1"
goals="$2"
doc="$3"

if ! grep -q '^<!-- bench table: begin -->$' "$doc" || ! grep -q '^<!-- bench table: end -->$' "$doc"; then
  echo "bench-table.sh: $doc has no marked table" >&2
  exit 1
fi
shopt -s nullglob
jsons=("$results"/*.json)

table="$(mktemp)"
trap 'rm -f "$table"' EXIT
{
  echo "| program | case | measure | median | goal | met |"
  echo "| --- | --- | --- | --- | --- | --- |"
  if [ ${#jsons[@]} -gt 0 ]; then
    awk -v goals="$goals" '
      function value(line) { sub(/^[^:]*: */, "", line); sub(/,$/, "", line); gsub(/"/, "", line); return line }
      BEGIN {
        while ((getline line < goals) > 0) {
          if (line ~ /^#/ || line ~ /^[ \t]*$/) continue
          split(line, f, /[ \t]+/)
          n++; gprog[n] = f[1]; gcase[n] = f[2]; gmeasure[n] = f[3]; ggoal[n] = f[4]
        }
      }
      FNR == 1 { program = FILENAME; sub(/.*\//, "", program); sub(/\.json$/, "", program) }
      /^ *\{$/ { name = ""; aggregate = ""; measure = ""; median = "" }
      /"run_name":/ { name = value($0) }
      /"aggregate_name":/ { aggregate = value($0) }
      /"time engine\/baseline":/ { measure = "time"; median = value($0) }
      /"speed engine\/baseline":/ { measure = "speed"; median = value($0) }
      /^ *\},?$/ {
        # Each entry counts once: the closing brace of what holds it must not count it again.
        if (aggregate != "median" || measure == "") next
        aggregate = ""
        goal = ""; met = ""
        for (i = 1; i <= n; i++) {
          if (gprog[i] == program && gmeasure[i] == measure && (gcase[i] == "*" || index(name, gcase[i]) > 0)) {
            goal = ggoal[i]; break
          }
        }
        if (goal != "") {
          if (measure == "time") { met = (median + 0 <= goal + 0) ? "yes" : "no"; goal = "at most " goal }
          else { met = (median + 0 >= goal + 0) ? "yes" : "no"; goal = "at least " goal }
        }
        printf "| %s | %s | %s engine/baseline | %.2f | %s | %s |\n", program, name, measure, median, goal, met
      }
    ' "${jsons[@]}"
  fi
} > "$table"

awk -v table="$table" '
  /^<!-- bench table: begin -->$/ { print; while ((getline line < table) > 0) print line; skip = 1; next }
  /^<!-- bench table: end -->$/ { skip = 0 }
  !skip { print }
' "$doc" > "$doc.new"
mv "$doc.new" "$doc"
