#!/usr/bin/env bash
# Every path, file name and program that README.md and docs/*.md name has to exist: the paths in
# backticks, in the indented command lines and in links (a name in angle brackets, like
# AIScriptAPI_<Package>*.cpp, stands for any text); a source or script file named without its folder
# somewhere in the clone; a path under build/ (or <build>/) in the build folder; each program named
# in backticks (VoxClient, vox-pack...) among the build's programs. What a reader makes by following
# the README's own example (mygame/) and what lies in the reader's own folders ($HOME, $XDG_DATA_HOME,
# ~) are left out.
#   doc-paths.sh SOURCE_FOLDER BUILD_FOLDER
set -uo pipefail
source_dir="$1"
build_dir="$2"
cd "$source_dir" || exit 1

docs=(README.md)
for f in docs/*.md; do [ -f "$f" ] && docs+=("$f"); done
programs=(VoxClient vox-pack vox-demo vox-napi-check)
missing=0

exists() {  # a path, relative to the source folder, or to the build folder under build/
  local path="$1" base="$source_dir"
  if [[ "$path" == build/* ]]; then base="$build_dir"; path="${path#build/}"; fi
  [ -z "$path" ] && return 0
  # A name in angle brackets stands for any text.
  local pattern
  pattern="$(printf '%s' "$path" | sed -E 's/<[^>]*>/*/g')"
  compgen -G "$base/$pattern" > /dev/null
}

check_word() {  # a word of a command or a backticked span: a path when it holds a slash
  local doc="$1" word="$2"
  word="${word%%[,.;:)]}"
  word="${word#(}"
  case "$word" in
    *://* | *'$'* | '~'* | mygame* | -*) return 0 ;;
  esac
  if [[ "$word" != */* ]]; then
    # A bare source or script file name (VoxClient.h, AIScriptAPI_Math*.cpp) lies somewhere in the clone.
    [[ "$word" =~ ^[A-Za-z0-9_\<][A-Za-z0-9_\<\>*.-]*\.(cpp|h|sh|md|lua|tsv)$ ]] || return 0
    local name
    name="$(printf '%s' "$word" | sed -E 's/<[^>]*>/*/g')"
    if [ -z "$(find "$source_dir" -path "$source_dir/build*" -prune -o -path "$source_dir/.git" -prune -o -name "$name" -print -quit)" ]; then
      echo "$doc names the file $word, which is nowhere in the clone"
      missing=1
    fi
    return 0
  fi
  [[ "$word" =~ ^[A-Za-z0-9_.\<] ]] || return 0
  word="${word/#<build>\//build/}"
  # A path starts at a folder of the clone or the build, or ends in a file name with an extension
  # (a ratio like engine/baseline is neither).
  local first="${word%%/*}"
  [ -e "$first" ] || [ "$first" = build ] || [[ "${word##*/}" == *.* ]] || return 0
  if ! exists "$word"; then
    echo "$doc names $word, which does not exist"
    missing=1
  fi
}

for doc in "${docs[@]}"; do
  # Backticked spans, word by word.
  while IFS= read -r span; do
    span="${span//\`/}"
    for word in $span; do check_word "$doc" "$word"; done
    # A span that is one of the engine's programs has to be a program of the build.
    for program in "${programs[@]}"; do
      if [ "$span" = "$program" ] && [ -z "$(find "$build_dir" -maxdepth 3 -type f -name "$program" -perm -u+x -print -quit)" ]; then
        echo "$doc names the program $program, which the build does not make"
        missing=1
      fi
    done
  done < <(grep -oE '`[^`]+`' "$doc")
  # Indented command lines.
  while IFS= read -r line; do
    for word in $line; do check_word "$doc" "$word"; done
  done < <(sed -n 's/^    \([^ -].*\)$/\1/p' "$doc")
  # Links to files, relative to the document's folder.
  while IFS= read -r target; do
    target="${target#](}"
    target="${target%)}"
    target="${target%%#*}"
    case "$target" in *://* | "") continue ;; esac
    if [ ! -e "$(dirname "$doc")/$target" ]; then
      echo "$doc links to $target, which does not exist"
      missing=1
    fi
  done < <(grep -oE '\]\([^)]+\)' "$doc")
done

if [ "$missing" -ne 0 ]; then exit 1; fi
echo "every path, file and program the README and docs/ name exists"
