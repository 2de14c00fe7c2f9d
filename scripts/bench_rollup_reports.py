#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes COUNT synthetic machine reports of FONTS fonts each into FOLDER, as
quorvale-scan --format json --compact writes them (the form a fleet collects;
FORM "full" for the whole report), for timing the roll-up. Each machine
has FONTS of a pool of fonts half again as large, so machines share most
fonts; about one font in ten needs a licence, and those were checked against
a register. The same arguments always give the same files.

Usage: bench_rollup_reports.py FOLDER COUNT FONTS [compact|full]"""

import json
import pathlib
import random
import sys

STATES = ["licensed", "licensed", "licensed", "unlicensed", "no-seat", "expired", "expiring"]
FOUNDRIES = ["Fixture Foundry", "方正字库", "Monotype", "Linotype", "汉仪字库", "Adobe"]


def font_entry(index):
    name = f"Bench Font {index:05d}"
    needs = index % 10 == 0
    entry = {
        "name": name,
        "otherNames": [f"测试字体 {index:05d}"],
        "place": "licensed" if needs else "free",
        "status": "商用需授权" if needs else "免费可商用",
        "row": index,
        "record": name,
        "files": [f"/usr/share/fonts/bench/{index:05d}.ttf"],
        "evidence": {"copyright": f"Copyright 2026 {FOUNDRIES[index % len(FOUNDRIES)]}",
                     "manufacturer": FOUNDRIES[index % len(FOUNDRIES)], "vendorId": "BNCH",
                     "licenceDescription": None, "licenceUrl": None, "fsType": 8,
                     "embedding": "editable"},
        "licence": {"verdict": "restricted" if needs else "free", "spdx": [], "from": "file"},
        "alternatives": None,
        "needsLicence": needs,
    }
    return entry, needs


def compact_entry(index):
    """The same font as --compact writes it: its answer, and the evidence of
    a font that needs a licence only."""
    name = f"Bench Font {index:05d}"
    needs = index % 10 == 0
    entry = {"name": name, "otherNames": [f"测试字体 {index:05d}"],
             "place": "licensed" if needs else "free", "row": index, "record": name,
             "needsLicence": needs,
             "licence": {"verdict": "restricted" if needs else "free", "spdx": []}}
    if needs:
        entry["foundry"] = FOUNDRIES[index % len(FOUNDRIES)]
        entry["alternatives"] = ["Noto Sans CJK SC", "Source Han Sans CN"]
    return entry, needs


def owned_licence(index, machine):
    state = STATES[(index // 10 + machine) % len(STATES)]
    return {"state": state, "licence": None if state == "unlicensed" else f"L-{index:05d}",
            "expires": "2027-06-30", "seats": {"owned": 5 + index % 7, "holders": []}}


def main():
    folder, count, fonts = pathlib.Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    compact = (sys.argv[4] if len(sys.argv) > 4 else "compact") == "compact"
    folder.mkdir(parents=True, exist_ok=True)
    make = compact_entry if compact else font_entry
    pool = [make(index) for index in range(fonts + fonts // 2)]
    encoded = {}
    for machine in range(count):
        chosen = sorted(random.Random(machine).sample(range(len(pool)), fonts))
        parts = []
        for index in chosen:
            entry, needs = pool[index]
            if needs:
                owned = owned_licence(index, machine)
                if compact:
                    owned = {"state": owned["state"], "licence": owned["licence"]}
                entry = dict(entry, ownedLicence=owned)
                parts.append(json.dumps(entry, ensure_ascii=False))
            else:
                if index not in encoded:
                    encoded[index] = json.dumps(entry, ensure_ascii=False)
                parts.append(encoded[index])
        top = {"schema": 2, "machine": f"machine-{machine:04d}",
               "user": f"user-{machine % 700:03d}", "generated": "2026-12-15T09:00:00Z"}
        if not compact:
            top.update({"licensed": [], "free": []})
        head = json.dumps(top, ensure_ascii=False)
        separator = ",\n    " if compact else ","
        text = head[:-1] + ', "fonts": [\n    ' + separator.join(parts) + "\n  ]}\n"
        (folder / f"machine-{machine:04d}.json").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
