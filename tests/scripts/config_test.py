#!/usr/bin/env python3
"""Starts the client with a settings file that it refuses, and sees why in the log's file as well as on the terminal."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

PROGRAM = None


class ConfigTest(unittest.TestCase):
    def test_a_refused_settings_file_is_named_in_the_logs_file(self):
        with tempfile.TemporaryDirectory() as folder:
            config = Path(folder) / "config.json"
            # One byte past the most that the client reads.
            config.write_text('{"edition": {}}' + " " * (1 << 20))
            data = Path(folder) / "data"
            run = subprocess.run([PROGRAM, "--headless", "--data", str(data), "--config", str(config)],
                                 capture_output=True, text=True, timeout=60)
            self.assertEqual(run.returncode, 1, run.stderr)
            why = "is larger than 1048576 bytes"
            self.assertIn(why, run.stderr)
            logs = list((data / "logs").glob("*.log"))
            self.assertEqual(len(logs), 1)
            self.assertIn(why, logs[0].read_text())


if __name__ == "__main__":
    PROGRAM = sys.argv.pop(1)
    unittest.main()
