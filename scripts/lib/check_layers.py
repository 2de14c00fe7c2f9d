# SPDX-License-Identifier: MIT
"""Checks every #include of the sources against the layer table of
CONTRIBUTING.md: a layer may include its own headers and those of the
layers its row names, and only the layers whose row says so may include Qt.
Prints one line per include that points the wrong way and exits 1 on any.

    check_layers.py ROOT [TABLE]         check ROOT's sources (TABLE defaults
                                         to ROOT/CONTRIBUTING.md)
    check_layers.py --self-check CASES   check the small tree CASES and
                                         succeed only when exactly the lines
                                         marked "refused" there are refused
"""
import pathlib
import re
import sys

TABLE_HEADER = re.compile(r"^\|\s*layer\s*\|\s*may include\s*\|\s*Qt\s*\|\s*$")
FOLDER = re.compile(r"`([a-z_]+(?:/[a-z_]+)*)/`")
OWN_INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SYSTEM_INCLUDE = re.compile(r"^\s*#\s*include\s*<(Q[A-Za-z]*)[>/]")
SOURCE_SUFFIXES = {".cpp", ".h"}


def read_table(path):
    """The rows of the layer table: folder -> (folders it may include, Qt)."""
    rows = {}
    in_table = False
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        if TABLE_HEADER.match(line):
            in_table = True
            continue
        if not in_table:
            continue
        if not line.startswith("|"):
            break
        cells = [cell.strip() for cell in line.strip().strip("|").split("|")]
        if len(cells) != 3 or set(cells[0]) <= set("-: "):
            continue
        layers = FOLDER.findall(cells[0])
        if len(layers) != 1:
            raise SystemExit(f"{path}: a row of the layer table names no one folder: {line}")
        rows[layers[0]] = (set(FOLDER.findall(cells[1])), cells[2].lower() == "yes")
    if not rows:
        raise SystemExit(f"{path}: no layer table (a row '| layer | may include | Qt |')")
    return rows


def layer_of(relative, rows):
    """The row whose folder holds the file most closely; None when none does."""
    best = None
    for folder in rows:
        if relative == folder or relative.startswith(folder + "/"):
            if best is None or len(folder) > len(best):
                best = folder
    return best


def refusals(root, rows):
    """(file, line number, why) for every include that points the wrong way."""
    root = pathlib.Path(root)
    found = []
    for path in sorted(root.rglob("*")):
        relative = path.relative_to(root).as_posix()
        if path.suffix not in SOURCE_SUFFIXES or relative.startswith("build/"):
            continue
        layer = layer_of(relative, rows)
        if layer is None:
            continue
        allowed, qt = rows[layer]
        top = layer.split("/")[0]
        text = path.read_text(encoding="utf-8", errors="replace")
        for number, line in enumerate(text.splitlines(), 1):
            own = OWN_INCLUDE.match(line)
            if own and "/" in own.group(1):
                target = own.group(1).split("/")[0]
                reachable = {top} | {folder.split("/")[0] for folder in allowed}
                if target not in reachable:
                    found.append((relative, number, f"{layer}/ may not include {own.group(1)}"))
            if SYSTEM_INCLUDE.match(line) and not qt:
                found.append((relative, number, f"{layer}/ may not see Qt"))
    return found


def marked_lines(root):
    root = pathlib.Path(root)
    marked = set()
    for path in root.rglob("*"):
        if path.suffix in SOURCE_SUFFIXES:
            lines = path.read_text(encoding="utf-8").splitlines()
            for number, line in enumerate(lines, 1):
                if "refused" in line and "include" in line:
                    marked.add((path.relative_to(root).as_posix(), number))
    return marked


def main(arguments):
    if len(arguments) == 2 and arguments[0] == "--self-check":
        cases = pathlib.Path(arguments[1])
        found = {(file, line) for file, line, _ in refusals(cases, read_table(cases / "layers.md"))}
        expected = marked_lines(cases)
        if found != expected:
            for file, line in sorted(expected - found):
                print(f"{cases}/{file}:{line}: marked refused, but the check lets it pass")
            for file, line in sorted(found - expected):
                print(f"{cases}/{file}:{line}: refused, but not marked so")
            return 1
        return 0
    if len(arguments) not in (1, 2):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    root = pathlib.Path(arguments[0])
    table = arguments[1] if len(arguments) == 2 else root / "CONTRIBUTING.md"
    found = refusals(root, read_table(table))
    for file, line, why in found:
        print(f"{file}:{line}: {why} (the layer table of CONTRIBUTING.md)")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
