"""velco-lsp spoken to as an editor would, through its pipes.

Usage: protocol_test.py SERVER [unittest arguments]. Every test starts the
server in a fresh temporary folder holding the program files it needs and
checks that the server wrote no file there."""
import os
import shutil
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

    def test_messages_nested_a_hundred_thousand_levels_deep_are_answered(self):
        self.start()
        c = self.client
        depth = 100000
        bodies = [
            (b"[" * depth + b"]" * depth, INVALID_REQUEST, None),
            (b'{"jsonrpc":"2.0","id":5,"method":"textDocument/hover","params":' + b'{"a":' * depth + b"1"
             + b"}" * depth + b"}", INVALID_PARAMS, 5),
            (b'{"jsonrpc":"2.0","id":' + b"[" * depth + b"]" * depth + b',"method":"shutdown"}', INVALID_REQUEST,
             None),
        ]
        for body, code, request_id in bodies:
            c.send_raw(b"Content-Length: %d\r\n\r\n" % len(body) + body)
            message = c.read_message()
            self.assertEqual((message["error"]["code"], message["id"]), (code, request_id))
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

    def test_columns_count_utf16_units_of_the_editors_text(self):
        self.start()
        # U+1F600 takes two UTF-16 units and is no character of the board;
        # "ä" takes one and is. Both lines' faults lie behind them.
        main = self.open("PROG.BAS", 'DEFINE X BYTE\n'
                                     'PRINT "\U0001F600": INCLUDE X\n'
                                     'PRINT "\u00e4": DEFINE 9Y BYTE\n')
        found = sorted((d["range"]["start"]["line"], d["range"]["start"]["character"], d["range"]["end"]["character"],
                        d["message"]) for d in self.client.drain_diagnostics()[main])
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
                self.assertEqual([d["message"] for d in self.client.drain_diagnostics()[main]], expected)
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
        self.assertEqual(self.client.drain_diagnostics().get(self.main), [])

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


if __name__ == "__main__":
    SERVER = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
