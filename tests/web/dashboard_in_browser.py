#!/usr/bin/env python3
# Opens a dashboard page in headless Chromium through chromedriver's WebDriver
# interface (the standard library only): sorts the ranking by click and by
# keyboard, filters it, follows a provider link and runs axe-core for WCAG
# 2.1 AA, and prints the page on A4 to check that each provider's details
# start a page. Prints what failed and exits 1; exits 0 when all held.
# Usage: dashboard_in_browser.py PAGE.html AXE.min.js CHROMEDRIVER CHROMIUM WORK_FOLDER
import pathlib
import shutil
import subprocess
import sys

from webdriver import Driver

ENTER = "\ue007"

ROWS = """return Array.from(document.querySelectorAll('#ranking tbody tr'))
  .filter(r => !r.hidden).map(r => r.getAttribute('data-name'));"""
COLUMN = """const c = arguments[0];
return Array.from(document.querySelectorAll('#ranking tbody tr')).map(r => {
  const e = r.cells[c];
  return e.hasAttribute('data-v') ? e.getAttribute('data-v') : e.textContent; });"""
SORT = "return document.querySelectorAll('#ranking thead th')[arguments[0]].getAttribute('aria-sort');"


CLEAR_FILTER = """const input = document.getElementById('ranking-filter');
input.value = ''; input.dispatchEvent(new Event('input'));"""


def follow_link(driver, css, expect):
    target = driver.run("return document.querySelector(arguments[0]).getAttribute('href');", css)
    driver.click(css)
    where = driver.run("return [location.hash, Math.round(document.querySelector("
                       "location.hash).getBoundingClientRect().top)];")
    expect(where[0] == target and abs(where[1]) < 5, f"link to {target} went to {where}")


def print_failures(pdf, headings, heat_items, long_words, item_descriptions):
    """What is wrong with the printed page: each provider heading must be the
    first line of a page of its own, in the order of the page; every column
    of each heat map is on the paper, and so are the items' descriptions,
    folded away on the screen; long words are printed whole."""
    pdftotext = shutil.which("pdftotext")
    if not pdftotext:
        return ["pdftotext is missing: scripts/install-deps.sh installs it"]
    text = subprocess.run([pdftotext, "-layout", str(pdf), "-"], check=True,
                          capture_output=True, text=True).stdout
    # Blanks in a row show as one, on paper as on screen.
    headings = [" ".join(heading.split()) for heading in headings]
    first_lines = []
    for printed in text.split("\f"):
        lines = [" ".join(line.split()) for line in printed.splitlines() if line.strip()]
        if lines:
            first_lines.append(lines[0])
    failures = []
    # A heat map's head: "Provider" and its item numbers, the last one its
    # item count.
    heads = [line.split() for line in text.splitlines() if line.split()[:2] == ["Provider", "1"]]
    printed_items = [int(head[-1]) for head in heads]
    if printed_items != heat_items:
        failures.append(f"printed heat maps end at items {printed_items}, not {heat_items}")
    # In drawing order a cell's lines follow each other.
    drawn = subprocess.run([pdftotext, "-raw", str(pdf), "-"], check=True,
                           capture_output=True, text=True).stdout
    flowing = "".join(drawn.split())
    failures += [f"printed without all of {word}" for word in long_words if word not in flowing]
    failures += [f"printed without the item {item}" for item in item_descriptions
                 if "".join(item.split()) not in flowing]
    starting = [line for line in first_lines if line in headings]
    if not headings:
        return ["no provider heading on the page"]
    if starting != headings:
        failures.append(f"printed, {len(first_lines)} pages start with the provider headings "
                        f"{starting}, not with each of {headings} in turn")
    return failures


