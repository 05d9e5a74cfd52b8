"""A small language server protocol client for the tests: JSON-RPC messages
with Content-Length headers over the pipes of a velco-lsp process."""
import json
import os
import selectors
import subprocess
import time


class Client:
    def __init__(self, server, cwd=None):
        self.proc = subprocess.Popen([server], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, cwd=cwd)
        self.buffer = b""
        self.next_id = 1
        self.notifications = []
        self.selector = selectors.DefaultSelector()
        self.selector.register(self.proc.stdout, selectors.EVENT_READ)

    # Writing -------------------------------------------------------------
    def send_raw(self, data):
        self.proc.stdin.write(data)
        self.proc.stdin.flush()

    def send(self, message):
        body = json.dumps(message).encode("utf-8")
        self.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)

    def notify(self, method, params=None):
        message = {"jsonrpc": "2.0", "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)

    def request(self, method, params=None):
        """Sends a request and returns the whole response message."""
        request_id = self.next_id
        self.next_id += 1
        message = {"jsonrpc": "2.0", "id": request_id, "method": method}
        if params is not None:
            message["params"] = params
        self.send(message)
        return self.wait_response(request_id)

    def close_input(self):
        self.proc.stdin.close()

    # Reading -------------------------------------------------------------
    def read_message(self, timeout=10.0):
        deadline = time.monotonic() + timeout
        while True:
            header_end = self.buffer.find(b"\r\n\r\n")
            if header_end >= 0:
                headers = self.buffer[:header_end].decode("ascii")
                length = None
                for line in headers.split("\r\n"):
                    name, _, value = line.partition(":")
                    if name.strip().lower() == "content-length":
                        length = int(value.strip())
                if length is None:
                    raise AssertionError("server message without Content-Length: %r" % headers)
                start = header_end + 4
                if len(self.buffer) >= start + length:
                    body = self.buffer[start:start + length]
                    self.buffer = self.buffer[start + length:]
                    return json.loads(body.decode("utf-8"))
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise AssertionError("no message from the server within %s s" % timeout)
            if not self.selector.select(remaining):
                continue
            chunk = os.read(self.proc.stdout.fileno(), 65536)
            if not chunk:
                raise EOFError("the server closed its output")
            self.buffer += chunk

    def wait_response(self, request_id, timeout=10.0):
        while True:
            message = self.read_message(timeout)
            if "method" in message and "id" not in message:
                self.notifications.append(message)
                continue
            if message.get("id") == request_id:
                return message
            raise AssertionError("unexpected message %r while waiting for %r" % (message, request_id))

    def wait_diagnostics(self, uri, timeout=10.0):
        """The newest diagnostics published for the uri, waiting for one."""
        while True:
            for message in reversed(self.notifications):
                if message["method"] == "textDocument/publishDiagnostics" and message["params"]["uri"] == uri:
                    self.notifications.remove(message)
                    return message["params"]["diagnostics"]
            message = self.read_message(timeout)
            if "id" in message:
                raise AssertionError("unexpected response %r" % message)
            self.notifications.append(message)

    def drain_diagnostics(self):
        """Every publication that has come in so far, by uri (the last wins)."""
        self.request("shutdown-probe-does-not-exist")  # a round trip: all earlier output is read
        result = {}
        for message in self.notifications:
            if message["method"] == "textDocument/publishDiagnostics":
                result[message["params"]["uri"]] = message["params"]["diagnostics"]
        self.notifications = []
        return result

    def initialize(self, root=None, options=None):
        params = {"processId": None, "capabilities": {}, "rootUri": uri_of(root) if root else None}
        if options is not None:
            params["initializationOptions"] = options
        response = self.request("initialize", params)
        self.notify("initialized", {})
        return response

    def open(self, path, text, version=1):
        self.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri_of(path), "languageId": "velco", "version": version, "text": text}})

    def finish(self, timeout=10.0):
        """shutdown, exit; returns the exit status."""
        self.request("shutdown")
        self.notify("exit")
        return self.wait_exit(timeout)

    def wait_exit(self, timeout=10.0):
        try:
            return self.proc.wait(timeout)
        finally:
            self.proc.stdout.close()
            self.proc.stderr.close()
            if not self.proc.stdin.closed:
                try:
                    self.proc.stdin.close()
                except BrokenPipeError:
                    pass

    def kill(self):
        if self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()


def uri_of(path):
    from urllib.parse import quote
    return "file://" + quote(os.path.abspath(path))
