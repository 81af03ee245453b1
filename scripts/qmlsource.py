"""What the QML of app/ defines and what each QML file uses, read from the sources.

Shared by scripts/check-layers (uses against the folder order) and
scripts/check-unused-qml (files nothing reaches). No build is needed: the names
QML knows come from the file names of app/*/qml/ and from the QML declarations
of the C++ headers (QML_ELEMENT, QML_NAMED_ELEMENT, QML_VALUE_TYPE; with
QML_SINGLETON a holder).
"""
import re
from dataclasses import dataclass
from pathlib import Path

# A name that is not a member of something else (`PageState` in
# `PageState.Loading`, not `Loading`): how QML names a type or a singleton
# (capitalised, but for value types such as `allTestRes`).
NAME = re.compile(r"(?<![\w.$])([A-Za-z_][A-Za-z0-9_]*)\b")
# The C++ declarations QML reads: the class or namespace, then its macros.
SCOPE = re.compile(r"^\s*(?:class|struct|namespace)\s+(?:Q_DECL_EXPORT\s+)?(\w+)\b(?!\s*;)", re.M)
ELEMENT = re.compile(r"\bQML_(ELEMENT|NAMED_ELEMENT\((\w+)\)|VALUE_TYPE\((\w+)\)|SINGLETON|ANONYMOUS)")


@dataclass(frozen=True)
class Definition:
    name: str
    folder: str  # the folder of app/ that defines it
    kind: str  # "type" (a QML file or a C++ type) or "holder" (a singleton)
    where: str  # the defining file, relative to app/


@dataclass(frozen=True)
class Use:
    line: int
    name: str
    quoted: bool  # named in a string (a screen by name, a file by path)


def folder_of(path, app):
    return path.relative_to(app).parts[0]


def qml_files(app):
    """Every QML and JavaScript file of the module, by component name."""
    files = {}
    for path in sorted(app.glob("*/qml/**/*")):
        if path.suffix in (".qml", ".js") and path.is_file():
            files[path.stem if path.suffix == ".qml" else path.name] = path
    return files


def cpp_definitions(app):
    """The C++ types and holders QML knows, by the name QML gives them."""
    out = {}
    for path in sorted(app.rglob("*.h")):
        # Comments may name the macros (kit/holders.h shows how a holder declares itself).
        text = re.sub(r"//[^\n]*", "", path.read_text(encoding="utf-8"))
        scopes = list(SCOPE.finditer(text))
        for i, scope in enumerate(scopes):
            end = scopes[i + 1].start() if i + 1 < len(scopes) else len(text)
            body = text[scope.end():end]
            marks = [m for m in ELEMENT.finditer(body)]
            if not marks or any(m.group(1) == "ANONYMOUS" for m in marks):
                continue
            name = scope.group(1)
            for m in marks:
                name = m.group(2) or m.group(3) or name
            singleton = any(m.group(1) == "SINGLETON" for m in marks)
            out[name] = Definition(name, folder_of(path, app), "holder" if singleton else "type",
                                   str(path.relative_to(app)))
    return out


def definitions(app):
    """Every name QML can use: QML files (singletons written in QML are holders
    too, as QML meets them the same way) and the C++ declarations."""
    out = cpp_definitions(app)
    for name, path in qml_files(app).items():
        if path.suffix != ".qml":
            continue
        singleton = re.search(r"^\s*pragma\s+Singleton\b", path.read_text(encoding="utf-8"), re.M)
        out[name] = Definition(name, folder_of(path, app), "holder" if singleton else "type",
                               str(path.relative_to(app)))
    return out


def split(text):
    """The code of a QML or JavaScript file with comments and strings blanked
    (line breaks kept, so lines still count), and its strings with their lines."""
    code, strings = [], []
    i, line, n = 0, 1, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blanked = text[i:j]
            code.append("\n" * blanked.count("\n"))
            line += blanked.count("\n")
            i = j
        elif c in "\"'`":
            j, value = i + 1, []
            while j < n and text[j] != c:
                if text[j] == "\\" and j + 1 < n:
                    value.append(text[j + 1])
                    j += 2
                    continue
                value.append(text[j])
                j += 1
            literal = "".join(value)
            strings.append((line, literal))
            code.append(" " + "\n" * literal.count("\n"))
            line += literal.count("\n")
            i = j + 1
        else:
            code.append(c)
            line += c == "\n"
            i += 1
    return "".join(code), strings


def uses(path):
    """The names a QML or JavaScript file uses: the names in its code,
    and component names in its strings (a screen by name, "qrc:/Qor/kit/qml/X.qml",
    an import of "X.js")."""
    code, strings = split(path.read_text(encoding="utf-8"))
    out = []
    for number, text in enumerate(code.split("\n"), 1):
        for m in NAME.finditer(text):
            out.append(Use(number, m.group(1), False))
    for number, literal in strings:
        out.extend(Use(number, name, True) for name in quoted_names(literal))
    return out


def quoted_names(literal):
    """The component or file names a string can stand for."""
    base = literal.rsplit("/", 1)[-1]
    if base.endswith(".qml"):
        return [base[:-4]]
    if base.endswith(".js"):
        return [base]
    return [literal] if re.fullmatch(r"[A-Z][A-Za-z0-9_]*", literal) else []


def cpp_quoted_names(app):
    """Component names the C++ of app/ names in strings (the route table, the
    screens that holders open, the main window's file), with where."""
    out = {}
    literal = re.compile(r'"((?:[^"\\\n]|\\.)*)"')
    for path in sorted(app.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if line.lstrip().startswith("//"):
                continue
            for m in literal.finditer(line):
                for name in quoted_names(m.group(1)):
                    out.setdefault(name, f"{path.relative_to(app)}:{number}")
    return out
