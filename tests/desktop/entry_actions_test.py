#!/usr/bin/python3
"""The desktop entry offers keyboard play on the game's icon, and the documents say so.

    /usr/bin/python3 entry_actions_test.py DESKTOP_ENTRY METAINFO MANUAL_PAGE

Reads the entry with GLib's key file parser, which GNOME's menus read it
with: one action, 「キーボードで遊ぶ」, that starts the same program as the
entry's own Exec with --keyboard added. The metainfo's description and the manual page
name the action by that name. Needs python3-gi (so Debian's /usr/bin/python3).
"""

import sys
import unittest

import gi

gi.require_version("GLib", "2.0")
from gi.repository import GLib  # noqa: E402

ACTION = "キーボードで遊ぶ"


class EntryActions(unittest.TestCase):
    entry = metainfo = manual = None

    def test_keyboard_play_on_the_icon(self):
        keys = GLib.KeyFile()
        keys.load_from_file(self.entry, GLib.KeyFileFlags.NONE)
        self.assertEqual(keys.get_string_list("Desktop Entry", "Actions"), ["keyboard"])
        group = "Desktop Action keyboard"
        # The untranslated name, whatever the locale of the test.
        self.assertEqual(keys.get_string(group, "Name"), ACTION)
        main = keys.get_string("Desktop Entry", "Exec")
        self.assertEqual(keys.get_string(group, "Exec"), main + " --keyboard",
                         "the action starts another program than the entry")

    def test_the_documents_name_the_action(self):
        with open(self.metainfo, encoding="utf-8") as f:
            metainfo = f.read()
        description = metainfo[metainfo.index("<description>"):metainfo.index("</description>")]
        self.assertEqual(description.count(ACTION), 2,
                         "the description's English and Japanese texts name the action")
        with open(self.manual, encoding="utf-8") as f:
            manual = f.read()
        self.assertIn(ACTION, manual[manual.index(".B \\-\\-keyboard"):manual.index(".SH ENV")])


if __name__ == "__main__":
    EntryActions.entry, EntryActions.metainfo, EntryActions.manual = sys.argv[1:4]
    del sys.argv[1:4]
    unittest.main(verbosity=2)
