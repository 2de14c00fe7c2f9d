#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Loads the roll-up's HTML page in headless Chromium, offline, and checks
what a reader sees: the title, the summary, the actions before everything
else, a table per machine, escaped names, and the chart's bars as the browser drew them (their widths in
proportion to each foundry's shortfall). The page itself holds no script: the
test adds one to its own copy, which writes each bar's drawn width into the
DOM that Chromium dumps. Exits 77 (skipped) where Chromium is absent.

Usage: html_in_browser.py QUORVALE_SCAN FIXTURES"""

import html.parser
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77

MEASURE = """<script>
for (const bar of document.querySelectorAll('rect.bar')) {
  bar.setAttribute('data-drawn-width', bar.getBoundingClientRect().width.toFixed(1));
}
</script>"""


class Page(html.parser.HTMLParser):
    """The text of the page, its bars and the machines' tables."""

    def __init__(self):
        super().__init__()
        self.text = []
        self.bars = []
        self.machines = []
        self.tags = set()
        self.in_script = False

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        self.tags.add(tag)
        if tag == "rect" and "bar" in attributes.get("class", ""):
            self.bars.append(attributes)
        if tag == "div" and attributes.get("class") == "machine":
            self.machines.append(attributes["data-machine"])
        for name in ("src", "href"):
            if name in attributes:
                self.text.append(f"<{name}={attributes[name]}>")
        self.in_script = tag == "script"

    def handle_endtag(self, tag):
        self.in_script = False

    def handle_data(self, data):
        if not self.in_script:
            self.text.append(data)


def fail(message):
    print("FAILED: " + message)
    sys.exit(1)


def rolled_up_page(scan, fixtures, language):
    reports = ["design-01.json", "design-01-old.json", "design-02.json", "design-03.json",
               "print-room.json"]
    environment = dict(os.environ, LANGUAGE=language, LC_ALL="C.UTF-8",
                       QUORVALE_TODAY="2026-12-15")
    run = subprocess.run([scan, "rollup", "--format", "html", "--since",
                          "earlier-rollup.json", "--licences", "licences.toml"] + reports,
                         cwd=fixtures, capture_output=True, env=environment, check=False)
    if run.returncode != 1:
        fail(f"quorvale-scan rollup ended with {run.returncode}: {run.stderr.decode()}")
    return run.stdout.decode("utf-8")


def dumped_dom(chromium, page, folder):
    copy = pathlib.Path(folder) / "report.html"
    copy.write_text(page.replace("</body>", MEASURE + "</body>"), encoding="utf-8")
    run = subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu",
                          "--no-first-run", "--user-data-dir=" + str(pathlib.Path(folder) / "profile"),
                          "--dump-dom", copy.as_uri()],
                         capture_output=True, timeout=120, check=False)
    if run.returncode != 0 or not run.stdout:
        fail("chromium could not load the page: " + run.stderr.decode(errors="replace")[-500:])
    return run.stdout.decode("utf-8")


def check_page(chromium, scan, fixtures, language, expected_words, first, after):
    page = rolled_up_page(scan, fixtures, language)
    if re.search(r"<script|https?:|<link|@import|url\(", page):
        fail(f"the {language} page is not self-contained")
    with tempfile.TemporaryDirectory() as folder:
        dom = Page()
        dom.feed(dumped_dom(chromium, page, folder))
    text = "".join(dom.text)
    for words in expected_words:
        if words not in text:
            fail(f"the {language} page does not show {words!r}")
    if text.find(first) < 0 or text.find(first) > text.find(after):
        fail(f"the {language} page does not lead with {first!r} before {after!r}")
    if "<Book>" in page or "Futura <Book>" not in text:
        fail("a name holding markup was not shown as text")
    if dom.machines != ["design-01", "design-02", "design-03", "print-room"]:
        fail(f"the machines' tables are {dom.machines}")
    shortfalls = {bar["data-foundry"]: int(bar["data-shortfall"]) for bar in dom.bars}
    if shortfalls != {"Monotype": 2, "中易": 2, "方正字库": 1, "Linotype": 1}:
        fail(f"the bars stand for {shortfalls}")
    widths = {bar["data-foundry"]: float(bar["data-drawn-width"]) for bar in dom.bars}
    if not widths["Monotype"] > 0 or abs(widths["Monotype"] - 2 * widths["Linotype"]) > 1:
        fail(f"the bars were drawn out of proportion to the shortfall: {widths}")
    if abs(widths["Monotype"] - widths["中易"]) > 0.5:
        fail(f"equal shortfalls were drawn unequal: {widths}")


def main():
    scan, fixtures = sys.argv[1], sys.argv[2]
    chromium = shutil.which("chromium") or shutil.which("chromium-browser")
    if chromium is None:
        print("skipped: Chromium is not installed (Debian package chromium; "
              "scripts/lib/setup.sh installs it for the tests)")
        sys.exit(SKIPPED)
    check_page(chromium, scan, fixtures, "en",
               ["Font licences across the office", "Shortfall by foundry", "Seats short",
                "方正兰亭黑", "no seat", "Fonts gone", "Buy 1 seat of licence FZ-2024-017",
                "Licence SONG-2027 starts on 2027-01-01", "PO-2024-017", "SimSun"],
               "What to do first", "Fonts the licence database names")
    check_page(chromium, scan, fixtures, "zh_CN",
               ["全办公室字体授权", "各厂商缺少的席位", "缺少的席位", "没有席位", "已不再出现的字体",
                "购买授权 FZ-2024-017 的 1 个席位", "授权 SONG-2027 于 2027-01-01 生效"],
               "首先要做的事", "授权数据库中的字体")
    print("the roll-up page reads right in Chromium, in English and in Chinese")


if __name__ == "__main__":
    main()
