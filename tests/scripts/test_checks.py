"""The source checks of scripts/ on small trees of their own: each must find
what it is there to find, and only that, or its ctest on the real tree proves
nothing."""
import os
import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

SOURCE = Path(os.environ.get("QOR_SOURCE_DIR", Path(__file__).resolve().parents[2]))
SCRIPTS = SOURCE / "scripts"


def run(script, *args):
    out = subprocess.run([sys.executable, str(SCRIPTS / script), *map(str, args)], capture_output=True, text=True)
    return out.returncode, out.stdout + out.stderr


class Tree:
    """A throw-away app/ folder: tree.write("kit/qml/A.qml", text)."""

    def __init__(self):
        self._dir = tempfile.TemporaryDirectory()
        self.app = Path(self._dir.name) / "app"
        self.app.mkdir()

    def write(self, path, text):
        file = self.app / path
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(textwrap.dedent(text))

    def close(self):
        self._dir.cleanup()


HOLDER = """\
    #pragma once
    class SubjectsHolder : public QObject
    {
        Q_OBJECT
        QML_ELEMENT
        QML_SINGLETON
    };
    """


class CheckLayers(unittest.TestCase):
    def setUp(self):
        self.tree = Tree()
        t = self.tree
        t.write("core/enums.h", "#pragma once\n")
        t.write("kit/qml/Card.qml", "import QtQuick\nItem {}\n")
        t.write("courses/subjectsholder.h", HOLDER)
        t.write("courses/qml/SubjectRow.qml", "import QtQuick\nCard {}\n")
        # home builds on courses: its holders, not its QML.
        t.write("home/qml/Home.qml", "import QtQuick\nCard { property int n: SubjectsHolder.count }\n")
        t.write("root/qml/Main.qml", "import QtQuick\nItem { SubjectRow {} }\n")

    def tearDown(self):
        self.tree.close()

    def test_a_tree_that_goes_downwards_passes(self):
        code, out = run("check-layers", self.tree.app)
        self.assertEqual(code, 0, out)

    def test_uses_against_the_order_fail(self):
        t = self.tree
        t.write("home/qml/Wide.qml", "import QtQuick\nItem { SubjectRow {} }\n")  # a feature's widget
        t.write("doubts/qml/Ask.qml", "import QtQuick\nItem { width: SubjectsHolder.count }\n")  # no builds-on
        t.write("kit/qml/Frame.qml", "import QtQuick\nItem { Component.onCompleted: SubjectsHolder.load() }\n")
        t.write("kit/frame.cpp", '#include "courses/subjectsholder.h"\n')
        code, out = run("check-layers", t.app)
        self.assertEqual(code, 1, out)
        for line in ("home/qml/Wide.qml:2: uses type SubjectRow of courses",
                     "doubts/qml/Ask.qml:2: uses holder SubjectsHolder of courses",
                     "kit/qml/Frame.qml:2: uses holder SubjectsHolder of courses",
                     'kit/frame.cpp:1: #include "courses/subjectsholder.h"'):
            self.assertIn(line, out)
        self.assertNotIn("Home.qml", out)

    def test_comments_strings_and_members_are_no_uses(self):
        self.tree.write("doubts/qml/Ask.qml", """\
            import QtQuick
            // Like a SubjectRow, but
            /* SubjectsHolder */
            Item { objectName: "SubjectRow"; property int n: other.SubjectsHolder }
            """)
        code, out = run("check-layers", self.tree.app)
        self.assertEqual(code, 0, out)

    def test_a_cycle_fails_and_faults_are_counted_by_folder(self):
        t = self.tree
        # courses reaches back up into home, which builds on it.
        t.write("home/gridholder.h", HOLDER.replace("SubjectsHolder", "GridHolder"))
        t.write("home/gridholder.cpp", '#include "courses/subjectsholder.h"\n')
        t.write("courses/qml/Filter.qml", "import QtQuick\nItem { width: GridHolder.count }\n")
        t.write("courses/qml/Other.qml", "import QtQuick\nItem { width: GridHolder.count }\n")
        code, out = run("check-layers", t.app)
        self.assertEqual(code, 1, out)
        self.assertIn("cycle between folders: courses -> home -> courses", out)
        self.assertIn("courses/qml/Filter.qml:2: uses holder GridHolder of home", out)
        self.assertIn("by folder: courses 2\n", out)


