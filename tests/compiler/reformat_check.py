"""velco --reformat keeps what every golden and example program compiles to.

Usage: reformat_check.py VELCO SOURCE_DIR. Each folder is copied; every
source in the copy is laid out with --reformat -i; each main program then
gives the same output and the same .dat, byte for byte, as before; and
laying out a laid-out file changes nothing."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

VELCO = None
SOURCE = None


def compile_in(folder, name):
    run = subprocess.run([VELCO, "-W", name], cwd=folder, capture_output=True)
    base = os.path.splitext(name)[0]
    dat = os.path.join(folder, base + ".dat")
    data = None
    if os.path.exists(dat):
        with open(dat, "rb") as f:
            data = f.read()
    return run.returncode, run.stdout, data


class Reformat(unittest.TestCase):
    def folders(self):
        return [os.path.join(SOURCE, "tests", "compiler", "golden"), os.path.join(SOURCE, "examples")]

    def test_every_program_compiles_to_the_same_bytes_and_the_layout_is_stable(self):
        for folder in self.folders():
            sources = sorted(n for n in os.listdir(folder) if n.lower().endswith(".bas"))
            with tempfile.TemporaryDirectory() as work:
                before_dir = os.path.join(work, "before")
                after_dir = os.path.join(work, "after")
                shutil.copytree(folder, before_dir)
                shutil.copytree(folder, after_dir)
                changed = 0
                for name in sources:
                    path = os.path.join(after_dir, name)
                    with open(path, "rb") as f:
                        original = f.read()
                    printed = subprocess.run([VELCO, "--reformat", name], cwd=after_dir, capture_output=True)
                    self.assertEqual(printed.returncode, 0, printed.stderr)
                    self.assertEqual(subprocess.run([VELCO, "--reformat", "-i", name], cwd=after_dir).returncode, 0)
                    with open(path, "rb") as f:
                        laid_out = f.read()
                    self.assertEqual(laid_out, printed.stdout, name)
                    changed += laid_out != original
                    again = subprocess.run([VELCO, "--reformat", name], cwd=after_dir, capture_output=True)
                    self.assertEqual(again.stdout, laid_out, name + ": the layout of a laid-out file changed")
                self.assertGreater(changed, 0, "no file of %s changed: the check would prove nothing" % folder)
                for name in sources:
                    if name.lower().startswith("inc_level"):
                        continue  # included by the others, compiled with them
                    with self.subTest(name):
                        self.assertEqual(compile_in(after_dir, name), compile_in(before_dir, name))

    def test_the_text_is_printed_byte_for_byte(self):
        # Code page 437 bytes go out as they are, whatever the console's character set.
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "P.BAS"), "wb") as f:
                f.write(b'print "\x81ber \xc4"\r\nfor i=1 to 2\r\n\r \nnext\r\n')
            run = subprocess.run([VELCO, "--reformat", "P.BAS"], cwd=work, capture_output=True,
                                 env=dict(os.environ, LC_ALL="C.UTF-8"))
            self.assertEqual(run.stdout, b'PRINT "\x81ber \xc4"\r\nFOR i = 1 TO 2\r\n\r \nNEXT\r\n')

    def test_in_place_needs_reformat_and_a_missing_file_is_an_error(self):
        with tempfile.TemporaryDirectory() as work:
            self.assertEqual(subprocess.run([VELCO, "-i", "X.BAS"], cwd=work, capture_output=True).returncode, 255)
            missing = subprocess.run([VELCO, "--reformat", "FEHLT.BAS"], cwd=work, capture_output=True)
            self.assertEqual(missing.returncode, 255)
            self.assertIn(b"Datei 'FEHLT.BAS' nicht gefunden.", missing.stdout)


if __name__ == "__main__":
    VELCO = os.path.abspath(sys.argv.pop(1))
    SOURCE = os.path.abspath(sys.argv.pop(1))
    unittest.main(verbosity=2)
