#!/usr/bin/env python3
# The time headless Chromium takes from the start of navigating to a page
# until its load event has run, as the page's own navigation timing tells it.
# `make bench` runs it on the dashboard of a whole country. Prints one time in
# milliseconds per round, each a fresh load of the page in the same browser.
# Usage: load_time.py PAGE.html CHROMEDRIVER CHROMIUM WORK_FOLDER ROUNDS
import pathlib
import sys

from webdriver import Driver

LOAD = """const n = performance.getEntriesByType('navigation')[0];
return n.loadEventEnd - n.startTime;"""


def main():
    page, chromedriver, chromium, work, rounds = sys.argv[1:6]
    driver = Driver(chromedriver, chromium, work)
    try:
        for _ in range(int(rounds)):
            driver.open("about:blank")
            driver.open(pathlib.Path(page).as_uri())
            print(f"{driver.run(LOAD):.1f}", flush=True)
    finally:
        driver.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main())
