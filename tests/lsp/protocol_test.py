"""velco-lsp spoken to as an editor would, through its pipes.

Usage: protocol_test.py SERVER [unittest arguments]. Every test starts the
server in a fresh temporary folder holding the program files it needs and
checks that the server wrote no file there."""
import os
import re
from urllib.parse import quote, unquote
import shutil
import subprocess
import sys
import tempfile
import unittest

from lsp_client import Client, uri_of

SERVER = None

PARSE_ERROR = -32700
INVALID_REQUEST = -32600
METHOD_NOT_FOUND = -32601
INVALID_PARAMS = -32602
SERVER_NOT_INITIALIZED = -32002


def position(line, character):
    return {"line": line, "character": character}


def span(line, start, end):
    return {"start": position(line, start), "end": position(line, end)}


class ServerCase(unittest.TestCase):
    """A server in a temporary folder; files given as {name: text}."""

    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velco-lsp-test-")
        self.client = None

    def tearDown(self):
        if self.client is not None:
            self.client.kill()
        shutil.rmtree(self.folder, ignore_errors=True)

    def write(self, name, text, encoding="utf-8"):
        path = os.path.join(self.folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding=encoding, newline="") as f:
            f.write(text)
        return path

    def path(self, name):
        return os.path.join(self.folder, name)

    def start(self, options=None, root=True):
        self.before = self.listing()
        self.client = Client(SERVER, cwd=self.folder)
        response = self.client.initialize(self.folder if root else None, options)
        self.assertIn("result", response)
        return response["result"]

    def listing(self):
        found = {}
        for top, _, names in os.walk(self.folder):
            for name in names:
                full = os.path.join(top, name)
                with open(full, "rb") as f:
                    found[full] = f.read()
        return found

    def assertNothingWritten(self):
        self.assertEqual(self.listing(), self.before, "the server changed files of the folder")

    def open(self, name, text):
        path = self.path(name)
        self.client.open(path, text)
        return uri_of(path)

    def text_document(self, name, line=None, character=None, **extra):
        params = {"textDocument": {"uri": uri_of(self.path(name))}}
        if line is not None:
            params["position"] = position(line, character)
        params.update(extra)
        return params

    def result(self, method, params):
        response = self.client.request(method, params)
        self.assertNotIn("error", response, response)
        return response["result"]

    def error_code(self, response):
        self.assertIn("error", response, response)
        return response["error"]["code"]


