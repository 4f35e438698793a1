#!/usr/bin/env bash
# Renders each Japanese manual page as man does and fails where groff's join
# of two source lines left a space inside Japanese text: between two Japanese
# characters, or after 、。「」（）. Each paragraph comes out as one line, so
# that no space hides in a line break. Both pages must use the section names
# of one list.
set -euo pipefail
pages=("$@")
status=0
sections='名前|書式|説明|コマンド|オプション|終了ステータス|ファイル|環境変数|例|関連項目'
for page in "${pages[@]}"; do
  name=${page##*/}
  # At the terminal's width, as man shows it: a run of Japanese without a
  # break point (\: after 、 and 。) would run past the edge.
  # -P -cbou: plain characters, no overstriking for bold or underline.
  rendered=$(groff -k -Tutf8 -mandoc -P -cbou -ww "$page" 2>&1 >/dev/null || true)
  if [ -n "$rendered" ]; then
    echo "$name: groff warns:"
    echo "$rendered"
    status=1
  fi
  groff -k -Tutf8 -mandoc -P -cbou -rLL=4000n "$page" |
    perl -CSD -ne '
      BEGIN { $jp = "\x{3000}-\x{30FF}\x{3400}-\x{9FFF}\x{F900}-\x{FAFF}\x{FF00}-\x{FFEF}"; }
      chomp; s/^\s+//;
      # Sentences end in 。; a line without one is a synopsis or a tag,
      # where a space parts two arguments («入力電圧 出力電圧»).
      next unless /\x{3002}/;
      while (/[$jp] (?=[$jp])|[\x{3001}\x{3002}\x{300C}\x{300D}\x{FF08}\x{FF09}] /g) {
        $found = 1;
        $at = pos() - 1;
        printf "%s: a space at [%s]\n", "'"$name"'",
               substr($_, $at < 12 ? 0 : $at - 12, 24);
      }
      END { exit($found ? 1 : 0); }' || status=1
  # A \c on a .TP tag would glue the tag to its paragraph.
  if glued=$(awk 'previous ~ /^\.TP/ && /\\c$/ { print NR }  { previous = $0 }' "$page") &&
     [ -n "$glued" ]; then
    echo "$name: the tag on line $glued joins its paragraph (\\c)"
    status=1
  fi
  while IFS= read -r heading; do
    if ! [[ $heading =~ ^($sections)$ ]]; then
      echo "$name: section «$heading» is not one of $sections"
      status=1
    fi
  done < <(sed -n 's/^\.SH "\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' "$page")
done
exit $status