class CheckUnusedQml(unittest.TestCase):
    def setUp(self):
        self.tree = Tree()
        t = self.tree
        t.write("root/qml/Main.qml", "import QtQuick\nItem { Shell {} }\n")
        t.write("kit/qml/Shell.qml", 'import QtQuick\nLoader { source: Routes.screenUrl("Login") }\n')
        t.write("session/qml/Login.qml", 'import QtQuick\nItem { Component.onCompleted: Navigator.pushNamed("Routed") }\n')
        t.write("kit/qml/Routed.qml", "import QtQuick\nItem {}\n")
        t.write("kit/qml/Opened.qml", "import QtQuick\nItem {}\n")
        t.write("kit/routes.cpp", 'auto screen = QStringLiteral("Opened");\n// "Orphan" in a comment opens nothing\n')

    def tearDown(self):
        self.tree.close()

    def test_files_reached_from_main_and_the_cpp_pass(self):
        code, out = run("check-unused-qml", self.tree.app)
        self.assertEqual(code, 0, out)

    def test_files_nothing_reaches_fail(self):
        t = self.tree
        t.write("session/qml/Orphan.qml", "import QtQuick\nItem { OrphanRow {} }\n")
        t.write("session/qml/OrphanRow.qml", "import QtQuick\nItem {}\n")
        t.write("session/qml/Lonely.qml", 'import QtQuick\nItem { objectName: "Lonely" }\n')
        code, out = run("check-unused-qml", t.app)
        self.assertEqual(code, 1, out)
        self.assertIn("session/qml/Orphan.qml: nothing opens or uses it\n", out)
        self.assertIn("session/qml/OrphanRow.qml: nothing opens or uses it (named only by Orphan", out)
        self.assertIn("session/qml/Lonely.qml: nothing opens or uses it\n", out)
        self.assertIn("by folder: session 3\n", out)
        self.assertNotIn("Routed", out)


@unittest.skipUnless(os.environ.get("QOR_BUILD_DIR"), "needs a build folder (QOR_BUILD_DIR)")
class CheckQml(unittest.TestCase):
    def lint(self, text):
        with tempfile.TemporaryDirectory() as folder:
            file = Path(folder) / "Sample.qml"
            file.write_text(textwrap.dedent(text))
            return run("check-qml", "--build", os.environ["QOR_BUILD_DIR"], file)

    def test_each_forbidden_kind_fails(self):
        code, out = self.lint("""\
            import QtQuick
            Item {
                id: page
                property int size: 4
                Repeater {
                    model: 3
                    Item { width: page.size; height: size }
                }
                NoSuchThing {}
                Rectangle { colour: "red" }
            }
            """)
        self.assertEqual(code, 1, out)
        self.assertIn("Sample.qml:7:42: Unqualified access [unqualified access]", out)  # `size`
        self.assertIn("[unknown type]", out)
        self.assertRegex(out, r'Sample.qml:10:\d+: .*"colour".* \[unknown property\]')
        self.assertIn("by folder: outside app/ 5\n", out)  # the outer id from the delegate too

    def test_a_file_qmllint_cannot_read_fails(self):
        code, out = self.lint("import QtQuick\nItem {\n    width: 3 +\n")
        self.assertEqual(code, 1, out)
        self.assertIn("Sample.qml:4:1: ", out)
        self.assertIn("[unreadable]", out)

    def test_clean_qml_passes(self):
        code, out = self.lint("""\
            pragma ComponentBehavior: Bound
            import QtQuick
            Item {
                id: page
                property int size: 4
                Repeater {
                    model: 3
                    Item { width: page.size; height: page.size }
                }
            }
            """)
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