class Lifecycle(ServerCase):
    def test_initialize_announces_what_the_server_offers(self):
        capabilities = self.start()["capabilities"]
        self.assertEqual(capabilities["positionEncoding"], "utf-16")
        self.assertTrue(capabilities["textDocumentSync"]["openClose"])
        for provider in ("definitionProvider", "referencesProvider", "hoverProvider", "documentSymbolProvider"):
            self.assertTrue(capabilities[provider], provider)
        self.assertIn("completionProvider", capabilities)
        self.assertEqual(self.client.finish(), 0)
        self.assertNothingWritten()

    def test_version_answers_without_reading_input_and_matches_server_info(self):
        # Standard input stays open: a server that read it would never end.
        with subprocess.Popen([SERVER, "--version"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              cwd=self.folder) as server:
            self.assertEqual(server.wait(timeout=10), 0)
            output = server.stdout.read()
        lines = output.decode("ascii").splitlines()
        self.assertEqual(len(lines), 2, lines)
        self.assertTrue(lines[0].startswith("velco-lsp "), lines)
        package, version = lines[1].split(" ")
        self.assertEqual(package, "veltrix-tools")
        self.assertEqual(self.start()["serverInfo"], {"name": "velco-lsp", "version": version})
        self.assertEqual(self.client.finish(), 0)
        self.assertNothingWritten()

    def test_request_before_initialize_is_refused_and_the_server_goes_on(self):
        self.client = Client(SERVER, cwd=self.folder)
        self.before = self.listing()
        response = self.client.request("textDocument/hover", self.text_document("A.BAS", 0, 0))
        self.assertEqual(self.error_code(response), SERVER_NOT_INITIALIZED)
        self.assertIn("result", self.client.initialize(self.folder))
        self.assertEqual(self.client.finish(), 0)

    def test_second_initialize_is_an_invalid_request(self):
        self.start()
        self.assertEqual(self.error_code(self.client.request("initialize", {"capabilities": {}})), INVALID_REQUEST)

    def test_request_after_shutdown_is_refused(self):
        self.start()
        self.assertIsNone(self.result("shutdown", None))
        response = self.client.request("textDocument/completion", self.text_document("A.BAS", 0, 0))
        self.assertEqual(self.error_code(response), INVALID_REQUEST)
        self.client.notify("exit")
        self.assertEqual(self.client.wait_exit(), 0)

    def test_exit_without_shutdown_ends_with_status_1(self):
        self.start()
        self.client.notify("exit")
        self.assertEqual(self.client.wait_exit(), 1)

    def test_end_of_input_ends_the_server(self):
        self.start()
        self.open("PROG.BAS", "PRINT 1\nEND\n")
        self.client.close_input()
        self.assertEqual(self.client.wait_exit(), 0)
        self.assertNothingWritten()


class Malformed(ServerCase):
    def test_bad_messages_get_protocol_errors_and_the_server_goes_on(self):
        self.start()
        c = self.client
        cases = [
            (b"{not json", PARSE_ERROR, None),
            (b"[1, 2, 3]", INVALID_REQUEST, None),
            (b'"text"', INVALID_REQUEST, None),
            (b'{"jsonrpc": "2.0", "id": 7, "method": 5}', INVALID_REQUEST, 7),
            (b'{"jsonrpc": "2.0", "id": 8, "method": "no/such/method"}', METHOD_NOT_FOUND, 8),
            (b'{"jsonrpc": "2.0", "id": 9, "method": "textDocument/hover", "params": 3}', INVALID_PARAMS, 9),
            (b'{"jsonrpc": "2.0", "id": 10, "method": "textDocument/hover", "params": {}}', INVALID_PARAMS, 10),
            (b'{"jsonrpc": "2.0", "id": 11, "method": "textDocument/hover", "params": '
             b'{"textDocument": {"uri": 5}, "position": {"line": 0, "character": 0}}}', INVALID_PARAMS, 11),
            (b'{"jsonrpc": "2.0", "id": {"an": "object"}, "method": "shutdown"}', INVALID_REQUEST, None),
            ("{\"jsonrpc\": \"2.0\", \"id\": 12, \"method\": \"textDocument/hover\", \"params\": "
             "{\"textDocument\": {\"uri\": \"file:///nirgends/\u00e4.bas\"}, "
             "\"position\": {\"line\": 0, \"character\": 0}}}".encode("utf-8"), INVALID_PARAMS, 12),
            (b'{"jsonrpc": "2.0", "id": 13, "method": "textDocument/definition", "params": '
             b'{"textDocument": {"uri": "file:///x.bas"}, "position": {"line": -1, "character": 0}}}',
             INVALID_PARAMS, 13),
        ]
        for body, code, request_id in cases:
            with self.subTest(body=body):
                c.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
                message = c.read_message()
                self.assertEqual(message["error"]["code"], code, message)
                self.assertEqual(message["id"], request_id)
        # Notifications with bad parameters and unknown notifications get no answer.
        c.notify("textDocument/didOpen", {"textDocument": 5})
        c.notify("textDocument/didChange", {"textDocument": {"uri": uri_of(self.path("NIE.BAS"))},
                                            "contentChanges": [{"text": "END"}]})
        c.notify("$/unknownNotification", {})
        c.notify("workspace/didChangeConfiguration", {"settings": {}})
        self.assertEqual(c.finish(), 0)
        self.assertNothingWritten()

    def test_broken_headers_are_parse_errors_and_the_next_message_is_read(self):
        self.start()
        c = self.client
        c.send_raw(b"Content-Type: text/plain\r\n\r\n")  # no length
        self.assertEqual(c.read_message()["error"]["code"], PARSE_ERROR)
        c.send_raw(b"Content-Length: zwoelf\r\n\r\n")
        self.assertEqual(c.read_message()["error"]["code"], PARSE_ERROR)
        body = b'{"jsonrpc":"2.0","id":99,"method":"shutdown"}'
        c.send_raw(b"content-length: %d\r\nContent-Type: application/vscode-jsonrpc; charset=utf-8\r\n\r\n"
                   % len(body) + body)
        message = c.read_message()
        self.assertEqual(message["id"], 99)
        self.assertIsNone(message["result"])

    def test_after_any_bad_header_the_next_request_is_answered(self):
        self.start()
        c = self.client
        stray = b'{"jsonrpc":"2.0","id":1,"method":"shutdown"}'
        bad_headers = [
            (b"Content-Length: -5\r\n\r\n" + stray, "ungueltige Content-Length"),
            (b"Content-Length: 12x\r\n\r\n" + stray, "ungueltige Content-Length"),
            (b"Content-Type: text/plain\r\n\r\n" + stray, "Content-Length fehlt"),
            # A length the server would wait for for ever.
            (b"Content-Length: 1099511627776\r\n\r\n" + stray, "Nachricht zu lang"),
        ]
        for request_id, (bad, problem) in enumerate(bad_headers, start=10):
            with self.subTest(problem=problem):
                c.send_raw(bad)
                body = b'{"jsonrpc":"2.0","id":%d,"method":"textDocument/hover","params":{}}' % request_id
                c.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
                refusal = c.read_message()
                self.assertEqual((refusal["error"]["code"], refusal["id"]), (PARSE_ERROR, None))
                self.assertEqual(refusal["error"]["message"], "Nachricht nicht lesbar: " + problem)
                answer = c.read_message()
                self.assertEqual((answer["error"]["code"], answer["id"]), (INVALID_PARAMS, request_id))
        # A byte order mark before a header: refused, and the message after it read.
        body = b'{"jsonrpc":"2.0","id":20,"method":"textDocument/hover","params":{}}'
        c.send_raw(b"\xef\xbb\xbfContent-Length: %d\r\n\r\n" % len(body) + body)
        self.assertEqual(c.read_message()["error"]["message"], "Nachricht nicht lesbar: Byte-Order-Mark vor dem Kopf")
        self.assertEqual(c.read_message()["id"], 20)
        self.assertEqual(c.finish(), 0)

    def test_messages_nested_too_deep_are_refused_and_the_server_goes_on(self):
        self.start()
        c = self.client
        depth = 100000
        bodies = [
            b"[" * depth + b"]" * depth,
            b'{"jsonrpc":"2.0","id":5,"method":"textDocument/hover","params":' + b'{"a":' * depth + b"1"
            + b"}" * depth + b"}",
            b'{"jsonrpc":"2.0","id":' + b"[" * depth + b"]" * depth + b',"method":"shutdown"}',
        ]
        for body in bodies:
            c.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
            message = c.read_message()
            self.assertEqual((message["error"]["code"], message["id"], message["error"]["message"]),
                             (PARSE_ERROR, None, "Nachricht zu tief verschachtelt"))
        # Nesting as deep as any real message is answered as usual.
        body = b'{"jsonrpc":"2.0","id":6,"method":"textDocument/hover","params":' + b'{"a":' * 100 + b"1" \
            + b"}" * 100 + b"}"
        c.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.assertEqual(c.read_message()["error"]["code"], INVALID_PARAMS)
        self.assertEqual(c.finish(), 0)

    def test_a_change_with_a_lone_surrogate_keeps_the_document_in_step(self):
        self.start()
        c = self.client
        main = self.open("PROG.BAS", "GOTO NIRGENDS\n#NIRGENDS\n")
        self.assertEqual(c.drain_diagnostics()[main], [])
        # A line inserted before the others whose comment holds half of a
        # character; json.dumps writes it as the escape \\ud800.
        c.notify("textDocument/didChange", {
            "textDocument": {"uri": main, "version": 2},
            "contentChanges": [{"range": span(0, 0, 0), "text": "' halb: \ud800\n"}]})
        c.drain_diagnostics()
        # Then an edit in the GOTO line, which is now the second line.
        c.notify("textDocument/didChange", {
            "textDocument": {"uri": main, "version": 3},
            "contentChanges": [{"range": span(1, 5, 5), "text": "X"}]})
        jumps = [(d["message"], d["range"]["start"]["line"]) for d in c.drain_diagnostics()[main]
                 if d["message"].startswith("Sprungziel")]
        self.assertEqual(jumps, [("Sprungziel 'XNIRGENDS' nicht gefunden", 1)])
        self.assertEqual(c.finish(), 0)

    def test_input_ending_inside_a_message_ends_the_server(self):
        self.start()
        self.client.send_raw(b"Content-Length: 500\r\n\r\n{\"jsonrpc\"")
        self.client.close_input()
        self.assertEqual(self.client.wait_exit(), 0)


INCLUDING = ("DEFINE ZAEHLER BYTE\n"
             'INCLUDE "ANZEIGE.BAS"\n'
             "ZAEHLER = 1\n"
             "GOSUB ANZEIGE\n"
             "END\n")
INCLUDED = ("' die Anzeige\n"
            "#ANZEIGE\n"
            "PRINT ZAEHLER\n"
            "IF ZAEHLER THEN\n"
            "RETURN\n")


class Diagnostics(ServerCase):
    def test_faults_of_the_main_file_and_its_include_file_at_their_places(self):
        self.write("ANZEIGE.BAS", INCLUDED)
        self.start()
        main = self.open("PROG.BAS", INCLUDING.replace("ZAEHLER = 1", "ZAEHLER = 1 )"))
        included = uri_of(self.path("ANZEIGE.BAS"))
        published = self.client.drain_diagnostics()
        self.assertEqual([(d["message"], d["range"], d["severity"]) for d in published[main]],
                         [("Anweisungsende statt ')' erwartet", span(2, 12, 13), 1)])
        self.assertEqual([(d["message"], d["range"]["start"]["line"]) for d in published[included]],
                         [("IF ohne END IF", 3)])
        self.assertEqual(published[included][0]["source"], "velco")
        self.assertNothingWritten()

    def test_a_named_pipe_is_never_waited_for(self):
        self.write("TEIL.BAS", "PRINT 1\n")
        self.start()
        # Made after the start, whose look at the folder would wait for it too.
        os.mkfifo(self.path("ROHR.BAS"))
        try:
            main = self.open("PROG.BAS", 'INCLUDE "ROHR.BAS"\nPRINT 2\n')
            self.assertEqual([d["message"] for d in self.client.drain_diagnostics()[main]],
                             ["Datei 'ROHR.BAS' nicht gefunden bei INCLUDE"])
            # An include file opened alone: the search for its program passes the pipe by.
            part = self.open("TEIL.BAS", "PRINT 3\n")
            self.assertEqual(self.client.drain_diagnostics()[part], [])
            self.assertEqual(self.client.finish(), 0)
        finally:
            os.remove(self.path("ROHR.BAS"))

    def test_columns_count_utf16_units_of_the_editors_text(self):
        self.start()
        # U+1F600 takes two UTF-16 units and is no character of the board;
        # "ä" takes one and is. Both lines' faults lie behind them.
        main = self.open("PROG.BAS", 'DEFINE X BYTE\n'
                                     'PRINT "\U0001F600": INCLUDE X\n'
                                     'PRINT "\u00e4": DEFINE 9Y BYTE\n')
        found = sorted((d["range"]["start"]["line"], d["range"]["start"]["character"], d["range"]["end"]["character"],
                        d["message"]) for d in self.client.drain_diagnostics()[main] if d["severity"] == 1)
        self.assertEqual(found, [
            (1, 7, 9, "Zeichen U+1F600 gibt es in Codepage 437 nicht"),
            (1, 20, 21, "Dateiname statt 'X' erwartet bei INCLUDE"),
            (2, 18, 20, "ungueltiger Variablenname '9Y' bei DEFINE"),
        ])

    def test_hints_come_as_related_information_of_their_error(self):
        self.start()
        main = self.open("PROG.BAS", 'DEFINE I BYTE\nDEFINE ZAHL WORD\nI = ZAHK\nPRNIT "Hallo"\nEND\n')
        found = {d["message"]: d for d in self.client.drain_diagnostics()[main]}
        jump = found["Sprungziel 'ZAHK' nicht gefunden"]
        self.assertEqual(jump["range"], span(2, 4, 8))
        self.assertEqual([(r["message"], r["location"]["uri"], r["location"]["range"]) for r in jump["relatedInformation"]],
                         [("Hinweis: 'ZAHK' ist weder Variable noch Label - meinten Sie ZAHL?", main, span(2, 4, 8))])
        call = found["ungueltiger Labelname '\"Hallo\"' bei Funktions- oder Subroutinenaufruf"]
        self.assertEqual([(r["message"], r["location"]["range"]) for r in call["relatedInformation"]],
                         [("Hinweis: Meinten Sie PRINT?", span(3, 0, 5))])

    def test_change_recompiles_and_clears_fixed_faults(self):
        self.start()
        main = self.open("PROG.BAS", "GOTO WEG\nEND\n")
        self.assertEqual([d["message"] for d in self.client.drain_diagnostics()[main]],
                         ["Sprungziel 'WEG' nicht gefunden"])
        # An edit of a range: "#WEG" inserted as a line of its own before END.
        self.client.notify("textDocument/didChange", {
            "textDocument": {"uri": main, "version": 2},
            "contentChanges": [{"range": span(1, 0, 0), "text": "#WEG\n"}]})
        self.assertEqual(self.client.drain_diagnostics()[main], [])
        # The whole text anew.
        self.client.notify("textDocument/didChange", {
            "textDocument": {"uri": main, "version": 3}, "contentChanges": [{"text": "GOTO WEG\nEND\n"}]})
        self.assertEqual(len(self.client.drain_diagnostics()[main]), 1)
        self.client.notify("textDocument/didSave", {"textDocument": {"uri": main}})
        self.assertEqual(len(self.client.drain_diagnostics()[main]), 1)
        self.client.notify("textDocument/didClose", {"textDocument": {"uri": main}})
        self.assertEqual(self.client.drain_diagnostics()[main], [])
        self.assertNothingWritten()

    def test_open_buffer_of_an_include_file_wins_over_the_disk(self):
        self.write("ANZEIGE.BAS", INCLUDED)
        self.start()
        main = self.open("PROG.BAS", INCLUDING)
        included = self.open("ANZEIGE.BAS", INCLUDED + "END IF\n")
        published = self.client.drain_diagnostics()
        self.assertEqual(published.get(included, []), [])
        self.assertEqual(published.get(main, []), [])

    def test_include_file_opened_alone_is_checked_through_its_includer_on_disk(self):
        self.write("PROG.BAS", INCLUDING)
        self.write("ANZEIGE.BAS", INCLUDED)
        self.start()
        included = self.open("ANZEIGE.BAS", INCLUDED)
        published = self.client.drain_diagnostics()
        # Compiled alone, ZAEHLER would be unknown; through PROG.BAS only the IF is open.
        self.assertEqual([d["message"] for d in published[included]], ["IF ohne END IF"])
        self.assertNothingWritten()

    def test_warnings_are_on_unless_switched_off(self):
        # An INCLUDE file on disk whose constant does not fit its BYTE:
        # the warning of -W.
        for options, expected in ((None, 1), ({"warnings": False}, 0)):
            with self.subTest(options=options):
                self.write("LIB.BAS", "' Kopf\nDEFINE A BYTE\nA = 300\n")
                self.start(options)
                self.open("PROG.BAS", 'INCLUDE "LIB.BAS"\nA = 1\nEND\n')
                found = self.client.drain_diagnostics().get(uri_of(self.path("LIB.BAS")), [])
                self.assertEqual(len(found), expected, found)
                if expected:
                    self.assertEqual(found[0]["severity"], 2)
                    self.assertEqual(found[0]["range"]["start"], position(2, 4))
                self.client.kill()

    def test_reduced_build_dialect_by_option(self):
        for options, expected in ((None, []), ({"compiler": "velco084"},
                                               ["'PROCEDURE' ist in dieser Version nicht verfuegbar"])):
            with self.subTest(options=options):
                self.start(options)
                main = self.open("PROG.BAS", "PROCEDURE P\nRETURN\nEND\n")
                self.assertEqual([d["message"] for d in self.client.drain_diagnostics()[main] if d["severity"] == 1],
                                 expected)
                self.client.kill()


NAMES = ("DEFINE URAMBASE $0080\n"        # 0
         "DEFINE UPROGBASE $8000\n"       # 1
         "DEFINE A BYTE\n"                # 2
         "DEFINE B WORD\n"                # 3
         "DEFINE F BIT[10]\n"             # 4
         "DEFINE GRENZE 100\n"            # 5
         "GOTO ZIEL\n"                    # 6
         "#ZIEL A = GRENZE : B = A\n"     # 7
         "F = 1\n"                        # 8
         "GOSUB ANZEIGE\n"                # 9
         "LOOKTAB WERTE, A, B\n"          # 10
         "END\n"                          # 11
         "TABLE WERTE\n"                  # 12
         "1, 2, 3\n"                      # 13
         "TABEND\n"                       # 14
         "PROCEDURE ZEIGE\n"              # 15
         "RETURN\n"                       # 16
         'INCLUDE "LIB.BAS"\n')           # 17
LIB = ("#ANZEIGE\n"
       "PRINT A\n"
       "RETURN\n")


class Navigation(ServerCase):
    def setUp(self):
        super().setUp()
        self.write("LIB.BAS", LIB)
        self.start()
        self.main = self.open("PROG.BAS", NAMES)
        self.lib = uri_of(self.path("LIB.BAS"))
        # The warnings of -W are on: the procedure is never called.
        self.assertEqual([(d["message"], d["range"]) for d in self.client.drain_diagnostics().get(self.main)],
                         [("'ZEIGE' ist definiert, wird aber nicht benutzt", span(15, 10, 15))])

    def test_definition_of_labels_variables_constants_tables_and_include_names(self):
        cases = [
            ("label in the main file", 6, 6, self.main, span(7, 1, 5)),
            ("label in the INCLUDE file", 9, 8, self.lib, span(0, 1, 8)),
            ("variable", 7, 6, self.main, span(2, 7, 8)),
            ("constant", 7, 12, self.main, span(5, 7, 13)),
            ("table", 10, 9, self.main, span(12, 6, 11)),
            ("INCLUDE file name", 17, 10, self.lib, span(0, 0, 1)),
        ]
        for name, line, character, uri, expected in cases:
            with self.subTest(name):
                location = self.result("textDocument/definition", self.text_document("PROG.BAS", line, character))
                self.assertEqual(location, {"uri": uri, "range": expected})

    def test_definition_from_the_include_file_into_the_main_file(self):
        self.client.open(self.path("LIB.BAS"), LIB)
        location = self.result("textDocument/definition", self.text_document("LIB.BAS", 1, 6))
        self.assertEqual(location, {"uri": self.main, "range": span(2, 7, 8)})

    def test_nothing_to_define_gives_null(self):
        self.assertIsNone(self.result("textDocument/definition", self.text_document("PROG.BAS", 11, 1)))
        self.assertIsNone(self.result("textDocument/definition", self.text_document("PROG.BAS", 400, 0)))

    def test_references_with_and_without_the_definition(self):
        every = self.result("textDocument/references",
                            self.text_document("PROG.BAS", 2, 7, context={"includeDeclaration": True}))
        self.assertEqual(sorted((l["uri"] == self.lib, l["range"]["start"]["line"]) for l in every),
                         [(False, 2), (False, 7), (False, 7), (False, 10), (True, 1)])
        uses = self.result("textDocument/references",
                           self.text_document("PROG.BAS", 2, 7, context={"includeDeclaration": False}))
        self.assertEqual(len(uses), 4)
        label = self.result("textDocument/references",
                            self.text_document("PROG.BAS", 9, 7, context={"includeDeclaration": True}))
        self.assertEqual(sorted((l["uri"], l["range"]["start"]["line"]) for l in label),
                         sorted([(self.lib, 0), (self.main, 9)]))

    def hover(self, line, character):
        result = self.result("textDocument/hover", self.text_document("PROG.BAS", line, character))
        return None if result is None else result["contents"]["value"]

    def test_hover_shows_where_a_name_lives(self):
        # Worked out from the language's rules: A is byte 0, B word 1 (bytes
        # 2 and 3), F is BIT[10], the tenth bit counted from 1 (byte 1, bit
        # 1); GOTO takes three bytes from the program's first address 4, so
        # ZIEL is at 7.
        cases = [
            ("BYTE variable", 7, 6, ["BYTE A", "URAMBASE+0 = $0080"]),
            ("WORD variable", 7, 19, ["WORD B", "URAMBASE+2 = $0082"]),
            ("BIT variable", 8, 0, ["BIT F", "Bit 1", "URAMBASE+1 = $0081"]),
            ("constant", 7, 10, ["GRENZE", "100 = $0064"]),
            ("label", 6, 7, ["Label ZIEL", "$0007", "UPROGBASE+7 = $8007"]),
            ("table", 12, 7, ["Tabelle WERTE"]),
            ("procedure", 15, 11, ["Prozedur ZEIGE"]),
            ("keyword", 10, 2, ["LOOKTAB tabelle, index, var"]),
            ("predefined constant", 1, 9, ["UPROGBASE"]),
        ]
        for name, line, character, parts in cases:
            with self.subTest(name):
                text = self.hover(line, character)
                self.assertIsNotNone(text)
                for part in parts:
                    self.assertIn(part, text)
        self.assertIsNone(self.hover(13, 1))  # a number of the table

    def test_hover_of_a_predefined_name(self):
        self.client.notify("textDocument/didChange", {"textDocument": {"uri": self.main},
                                                      "contentChanges": [{"text": "PRINT TIMER, R9600\nEND\n"}]})
        self.client.drain_diagnostics()
        self.assertIn("Systemvariable TIMER", self.hover(0, 7))
        self.assertIn("192 = $00C0", self.hover(0, 14))

    def test_document_symbols_outline_the_program(self):
        symbols = self.result("textDocument/documentSymbol", self.text_document("PROG.BAS"))
        self.assertEqual([(s["name"], s["kind"], s["selectionRange"]["start"]["line"]) for s in symbols],
                         [("ZIEL", 20, 7), ("WERTE", 18, 12), ("ZEIGE", 12, 15), ("INCLUDE LIB.BAS", 1, 17)])

    def test_completion_offers_keywords_predefined_names_and_the_programs_names(self):
        result = self.result("textDocument/completion", self.text_document("PROG.BAS", 11, 0))
        labels = {item["label"]: item["kind"] for item in result["items"]}
        expected = {"GOSUB": 14, "WHILE": 14, "TIMER": 6, "R9600": 21, "A": 6, "GRENZE": 21, "ZIEL": 18,
                    "WERTE": 22, "ZEIGE": 3, "ANZEIGE": 18}
        for label, kind in expected.items():
            with self.subTest(label):
                self.assertEqual(labels.get(label), kind)

    def test_requests_about_a_document_that_is_not_open_are_invalid(self):
        for method in ("textDocument/definition", "textDocument/hover", "textDocument/references"):
            with self.subTest(method):
                response = self.client.request(method, self.text_document("NIE.BAS", 0, 0))
                self.assertEqual(self.error_code(response), INVALID_PARAMS)
        response = self.client.request("textDocument/documentSymbol", self.text_document("NIE.BAS"))
        self.assertEqual(self.error_code(response), INVALID_PARAMS)
        self.assertEqual(self.client.finish(), 0)
        self.assertNothingWritten()


def raw_request(client, request_id, method, params_json):
    """A request whose parameters are spelt as given (null, [], ...)."""
    body = ('{"jsonrpc": "2.0", "id": %d, "method": "%s", "params": %s}' % (request_id, method, params_json)).encode()
    client.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
    return client.wait_response(request_id)


class Editors(ServerCase):
    """What real editors send, and the places they expect."""

    def test_shutdown_takes_its_void_parameters_in_every_spelling(self):
        for spelling in ("null", "{}", "[]"):
            with self.subTest(spelling=spelling):
                self.start()
                response = raw_request(self.client, 900, "shutdown", spelling)
                self.assertIn("result", response, response)
                self.assertIsNone(response["result"])
                self.client.notify("exit")
                self.assertEqual(self.client.wait_exit(), 0)
                self.client = None

    def test_unused_names_are_warned_about_as_velco_dash_w_does(self):
        self.start()
        main = self.open("PROG.BAS", "DEFINE UNBENUTZT BYTE\nBAUD 9600\n")
        found = sorted((d["message"], d["range"]["start"]["line"]) for d in self.client.drain_diagnostics()[main])
        self.assertEqual(found, [("'UNBENUTZT' ist definiert, wird aber nicht benutzt", 0),
                                 ("BAUD mit der Zahl 9600 statt eines Namens, gemeint ist wohl R9600", 1)])

    def test_definition_follows_what_the_compiler_resolved(self):
        self.start()
        self.open("PROG.BAS", "DEFINE B BYTE\nDEFINE X BYTE\nX = B\nON X GOTO C, B\n#B\n#C\nEND\n")
        self.client.drain_diagnostics()
        # The B of the jump list is the label; the B read in X = B the variable.
        cases = [((3, 13), span(4, 1, 2)), ((2, 4), span(0, 7, 8)), ((3, 10), span(5, 1, 2))]
        for (line, character), expected in cases:
            with self.subTest(line=line, character=character):
                location = self.result("textDocument/definition", self.text_document("PROG.BAS", line, character))
                self.assertEqual(location["range"], expected)

    def test_a_diagnostic_marks_its_token_whatever_its_message_quotes(self):
        self.start()
        main = self.open("PROG.BAS", 'INCLUDE "fehlt.bas"\nEND\n')
        found = [(d["message"], d["range"]) for d in self.client.drain_diagnostics()[main]]
        self.assertEqual(found, [("Datei 'FEHLT.BAS' nicht gefunden bei INCLUDE", span(0, 8, 19))])

    def test_an_untitled_document_is_checked_and_answered(self):
        self.start()
        uri = "untitled:Untitled-1"
        self.client.notify("textDocument/didOpen", {"textDocument": {
            "uri": uri, "languageId": "velco", "version": 1, "text": "DEFINE A BYTE\nA = 1\nGOTO WEG\n"}})
        self.assertEqual([d["message"] for d in self.client.drain_diagnostics()[uri]],
                         ["Sprungziel 'WEG' nicht gefunden"])
        location = self.result("textDocument/definition", {"textDocument": {"uri": uri},
                                                           "position": position(1, 0)})
        self.assertEqual(location, {"uri": uri, "range": span(0, 7, 8)})
        self.assertEqual(self.client.finish(), 0)
        self.assertNothingWritten()

    def test_answers_come_under_the_uri_the_client_sent(self):
        self.write("Mein Projekt (1)/LIB.BAS", "#L\nRETURN\n")
        self.start()
        folder = os.path.join(self.folder, "Mein Projekt (1)")
        spellings = [
            "file://" + quote(folder, safe="/()") + "/PROG.BAS",    # parentheses left as they are
            "file://localhost" + quote(folder) + "/PROG.BAS",      # with the host named
        ]
        for uri in spellings:
            with self.subTest(uri=uri):
                self.client.notify("textDocument/didOpen", {"textDocument": {
                    "uri": uri, "languageId": "velco", "version": 1, "text": 'GOTO WEG\nINCLUDE "LIB.BAS"\n'}})
                published = self.client.drain_diagnostics()
                self.assertEqual([d["message"] for d in published[uri]], ["Sprungziel 'WEG' nicht gefunden"])
                location = self.result("textDocument/definition", {"textDocument": {"uri": uri},
                                                                   "position": position(1, 10)})
                self.assertTrue(location["uri"].endswith("/LIB.BAS"), location)
                self.client.notify("textDocument/didClose", {"textDocument": {"uri": uri}})
                self.assertEqual(self.client.drain_diagnostics()[uri], [])

    def test_root_path_of_older_clients_finds_the_including_program(self):
        self.write("PROG.BAS", INCLUDING)
        self.write("ANZEIGE.BAS", INCLUDED)
        self.before = self.listing()
        self.client = Client(SERVER, cwd="/")
        self.assertIn("result", self.client.request("initialize", {"processId": None, "capabilities": {},
                                                                   "rootPath": self.folder}))
        included = self.open("ANZEIGE.BAS", INCLUDED)
        self.assertEqual([d["message"] for d in self.client.drain_diagnostics()[included]], ["IF ohne END IF"])

    def test_the_including_program_is_looked_for_above_and_found_again_when_files_change(self):
        self.write("LIB/HW/PORTS.BAS", "ZAEHLER = 1\n")
        self.write("ANDERS/PROG.BAS", 'DEFINE ZAEHLER BYTE\nINCLUDE "LIB/HW/PORTS.BAS"\n')  # beside, not above
        self.start()
        lib = self.open("LIB/HW/PORTS.BAS", "ZAEHLER = 1\n")
        # Compiled alone: no program above the file includes it.
        self.assertEqual([d["message"] for d in self.client.drain_diagnostics()[lib]],
                         ["nicht definierte Variable 'ZAEHLER' bei Zuweisung"])
        # A program above it appears on disk; the client says so.
        self.write("PROG.BAS", 'DEFINE ZAEHLER BYTE\nINCLUDE "LIB/HW/PORTS.BAS"\nEND\n')
        self.client.notify("workspace/didChangeWatchedFiles",
                           {"changes": [{"uri": uri_of(self.path("PROG.BAS")), "type": 1}]})
        self.assertEqual(self.client.drain_diagnostics()[lib], [])

    def test_the_project_file_names_the_program_an_include_file_is_checked_through(self):
        self.write(".velco", "# das Projekt\nMAIN = SRC/MAIN.BAS\n")
        self.write("SRC/MAIN.BAS", 'DEFINE ZAEHLER BYTE\nINCLUDE "../LIB/PORTS.BAS"\nEND\n')
        self.write("LIB/PORTS.BAS", "ZAEHLER = 1\n")
        self.start()
        lib = self.open("LIB/PORTS.BAS", "ZAEHLER = 1\n")
        self.assertEqual(self.client.drain_diagnostics()[lib], [])

    def test_an_edit_compiles_only_the_programs_that_read_the_file(self):
        self.start()
        first = self.open("A.BAS", "GOTO WEG\n")
        second = self.open("B.BAS", "GOTO WEG\n")
        self.client.drain_diagnostics()
        self.client.notify("textDocument/didChange", {"textDocument": {"uri": first, "version": 2},
                                                      "contentChanges": [{"text": "GOTO HIER\n#HIER\n"}]})
        published = self.client.drain_diagnostics()
        self.assertEqual(published, {first: []}, "B.BAS was compiled and published again")
        self.assertNotIn(second, published)

    def test_a_code_page_file_read_by_the_editor_as_latin1_or_cp437_compiles_as_velco_does(self):
        data = b'PRINT "\x81ber"\r\nEND\r\n'  # "über" in code page 437
        for reading in ("latin-1", "cp437"):
            with self.subTest(reading=reading):
                with open(self.path("PROG.BAS"), "wb") as f:
                    f.write(data)
                self.start()
                main = self.open("PROG.BAS", data.decode(reading))
                self.assertEqual(self.client.drain_diagnostics()[main], [])
                self.client.kill()

    def test_definition_of_an_include_name_beyond_ascii(self):
        self.write("LIB/Größe.bas", "#G\nRETURN\n")
        self.start()
        self.open("PROG.BAS", 'GOSUB G\nEND\nINCLUDE "LIB\\Größe.bas"\n')
        self.assertEqual(self.client.drain_diagnostics().get(uri_of(self.path("PROG.BAS"))), [])
        location = self.result("textDocument/definition", self.text_document("PROG.BAS", 2, 12))
        self.assertIsNotNone(location)
        self.assertEqual(location["uri"], uri_of(self.path("LIB/Größe.bas")))

    def test_help_answers_without_reading_input(self):
        with subprocess.Popen([SERVER, "--help"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              cwd=self.folder) as server:
            self.assertEqual(server.wait(timeout=10), 0)
            text = server.stdout.read().decode("utf-8")
        self.assertIn("velco-lsp", text)
        self.assertIn("--version", text)

    # Faults that once slipped through every test.
    def test_a_ranged_edit_after_an_umlaut_on_the_same_line(self):
        self.start()
        main = self.open("PROG.BAS", 'PRINT "\u00e4\u00e4": GOTO WEH\n#WEG\n')
        self.client.drain_diagnostics()
        self.client.notify("textDocument/didChange", {"textDocument": {"uri": main, "version": 2},
                                                      "contentChanges": [{"range": span(0, 19, 20), "text": "G"}]})
        self.assertEqual(self.client.drain_diagnostics()[main], [])

    def test_a_box_character_takes_one_unit(self):
        self.start()
        main = self.open("PROG.BAS", 'PRINT "\u2500\u2500": INCLUDE X\n')
        found = [(d["message"], d["range"]) for d in self.client.drain_diagnostics()[main]]
        self.assertEqual(found, [("Dateiname statt 'X' erwartet bei INCLUDE", span(0, 20, 21))])

    def test_label_of_an_include_file_at_the_end_of_the_main_file(self):
        self.write("L.BAS", "#UNTEN\nRETURN\n")
        self.start()
        self.open("PROG.BAS", 'GOSUB UNTEN\nEND\nINCLUDE "L.BAS"\n')
        self.client.drain_diagnostics()
        location = self.result("textDocument/definition", self.text_document("PROG.BAS", 0, 7))
        self.assertEqual(location, {"uri": uri_of(self.path("L.BAS")), "range": span(0, 1, 6)})

    def test_the_cursor_just_after_a_word_still_names_it(self):
        self.start()
        self.open("PROG.BAS", "#ZIEL\nGOTO ZIEL\n")
        self.client.drain_diagnostics()
        location = self.result("textDocument/definition", self.text_document("PROG.BAS", 1, 9))
        self.assertEqual(location["range"], span(0, 1, 5))

    def test_include_names_are_matched_whole(self):
        self.write("LIB.BAS", "PRINT 1\n")
        self.write("B.BAS", "PRINT 2\n")
        self.start()
        self.open("PROG.BAS", 'INCLUDE "LIB.BAS"\nINCLUDE "B.BAS"\n')
        self.client.drain_diagnostics()
        for line, name in ((0, "LIB.BAS"), (1, "B.BAS")):
            with self.subTest(name):
                location = self.result("textDocument/definition", self.text_document("PROG.BAS", line, 10))
                self.assertEqual(location["uri"], uri_of(self.path(name)))

    def test_did_open_before_initialize_is_dropped(self):
        self.client = Client(SERVER, cwd=self.folder)
        self.before = self.listing()
        self.open("PROG.BAS", "GOTO WEG\n")
        self.assertIn("result", self.client.initialize(self.folder))
        self.assertEqual(self.client.drain_diagnostics(), {})
        response = self.client.request("textDocument/hover", self.text_document("PROG.BAS", 0, 0))
        self.assertEqual(self.error_code(response), INVALID_PARAMS)


GNU_LINE = re.compile(r"^(?P<file>.+?):(?P<line>\d+):(?:(?P<column>\d+):)? (?P<kind>Fehler|Warnung): (?P<message>.*)$")


def editor_text(data):
    """A file's text as an editor shows it: UTF-8 where it is, else code page 437."""
    if data.startswith(b"\xef\xbb\xbf"):
        data = data[3:]
    try:
        return data.decode("utf-8")
    except UnicodeDecodeError:
        return data.decode("cp437")


def characters_before(line, units):
    """The characters of a line before a UTF-16 offset."""
    count = 0
    for ch in line:
        if units <= 0:
            break
        units -= 2 if ord(ch) > 0xFFFF else 1
        count += 1
    return count


class Agreement(ServerCase):
    """The command line with -W and the server say the same on the same tokens."""

    def programs(self):
        source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        for folder in (os.path.join(source, "tests", "compiler", "golden"), os.path.join(source, "examples")):
            for name in sorted(os.listdir(folder)):
                if name.lower().endswith(".bas") and not name.lower().startswith("inc_level"):
                    yield folder, name

    def test_every_golden_and_example_program(self):
        velco = os.environ.get("VELCO")
        if not velco:
            self.skipTest("VELCO (the compiler) is not named")
        for folder, name in self.programs():
            with self.subTest(name):
                shutil.rmtree(self.folder)
                shutil.copytree(folder, self.folder)
                run = subprocess.run([velco, "-W", "--diagnostics=gnu", name], cwd=self.folder, capture_output=True)
                expected = set()
                for line in run.stderr.decode("utf-8", "replace").splitlines():
                    m = GNU_LINE.match(line)
                    if m and not m.group("file").startswith("velco"):
                        column = int(m.group("column")) if m.group("column") else None
                        expected.add((os.path.basename(m.group("file")).upper(), int(m.group("line")), column,
                                      m.group("kind") == "Warnung", m.group("message")))
                shutil.rmtree(self.folder)
                shutil.copytree(folder, self.folder)
                self.start()
                with open(self.path(name), "rb") as f:
                    self.open(name, editor_text(f.read()))
                found = set()
                for uri, diagnostics in self.client.drain_diagnostics().items():
                    path = unquote(uri[len("file://"):])
                    with open(path, "rb") as f:
                        lines = editor_text(f.read()).splitlines()
                    for d in diagnostics:
                        start = d["range"]["start"]
                        text = lines[start["line"]] if start["line"] < len(lines) else ""
                        column = characters_before(text, start["character"]) + 1
                        whole = start["character"] == 0 and d["range"]["end"]["character"] >= len(text.encode("utf-16-le")) // 2
                        found.add((os.path.basename(path).upper(), start["line"] + 1, column, d["severity"] == 2,
                                   d["message"], whole))
                # A line without a column is the whole line in the server.
                found_plain = {(f, l, None if w and not any(e[:2] == (f, l) and e[2] == c for e in expected) else c, k, m)
                               for f, l, c, k, m, w in found}
                self.assertEqual(found_plain, expected)
                self.client.kill()
                self.client = None


def markdown_anchors(text):
    """The anchors a Markdown renderer gives the document's headings."""
    anchors = set()
    for line in text.splitlines():
        if line.startswith("## ") or line.startswith("### "):
            heading = line.split(" ", 1)[1].lower()
            anchors.add("".join(ch if ch.isalnum() or ch in "-_" else "-" if ch == " " else ""
                                for ch in heading))
    return anchors


class CodesAndFixes(ServerCase):
    def test_diagnostics_carry_codes_that_link_their_entry_in_the_messages_document(self):
        source = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
        with open(os.path.join(source, "docs", "messages.md"), encoding="utf-8") as f:
            anchors = markdown_anchors(f.read())
        self.start()
        main = self.open("PROG.BAS", "DEFINE A BYTE\nGOTO WEG\nA = 300\nBAUD 9600\nINCLUDE X\nPRNIT A\n")
        found = self.client.drain_diagnostics()[main]
        self.assertEqual(len(found), 5, found)
        for d in found:
            with self.subTest(d["message"]):
                self.assertIn("code", d)
                href = d["codeDescription"]["href"]
                self.assertTrue(href.split("#")[0].endswith("/docs/messages.md"), href)
                self.assertIn(href.split("#")[1], anchors)
        codes = {d["message"]: d["code"] for d in found}
        self.assertEqual(codes["Sprungziel 'WEG' nicht gefunden"], "sprungziel--nicht-gefunden")
        self.assertEqual(codes["Dateiname statt 'X' erwartet bei INCLUDE"], "dateiname-statt--erwartet")

    def fixes(self, line, character):
        actions = self.result("textDocument/codeAction", {
            "textDocument": {"uri": uri_of(self.path("PROG.BAS"))},
            "range": span(line, character, character), "context": {"diagnostics": []}})
        return [(a["title"], a["kind"], list(a["edit"]["changes"].values())[0][0]) for a in actions]

    def test_quick_fixes_where_the_message_or_a_hint_names_the_fix(self):
        self.start()
        self.open("PROG.BAS", "DEFINE ZAHL BYTE\nBAUD 9600\nPRNIT ZAHL\nZAHL = ZAHK\nGOTO ENDE\n#ENDE\n")
        published = self.client.drain_diagnostics()[uri_of(self.path("PROG.BAS"))]
        hinted = [d for d in published if d.get("relatedInformation")]
        self.assertTrue(hinted, published)
        self.assertEqual(self.fixes(1, 6), [("Ersetzen durch R9600", "quickfix",
                                             {"range": span(1, 5, 9), "newText": "R9600"})])
        self.assertEqual(self.fixes(2, 1), [("Ersetzen durch PRINT", "quickfix",
                                             {"range": span(2, 0, 5), "newText": "PRINT"})])
        self.assertIn(("Ersetzen durch ZAHL", "quickfix", {"range": span(3, 7, 11), "newText": "ZAHL"}),
                      self.fixes(3, 8))
        self.assertEqual(self.fixes(4, 1), [])


FEATURES_MAIN = ("DEFINE ZAEHLER BYTE\n"           # 0
                 "DEFINE GRENZE 10\n"              # 1
                 'INCLUDE "LIB.BAS"\n'             # 2
                 "for zaehler=1 to GRENZE\n"       # 3
                 "zeige zaehler,GRENZE\n"          # 4
                 "next\n"                          # 5
                 "ZEIGE(ZAEHLER, 2)\n"             # 6
                 "END\n")                          # 7
FEATURES_LIB = ("DEFINE WERT BYTE\n"
                "DEFINE ANZAHL BYTE\n"
                "PROCEDURE ZEIGE(WERT, ANZAHL)\n"
                "  PRINT WERT * ANZAHL ' das Produkt\n"
                "RETURN\n")


class Features(ServerCase):
    def setUp(self):
        super().setUp()
        self.write("LIB.BAS", FEATURES_LIB)
        self.start()
        self.main = self.open("PROG.BAS", FEATURES_MAIN)
        self.lib = uri_of(self.path("LIB.BAS"))
        self.assertEqual([d["message"] for d in self.client.drain_diagnostics()[self.main] if d["severity"] == 1], [])

    def test_formatting_lays_out_the_document_line_by_line(self):
        edits = self.result("textDocument/formatting", self.text_document("PROG.BAS", options={
            "tabSize": 4, "insertSpaces": True}))
        self.assertEqual(sorted((e["range"]["start"]["line"], e["newText"]) for e in edits), [
            (3, "FOR zaehler = 1 TO GRENZE"), (4, "  zeige zaehler, GRENZE"), (5, "NEXT")])
        for e in edits:
            self.assertEqual(e["range"]["start"]["character"], 0)

    def test_range_formatting_keeps_the_lines_outside(self):
        edits = self.result("textDocument/rangeFormatting", self.text_document(
            "PROG.BAS", range=span(4, 0, 0) | {"end": position(5, 0)}, options={"tabSize": 2, "insertSpaces": True}))
        self.assertEqual([(e["range"]["start"]["line"], e["newText"]) for e in edits],
                         [(4, "  zeige zaehler, GRENZE")])

    def test_rename_changes_every_use_the_compiler_resolved_in_every_file(self):
        edit = self.result("textDocument/rename", self.text_document("PROG.BAS", 4, 2, newName="ANZEIGEN"))
        changes = {uri: sorted((e["range"]["start"]["line"], e["range"]["start"]["character"], e["newText"])
                               for e in edits) for uri, edits in edit["changes"].items()}
        self.assertEqual(changes, {self.main: [(4, 0, "ANZEIGEN"), (6, 0, "ANZEIGEN")],
                                   self.lib: [(2, 10, "ANZEIGEN")]})
        variable = self.result("textDocument/rename", self.text_document("PROG.BAS", 0, 8, newName="Z"))
        self.assertEqual(sorted((e["range"]["start"]["line"], e["range"]["start"]["character"])
                                for e in variable["changes"][self.main]), [(0, 7), (3, 4), (4, 6), (6, 6)])

    def test_rename_refuses_reserved_words_predefined_names_clashes_and_bad_names(self):
        cases = [("PRINT", "'PRINT' ist ein reserviertes Wort"),
                 ("TIMER", "'TIMER' ist ein vordefinierter Name"),
                 ("grenze", "'grenze' gibt es im Programm schon"),
                 ("1X", "'1X' ist kein gueltiger Name fuer einen Bezeichner")]
        for name, message in cases:
            with self.subTest(name):
                response = self.client.request("textDocument/rename",
                                               self.text_document("PROG.BAS", 0, 8, newName=name))
                self.assertEqual(response["error"]["message"], message)

    def test_prepare_rename_names_the_range_or_says_why_not(self):
        self.assertEqual(self.result("textDocument/prepareRename", self.text_document("PROG.BAS", 3, 6)),
                         {"range": span(3, 4, 11), "placeholder": "ZAEHLER"})
        response = self.client.request("textDocument/prepareRename", self.text_document("PROG.BAS", 3, 1))
        self.assertEqual(response["error"]["message"], "'FOR' ist ein reserviertes Wort und kann nicht umbenannt werden")
        self.assertIsNone(self.result("textDocument/prepareRename", self.text_document("PROG.BAS", 3, 12)))

    def test_signature_help_marks_the_active_parameter(self):
        cases = [((4, 6), 0), ((4, 15), 1), ((6, 7), 0), ((6, 16), 1)]
        for (line, character), active in cases:
            with self.subTest(line=line, character=character):
                help = self.result("textDocument/signatureHelp", self.text_document("PROG.BAS", line, character))
                self.assertEqual(help["signatures"][0]["label"], "ZEIGE(WERT, ANZAHL)")
                self.assertEqual(help["signatures"][0]["parameters"], [{"label": [6, 10]}, {"label": [12, 18]}])
                self.assertEqual(help["activeParameter"], active)
        self.assertIsNone(self.result("textDocument/signatureHelp", self.text_document("PROG.BAS", 3, 14)))

    def test_workspace_symbols_of_open_programs_and_those_on_disk(self):
        self.write("ANDERES.BAS", "DEFINE ZAHL_ANDERS BYTE\n#ANFANG\nGOTO ANFANG\n")
        found = self.result("workspace/symbol", {"query": "an"})
        named = sorted((s["name"], s["kind"], s["location"]["uri"].rsplit("/", 1)[1]) for s in found)
        self.assertEqual(named, [("ANFANG", 20, "ANDERES.BAS"), ("ANZAHL", 13, "LIB.BAS"),
                                 ("ZAHL_ANDERS", 13, "ANDERES.BAS")])


if __name__ == "__main__":
    SERVER = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
