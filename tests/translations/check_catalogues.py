# SPDX-License-Identifier: MIT
"""The translation gate: every message marked in the sources has a
translation in each catalogue of po/, with the same placeholders; the
catalogues pass msgfmt --check; the committed template is the one the
sources make.

    check_catalogues.py SOURCE_DIR
"""
import collections
import re
import subprocess
import sys
import tempfile
from pathlib import Path

PLACEHOLDER = re.compile(r"\{[0-9]\}")
STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')
ESCAPE = re.compile(r"\\(.)")


def unescaped(text):
    return ESCAPE.sub(lambda m: {"n": "\n", "t": "\t"}.get(m.group(1), m.group(1)), text)


def entries(path):
    """(context, msgid) -> (msgstr, fuzzy) for every live entry of a .po file."""
    found = {}
    for block in Path(path).read_text(encoding="utf-8").split("\n\n"):
        lines = [line for line in block.splitlines() if not line.startswith("#~")]
        fuzzy = any(line.startswith("#,") and "fuzzy" in line for line in lines)
        fields = collections.defaultdict(str)
        current = None
        for line in lines:
            if line.startswith("#") or not line.strip():
                continue
            keyword, _, rest = line.partition(" ")
            if line.startswith('"'):
                rest = line
            else:
                current = keyword
            for piece in STRING.findall(rest):
                fields[current] += unescaped(piece)
        if "msgid" not in fields or fields["msgid"] == "":
            continue
        key = (fields.get("msgctxt", ""), fields["msgid"])
        found[key] = (fields.get("msgstr", fields.get("msgstr[0]", "")), fuzzy)
    return found


def main():
    source = Path(sys.argv[1])
    problems = []
    catalogues = sorted((source / "po").glob("*.po"))
    if not catalogues:
        problems.append("po/ holds no catalogue")
    for catalogue in catalogues:
        checked = subprocess.run(["msgfmt", "--check", "-o", "/dev/null", str(catalogue)],
                                 capture_output=True, text=True)
        if checked.returncode != 0:
            problems.append(f"{catalogue.name}: msgfmt --check: {checked.stderr.strip()}")
    with tempfile.TemporaryDirectory() as folder:
        template = Path(folder) / "quorvale.pot"
        subprocess.run([str(source / "scripts/update-translations"), "--template-only",
                        str(template)], check=True)
        marked = entries(template)
        if template.read_text(encoding="utf-8") != \
                (source / "po/quorvale.pot").read_text(encoding="utf-8"):
            problems.append("po/quorvale.pot is not the template the sources make: "
                            "run scripts/update-translations")
    for catalogue in catalogues:
        translations = entries(catalogue)
        for (context, msgid) in marked:
            shown = (context + " | " if context else "") + msgid.splitlines()[0]
            translation, fuzzy = translations.get((context, msgid), ("", False))
            if not translation or fuzzy:
                problems.append(f"{catalogue.name}: untranslated: {shown}")
                continue
            if sorted(PLACEHOLDER.findall(translation)) != sorted(PLACEHOLDER.findall(msgid)):
                problems.append(f"{catalogue.name}: other placeholders than its msgid: {shown}")
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
