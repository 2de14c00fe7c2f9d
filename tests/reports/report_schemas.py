#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Checks every machine report against the schema of its version
(docs/schemas/machine-report-N.schema.json): the golden JSON reports of
quorvale-scan, a report in the fleet's form (--compact) written now over the
fixture fonts with the fixture register, and the roll-up's fixture reports of
both versions. The schemas use a small part of JSON Schema (type, const,
enum, pattern, required, properties, items), checked here without a library.
Usage: report_schemas.py QUORVALE_SCAN SOURCE_DIR"""

import json
import os
import pathlib
import re
import subprocess
import sys

# The golden reports hold placeholders where a run writes its own values.
PLACEHOLDER_TIME = "2026-12-15T09:00:00Z"
TYPES = {"object": dict, "array": list, "string": str, "boolean": bool, "null": type(None)}


def is_type(value, name):
    if name == "integer":
        return isinstance(value, int) and not isinstance(value, bool)
    if name == "number":
        return isinstance(value, (int, float)) and not isinstance(value, bool)
    return isinstance(value, TYPES[name])


def problems(value, schema, where="report"):
    """What in `value` breaks `schema`, one line each."""
    found = []
    if "const" in schema and value != schema["const"]:
        found.append(f"{where} is {value!r}, expected {schema['const']!r}")
    if "enum" in schema and value not in schema["enum"]:
        found.append(f"{where} is {value!r}, expected one of {schema['enum']}")
    if "type" in schema:
        names = schema["type"] if isinstance(schema["type"], list) else [schema["type"]]
        if not any(is_type(value, name) for name in names):
            return found + [f"{where} is {type(value).__name__}, expected {'/'.join(names)}"]
    if "pattern" in schema and isinstance(value, str) and not re.search(schema["pattern"], value):
        found.append(f"{where} {value!r} does not match {schema['pattern']}")
    if isinstance(value, dict):
        for key in schema.get("required", []):
            if key not in value:
                found.append(f"{where} has no {key}")
        for key, inner in schema.get("properties", {}).items():
            if key in value:
                found += problems(value[key], inner, f"{where}.{key}")
    if isinstance(value, list) and "items" in schema:
        for index, item in enumerate(value):
            found += problems(item, schema["items"], f"{where}[{index}]")
    return found


def main():
    scan, source = sys.argv[1], pathlib.Path(sys.argv[2])
    schemas = {n: json.loads((source / f"docs/schemas/machine-report-{n}.schema.json").read_text())
               for n in (1, 2)}
    reports = {}
    for golden in sorted((source / "tests/cli/golden").glob("*.out")):
        text = golden.read_text(encoding="utf-8").replace("<generated>", PLACEHOLDER_TIME)
        try:
            report = json.loads(text)
        except ValueError:
            continue  # a text or CSV report
        if isinstance(report, dict) and "schema" in report:
            reports[f"golden {golden.name}"] = report
    fixtures = source / "tests/cli/fixtures"
    run = subprocess.run([scan, "--fonts", str(fixtures / "fonts"), "--format", "json", "--compact",
                          "--licences", str(fixtures / "licences/office.toml")],
                         capture_output=True, env=dict(os.environ, QUORVALE_TODAY="2026-12-15"),
                         check=False)
    if run.returncode not in (0, 1):
        print(f"FAILED: the compact scan ended with {run.returncode}: {run.stderr.decode()}")
        return 1
    reports["the compact report"] = json.loads(run.stdout)
    for fixture in sorted((source / "tests/rollup/fixtures").glob("*.json")):
        try:
            report = json.loads(fixture.read_text(encoding="utf-8"))
        except ValueError:
            continue  # the broken report the roll-up must skip
        if isinstance(report, dict) and report.get("schema") in schemas and "machine" in report:
            reports[f"roll-up fixture {fixture.name}"] = report
    failures = []
    for name, report in reports.items():
        schema = schemas.get(report.get("schema"))
        if schema is None:
            failures.append(f"{name}: schema {report.get('schema')!r} has no schema file")
            continue
        failures += [f"{name}: {problem}" for problem in problems(report, schema)]
    compact = reports["the compact report"]
    if not any(font.get("ownedLicence") for font in compact["fonts"]):
        failures.append("the compact report holds no register state")
    versions = {report["schema"] for report in reports.values()}
    if versions != {1, 2}:
        failures.append(f"reports of schemas {sorted(versions)} only, expected 1 and 2")
    for failure in failures:
        print("FAILED: " + failure)
    if not failures:
        print(f"{len(reports)} reports hold to the schema of their version")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
