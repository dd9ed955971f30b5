#!/usr/bin/env bash
# Writes the game's texts (every "..."_sj literal of src/ that is not plain
# ASCII) as a gettext template to standard output, or to the file named.
# The machine's own code in src/platform/ has no language: its literals are
# not the game's texts.
# Translators bring a catalog up to date with:
#   ./scripts/extract-texts.sh po/zelkora.pot && msgmerge -U po/en.po po/zelkora.pot
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-/dev/stdout}
find src -path src/platform -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | LC_ALL=C sort | xargs perl -CSD -ne '
    BEGIN { binmode STDOUT, ":utf8"; }
    while (/"((?:[^"\\]|\\.)*)"_sj/g) {
        my $text = $1;
        next unless $text =~ /[^\x00-\x7F]/;
        push @order, $text unless exists $where{$text};
        $where{$text} .= " $ARGV:$.";
    }
    close ARGV if eof;
    END {
        print "# The texts of the game, in the original Japanese.\n";
        print "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: zelkora\\n\"\n\"MIME-Version: 1.0\\n\"\n";
        print "\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
        print "\"Content-Transfer-Encoding: 8bit\\n\"\n";
        for my $text (@order) { print "\n#:$where{$text}\nmsgid \"$text\"\nmsgstr \"\"\n"; }
    }' > "$out"
