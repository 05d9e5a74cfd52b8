#!/usr/bin/env python3
"""velco-lsp.exe under Wine, spoken to with the URIs of a Windows editor.

Usage: lsp_windows_uris.py (as the server program of protocol_test.py).
Starts the Windows server under Wine (VELTRIX_WINDOWS_BUILD, VELTRIX_WINE)
and passes the protocol's frames on both ways. The client's file:///tmp/...
URIs go to the server as VS Code on Windows writes them for Wine's drive Z:
(file:///z%3A/tmp/..., drive letter in lower case, the colon escaped); the
server's URIs of drive Z:, in whatever spelling, come back as the client's.
Paths in message texts are left alone."""
import os
import re
import subprocess
import sys
import threading

WINE = os.environ.get("VELTRIX_WINE", "/usr/lib/wine/wine64")
SERVER = os.path.join(os.environ["VELTRIX_WINDOWS_BUILD"], "lsp", "velco-lsp.exe")

TO_WINDOWS = re.compile(rb'"file:///(?!z%3A/)')
FROM_WINDOWS = re.compile(rb'"file:///(?:[zZ]:|[zZ]%3[aA])/')


def frames(stream):
    """Yields (headers, body) for each frame; headers as read."""
    while True:
        headers = b""
        while not headers.endswith(b"\r\n\r\n"):
            line = stream.readline()
            if not line:
                return
            headers += line
        match = re.search(rb"Content-Length: *(\d+)", headers, re.IGNORECASE)
        body = stream.read(int(match.group(1))) if match else b""
        yield headers, body


def relay(source, target, rewrite):
    for headers, body in frames(source):
        body = rewrite(body)
        headers = re.sub(rb"(?i)Content-Length: *\d+", b"Content-Length: %d" % len(body), headers)
        target.write(headers + body)
        target.flush()
    target.close()


def main():
    if len(sys.argv) > 1:  # --help, --version: no protocol to pass on
        os.execv(WINE, [WINE, SERVER] + sys.argv[1:])
    server = subprocess.Popen([WINE, SERVER], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
    to_server = threading.Thread(
        target=relay, args=(sys.stdin.buffer, server.stdin, lambda b: TO_WINDOWS.sub(b'"file:///z%3A/', b)),
        daemon=True)
    to_server.start()
    relay(server.stdout, sys.stdout.buffer, lambda b: FROM_WINDOWS.sub(b'"file:///', b))
    # The other thread may still wait for the client's input: no shutdown of
    # the interpreter, which would wait for it, only the server's status.
    os._exit(server.wait())


if __name__ == "__main__":
    main()
