#!/usr/bin/env bash
# The copyright file is machine-readable (Debian's copyright format 1.0), has
# the text of every licence it names, and gives the project's own licence
# with the very words and copyright line of LICENSE.
# Usage: copyright_test.sh SOURCE_DIR
set -euo pipefail
source=$1
/usr/bin/python3 -c 'import debian.copyright' 2>/dev/null ||
    { echo "python3-debian is missing (scripts/install-deps.sh --test)"; exit 1; }

/usr/bin/python3 - "$source/data/copyright" "$source/LICENSE" <<'PYTHON'
import re
import sys

from debian import copyright as dep5

copyright_path, licence_path = sys.argv[1:]
with open(copyright_path, encoding="utf-8") as f:
    parsed = dep5.Copyright(f, strict=True)
failures = []

if parsed.header.format != "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/":
    failures.append(f"unexpected Format: {parsed.header.format}")

# Short names joined by "or" and "and" (a name may hold "with ... exception").
def names(expression):
    return [n.strip() for n in re.split(r"\s+(?:or|and)\s+|,\s*", expression) if n.strip()]

texts = {p.license.synopsis: p.license.text for p in parsed.all_license_paragraphs()}
used = set()
for paragraph in parsed.all_files_paragraphs():
    licence = paragraph.license
    for name in names(licence.synopsis):
        used.add(name)
        if not licence.text.strip() and not texts.get(name, "").strip():
            failures.append(f"Files: {' '.join(paragraph.files)}: no text for licence {name}")
# The header's Comment may name licences too ("License: A or B", ended by
# ";" or ")"), of works the build takes in.
comment = " ".join((parsed.header.comment or "").split())
for expression in re.findall(r"License: ([^;)]+)", comment):
    used.update(names(expression))
for name in texts:
    if name not in used:
        failures.append(f"the licence {name} is named by no Files paragraph and not in the Comment")
for name in used - texts.keys():
    if not any(name in names(p.license.synopsis) and p.license.text.strip()
               for p in parsed.all_files_paragraphs()):
        failures.append(f"no text for the licence {name}")

def words(text):
    return " ".join(text.replace("\n.\n", "\n\n").split())

own = [p for p in parsed.all_files_paragraphs() if p.files == ("*",)]
with open(licence_path, encoding="utf-8") as f:
    licence_lines = f.read().splitlines()
notice = next(line for line in licence_lines if line.startswith("Copyright (c) "))
permission = "\n".join(licence_lines[licence_lines.index(notice) + 1:])
if len(own) != 1:
    failures.append("no single paragraph for Files: *")
else:
    holder = notice.removeprefix("Copyright (c) ")
    if own[0].copyright.strip() != holder:
        failures.append(f"Files: * has Copyright: {own[0].copyright!r}, LICENSE {holder!r}")
    text = own[0].license.text or texts.get(own[0].license.synopsis, "")
    if words(text) != words(permission):
        failures.append("the licence of Files: * is not the text of LICENSE")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
PYTHON
