#!/usr/bin/env bash
# Prints this machine's own Debian archive entries for the release it runs as "deb-src" lines, so
# a source package can be fetched from wherever the machine is configured to get its packages; no
# archive address is written in the repository. Reads the one-line lists and the deb822 files.
set -euo pipefail

codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
[ -n "$codename" ] || { echo "apt-source-lines: no VERSION_CODENAME in /etc/os-release" >&2; exit 1; }

shopt -s nullglob
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$list" ] || continue
    awk -v suite="$codename" '
        $1 == "deb" {
            i = 2
            options = ""
            if ($2 ~ /^\[/) { while ($i !~ /\]$/) { options = options $i " "; i++ } options = options $i " "; i++ }
            if ($(i + 1) != suite) next
            line = "deb-src " options $i " " suite
            for (j = i + 2; j <= NF && $j !~ /^#/; j++) line = line " " $j
            print line
        }' "$list"
done

for sources in /etc/apt/sources.list.d/*.sources; do
    awk -v suite="$codename" '
        function flush() {
            if (types ~ /(^| )deb( |$)/ && enabled != "no" && uris != "" && (" " suites " ") ~ (" " suite " ")) {
                n = split(uris, each, " ")
                for (k = 1; k <= n; k++)
                    print "deb-src " (key != "" ? "[signed-by=" key "] " : "") each[k] " " suite " " components
            }
            types = uris = suites = components = key = enabled = ""
        }
        /^[[:space:]]*#/ { next }
        /^[[:space:]]*$/ { flush(); next }
        /^[[:space:]]/ { next }
        {
            field = tolower($1); sub(/:$/, "", field)
            value = $0; sub(/^[^:]*:[[:space:]]*/, "", value)
            if (field == "types") types = value
            else if (field == "uris") uris = value
            else if (field == "suites") suites = value
            else if (field == "components") components = value
            else if (field == "signed-by") key = value
            else if (field == "enabled") enabled = tolower(value)
        }
        END { flush() }' "$sources"
done