def main():
    page, axe, chromedriver, chromium, work = sys.argv[1:6]
    failures = []

    def expect(condition, message):
        if not condition:
            failures.append(message)

    driver = Driver(chromedriver, chromium, work)
    try:
        driver.open(pathlib.Path(page).as_uri())
        errors = driver.run("return document.querySelectorAll('#ranking thead th button').length;")
        expect(errors == 10, f"the script made {errors} sort buttons, not 10")

        names = driver.run(ROWS)
        driver.click("#ranking thead th:nth-child(1) button")
        ascending = driver.run(ROWS)
        expect(ascending == sorted(names, key=str.lower) or
               ascending == sorted(names, key=lambda n: n.casefold()),
               f"sorted by provider: {ascending}")
        expect(driver.run(SORT, 0) == "ascending", "provider header not aria-sort ascending")
        expect(driver.run(SORT, 3) is None, "total header kept its aria-sort")

        # The keyboard: Enter on the total's button sorts ascending, again
        # descending.
        for direction in ("ascending", "descending"):
            driver.type("#ranking thead th:nth-child(4) button", ENTER)
            totals = [float(v) for v in driver.run(COLUMN, 3)]
            wanted = sorted(totals, reverse=direction == "descending")
            expect(totals == wanted, f"totals {direction} by keyboard: {totals}")
            expect(driver.run(SORT, 3) == direction, f"total header not aria-sort {direction}")

        # Years compare as numbers, whatever their text: 99 before 2010
        # before 10000.
        driver.click("#ranking thead th:nth-child(3) button")
        years = driver.run("return Array.from(document.querySelectorAll("
                           "'#ranking tbody tr')).map(r => Number(r.cells[2].dataset.sort));")
        expect(years == sorted(years), f"sorted by year: {years}")

        driver.type("#ranking-filter", "hill")
        shown = driver.run(ROWS)
        expect(shown and all("hill" in n.lower() for n in shown) and len(shown) < len(names),
               f"filtered on 'hill': {shown}")
        status = driver.run("return document.getElementById('ranking-status').textContent;")
        expect(status == f"{len(shown)} of {len(names)} providers shown", f"status: {status}")

        # Sections are laid out only near the window; following a link, of
        # shown rows only or of all, still brings a provider's details to the
        # top.
        follow_link(driver, "#ranking tbody tr:not([hidden]) a", expect)
        driver.run(CLEAR_FILTER)
        for row in range(1, len(names) + 1):
            follow_link(driver, f"#ranking tbody tr:nth-child({row}) a", expect)

        headings = driver.run("return Array.from(document.querySelectorAll("
                              "'section.provider h3')).map(h => h.textContent);")
        pdf = pathlib.Path(work) / "printed.pdf"
        driver.print_pdf(pdf, 21.0, 29.7)
        heat_items = driver.run("return Array.from(document.querySelectorAll('table.heat'))"
                                ".map(t => t.tHead.rows[0].cells.length - 1);")
        cells = driver.run("return Array.from(document.querySelectorAll("
                           "'section.provider td')).map(c => c.textContent);")
        long_words = [word for text in cells for word in text.split() if len(word) > 60]
        expect(long_words, "no word of over 60 characters on the page to print")
        item_descriptions = driver.run("return Array.from(document.querySelectorAll("
                                       "'details li')).map(li => li.textContent);")
        expect(item_descriptions, "no list of items under the heat maps")
        failures += print_failures(pdf, headings, heat_items, long_words, item_descriptions)

        # Every section laid out, as when scrolled to, so that axe checks all
        # of them.
        driver.run("document.querySelectorAll('section').forEach("
                   "s => s.style.contentVisibility = 'visible');")
        driver.run(pathlib.Path(axe).read_text(encoding="utf-8"))
        result = driver.run_async(
            "const done = arguments[arguments.length - 1];"
            "axe.run(document, {runOnly: {type: 'tag', values: "
            "['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa']}})"
            ".then(r => done(r.violations.map(v => v.id + ': ' + v.help + ' (' +"
            " v.nodes.length + ', ' + v.nodes[0].target.join(' ') + ')')),"
            " e => done(['axe failed: ' + e]));")
        for violation in result:
            failures.append("axe: " + violation)
    finally:
        driver.quit()

    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
