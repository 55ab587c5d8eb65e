# Headless Chromium through chromedriver's WebDriver interface, with the
# standard library only: the browser test of the dashboard and the load-time
# figure of `make bench` drive it. Chromium's profile goes into the work
# folder it is given.
import base64
import json
import pathlib
import socket
import subprocess
import time
import urllib.request

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"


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

    def open(self, url):
        """Goes to `url` and returns once its load event has run."""
        self.call("POST", self.session + "/url", {"url": url})

    def print_pdf(self, path, width_cm, height_cm):
        """Prints the page as Chromium prints it, on paper of the given size,
        with the page's own margins, into the PDF file `path`."""
        pdf = self.call("POST", self.session + "/print", {
            "page": {"width": width_cm, "height": height_cm},
            "margin": {"top": 0, "bottom": 0, "left": 0, "right": 0}})
        pathlib.Path(path).write_bytes(base64.b64decode(pdf))

    def quit(self):
        try:
            self.call("DELETE", self.session)
        finally:
            self.process.terminate()
            self.process.wait(timeout=30)
