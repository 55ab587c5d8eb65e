#!/usr/bin/env python3
# Opens a dashboard page in headless Chromium through chromedriver's WebDriver
# interface (the standard library only): sorts the ranking by click and by
# keyboard, filters it, follows a provider link and runs axe-core for WCAG
# 2.1 AA. Prints what failed and exits 1; exits 0 when all held.
# Usage: dashboard_in_browser.py PAGE.html AXE.min.js CHROMEDRIVER CHROMIUM WORK_FOLDER
import json
import pathlib
import socket
import subprocess
import sys
import time
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
ENTER = "\ue007"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Driver:
    def __init__(self, chromedriver, chromium, work):
        self.port = free_port()
        self.process = subprocess.Popen(
            [chromedriver, f"--port={self.port}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}"
        for _ in range(200):
            try:
                self.call("GET", "/status")
                break
            except OSError:
                time.sleep(0.05)
        profile = pathlib.Path(work) / "chromium-profile"
        profile.mkdir()
        arguments = ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic",
                     "--no-first-run", "--disable-background-networking",
                     "--disable-component-update", "--disable-sync",
                     "--window-size=1280,900", f"--user-data-dir={profile}"]
        session = self.call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "goog:chromeOptions": {"binary": chromium, "args": arguments}}}})
        self.session = f"/session/{session['sessionId']}"

    def call(self, method, path, body=None):
        data = json.dumps(body).encode() if body is not None else None
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=60) as response:
            return json.load(response)["value"]

    def run(self, script, *arguments):
        return self.call("POST", self.session + "/execute/sync",
                         {"script": script, "args": list(arguments)})

    def run_async(self, script):
        return self.call("POST", self.session + "/execute/async", {"script": script, "args": []})

    def find(self, css):
        found = self.call("POST", self.session + "/element", {"using": "css selector", "value": css})
        return found[ELEMENT]

    def click(self, css):
        self.call("POST", f"{self.session}/element/{self.find(css)}/click", {})

    def type(self, css, text):
        self.call("POST", f"{self.session}/element/{self.find(css)}/value", {"text": text})

    def quit(self):
        try:
            self.call("DELETE", self.session)
        finally:
            self.process.terminate()
            self.process.wait(timeout=30)


ROWS = """return Array.from(document.querySelectorAll('#ranking tbody tr'))
  .filter(r => !r.hidden).map(r => r.getAttribute('data-name'));"""
COLUMN = """const c = arguments[0];
return Array.from(document.querySelectorAll('#ranking tbody tr')).map(r => {
  const e = r.cells[c];
  return e.hasAttribute('data-v') ? e.getAttribute('data-v') : e.textContent; });"""
SORT = "return document.querySelectorAll('#ranking thead th')[arguments[0]].getAttribute('aria-sort');"


def main():
    page, axe, chromedriver, chromium, work = sys.argv[1:6]
    failures = []

    def expect(condition, message):
        if not condition:
            failures.append(message)

    driver = Driver(chromedriver, chromium, work)
    try:
        driver.call("POST", driver.session + "/url", {"url": pathlib.Path(page).as_uri()})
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

        driver.type("#ranking-filter", "hill")
        shown = driver.run(ROWS)
        expect(shown and all("hill" in n.lower() for n in shown) and len(shown) < len(names),
               f"filtered on 'hill': {shown}")
        status = driver.run("return document.getElementById('ranking-status').textContent;")
        expect(status == f"{len(shown)} of {len(names)} providers shown", f"status: {status}")

        target = driver.run("return document.querySelector("
                            "'#ranking tbody tr:not([hidden]) a').getAttribute('href');")
        driver.click("#ranking tbody tr:not([hidden]) a")
        where = driver.run("return [location.hash, Math.round(document.querySelector("
                           "location.hash).getBoundingClientRect().top)];")
        expect(where[0] == target and abs(where[1]) < 5, f"link to {target} went to {where}")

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
