#!/usr/bin/env python3
"""Marks what a library's headers promise with the library's export macro.

The libraries are built with hidden visibility: only what carries the macro of its library (declared
in src/<library>/<Library>Export.h, which this writes for a library that has none) is exported. This marks, in every header below src/ (or the
headers named on the command line):
  - each class or struct declared at namespace scope with a body, template classes excepted;
  - each free function declared (not defined) at namespace scope, neither inline, static,
    constexpr nor a template;
  - each `extern` variable;
and includes the export header where a mark was added. A header already marked is left as it is,
so the script can run again over headers added or changed since. It touches only the lines it marks
(and adds one include line), so the rest of the file keeps its history.

    tools/mark-exports.py            # every header below src/
    tools/mark-exports.py --check    # lists what is unmarked, changes nothing (exit 1 if any)
"""
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SRC = os.path.join(ROOT, "src")

MACRO_RE = re.compile(r"^OSTRIVO_[A-Z]+_EXPORT$")
TOKEN_RE = re.compile(r"""
    (?P<ws>\s+)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<str>(?:u8|u|U|L)?"(?:\\.|[^"\\\n])*")
  | (?P<chr>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')
  | (?P<id>[A-Za-z_][A-Za-z_0-9]*)
  | (?P<num>\.?[0-9](?:[0-9A-Za-z_.']|[eEpP][+-])*)
  | (?P<punct>::|->|\[\[|\]\]|.)
""", re.S | re.X)

SKIP_LEADERS = {"using", "typedef", "template", "static", "constexpr", "consteval", "inline", "friend",
                "namespace", "static_assert", "enum", "union", "class", "struct", "return", "operator"}


class Token:
    def __init__(self, kind, text, pos):
        self.kind, self.text, self.pos = kind, text, pos


def tokens_of(text):
    """The tokens of the code, without comments and preprocessor lines."""
    out = []
    pos = 0
    line_start = True
    n = len(text)
    while pos < n:
        if line_start:
            m = re.match(r"[ \t]*#", text[pos:pos + 200])
            if m:
                # a directive runs to the end of the line, continued lines included
                end = pos
                while True:
                    nl = text.find("\n", end)
                    if nl == -1:
                        end = n
                        break
                    if text[nl - 1] == "\\":
                        end = nl + 1
                        continue
                    end = nl + 1
                    break
                pos = end
                continue
        m = TOKEN_RE.match(text, pos)
        kind = m.lastgroup if m.lastgroup != "delim" else "raw"
        tok = m.group(0)
        if kind == "ws":
            line_start = "\n" in tok
        elif kind == "comment":
            line_start = False
        else:
            line_start = False
            out.append(Token("str" if kind in ("raw", "str", "chr") else kind, tok, pos))
        pos = m.end()
    return out


def matching(toks, i, open_, close):
    depth = 0
    for j in range(i, len(toks)):
        if toks[j].text == open_:
            depth += 1
        elif toks[j].text == close:
            depth -= 1
            if depth == 0:
                return j
    return len(toks) - 1


def is_macro_call(toks, i):
    return (toks[i].kind == "id" and re.fullmatch(r"Q_[A-Z0-9_]+|[A-Z][A-Z0-9_]{2,}", toks[i].text)
            and i + 1 < len(toks) and toks[i + 1].text == "(" and not MACRO_RE.match(toks[i].text))


def skip_attributes(toks, i, end):
    while i < end and toks[i].text == "[[":
        i = matching(toks, i, "[[", "]]") + 1
    return i


def find_marks(toks):
    """Positions (character offsets) where the macro goes, with what each one marks."""
    marks = []
    # the open scopes: "ns" (a named namespace, extern "C", the file), "anon" (an unnamed namespace,
    # whose names are the header's own), "other" (a class, enum, function body or initializer)
    stack = ["ns"]
    stmt = 0  # the first token of the current declaration at namespace scope
    i, n = 0, len(toks)
    while i < n:
        t = toks[i]
        if stack[-1] != "ns":
            if t.text == "{":
                stack.append("other")
            elif t.text == "}":
                closed = stack.pop()
                if stack[-1] == "ns" and closed == "other":
                    # a class, enum or initializer ends with its ';' (the declaration then is one
                    # that marks nothing more); a function body ends here
                    if not (i + 1 < n and toks[i + 1].text == ";"):
                        stmt = i + 1
                elif stack[-1] != "other":
                    stmt = i + 1
            i += 1
            continue
        if t.text in ("(", "["):
            # a default argument's braces or a lambda stay part of the declaration
            close = matching(toks, i, t.text, ")" if t.text == "(" else "]")
            i = close + 1
            continue
        if i == stmt and is_macro_call(toks, i):
            i = matching(toks, i + 1, "(", ")") + 1
            if i < n and toks[i].text == ";":
                i += 1
            stmt = i
            continue
        if t.text == ";":
            decide_declaration(toks, stmt, i, marks)
            stmt = i + 1
        elif t.text == "}":
            if len(stack) > 1:
                stack.pop()
            stmt = i + 1
        elif t.text == "{":
            kind = scope_kind(toks, stmt, i)
            if kind in ("ns", "anon"):
                stack.append(kind)
                stmt = i + 1
            else:
                if kind == "class":
                    mark_class(toks, stmt, i, marks)
                stack.append("other")
        i += 1
    return marks


def top_level(toks, start, end):
    """Indices of tokens in [start, end) not inside () or [] (an opening one itself included)."""
    depth = 0
    for j in range(start, end):
        x = toks[j].text
        if x in ("(", "["):
            if depth == 0:
                yield j
            depth += 1
        elif x in (")", "]"):
            depth -= 1
        elif depth == 0:
            yield j


def scope_kind(toks, start, brace):
    words = [toks[j].text for j in range(start, brace)]
    if not words:
        return "other"
    if words[0] == "namespace" or words[:2] == ["inline", "namespace"]:
        return "anon" if len([w for w in words if w not in ("inline", "namespace")]) == 0 else "ns"
    if words[0] == "extern" and len(words) >= 2 and toks[start + 1].kind == "str":
        return "ns"
    j = skip_attributes(toks, start, brace)
    if j < brace and toks[j].text in ("class", "struct"):
        return "class"
    if j < brace and toks[j].text == "template":
        return "template"
    return "other"


def mark_class(toks, start, brace, marks):
    j = skip_attributes(toks, start, brace)
    if toks[j].text not in ("class", "struct"):
        return
    k = j + 1
    k = skip_attributes(toks, k, brace)
    if k < brace and MACRO_RE.match(toks[k].text):
        return
    if k >= brace or toks[k].kind != "id":
        return  # an unnamed struct
    marks.append((toks[k].pos, "class", toks[k].text))


def decide_declaration(toks, start, end, marks):
    if start >= end:
        return
    j = skip_attributes(toks, start, end)
    if j >= end:
        return
    first = toks[j].text
    if MACRO_RE.match(first):
        return
    if first == "extern":
        if j + 1 < end and (toks[j + 1].kind == "str" or toks[j + 1].text == "template"):
            return
        if j + 1 < end and MACRO_RE.match(toks[j + 1].text):
            return
        marks.append((toks[j + 1].pos, "extern", " ".join(t.text for t in toks[j + 1:end])))
        return
    if first in SKIP_LEADERS:
        return
    words = [toks[k].text for k in range(j, end)]
    if "inline" in words or "constexpr" in words or "static" in words:
        return
    # a function declaration: NAME ( ... ) [const/noexcept/-> ...] ; with no '=' before the parameters
    paren = None
    for k in top_level(toks, j, end):
        if toks[k].text == "operator":
            # the operator's own symbol (==, (), ...) comes before its parameters
            start = k + 2 if toks[k + 1].text == "(" else k + 1
            paren = next((m for m in range(start, end) if toks[m].text == "("), None)
            if paren is not None:
                close = matching(toks, paren, "(", ")")
                if "=" not in [toks[m].text for m in range(close + 1, end)]:
                    marks.append((toks[j].pos, "function", "operator"))
            return
        if toks[k].text == "=":
            return
        if toks[k].text == "(":
            paren = k
            break
    if paren is None or paren == j:
        return
    before = toks[paren - 1]
    if before.kind != "id":
        return
    if before.text in ("int", "void", "bool", "char", "double", "long", "unsigned", "decltype", "alignas"):
        return
    # a defaulted or deleted one has a '=' after its parameters; a declaration ends right after them
    close = matching(toks, paren, "(", ")")
    rest = [toks[k].text for k in range(close + 1, end)]
    if "=" in rest:
        return
    marks.append((toks[j].pos, "function", before.text))


def library_of(path):
    rel = os.path.relpath(path, SRC).split(os.sep)
    return rel[0] if len(rel) > 1 else None


def export_header(lib):
    """The library's export header, below src/ (db/DbExport.h)."""
    return "%s/%sExport.h" % (lib, lib[0].upper() + lib[1:])


def macro_of(lib):
    return "OSTRIVO_%s_EXPORT" % lib.upper()


def ensure_export_header(lib):
    """Writes the export header of a library that has none yet."""
    path = os.path.join(SRC, export_header(lib))
    if os.path.exists(path):
        return
    with open(path, "w", encoding="utf-8") as f:
        f.write('#pragma once\n'
                '// The %s library is built with hidden symbols: what its headers offer the rest of the program\n'
                '// (classes, free functions, globals) carries this mark; everything else stays inside the library.\n'
                '#define %s __attribute__((visibility("default")))\n' % (lib, macro_of(lib)))


def include_line(lib):
    return '#include "%s"\n' % export_header(lib)


def add_include(text, lib):
    line = include_line(lib)
    if line in text:
        return text
    lines = text.splitlines(keepends=True)
    for idx, l in enumerate(lines):
        if l.startswith("#include"):
            if l.startswith('#include "'):
                lines.insert(idx, line)
            else:
                lines.insert(idx, line + "\n")
            return "".join(lines)
    # no include: after #pragma once and the header's leading comment
    idx = 0
    while idx < len(lines) and (lines[idx].startswith("#pragma") or lines[idx].startswith("//")):
        idx += 1
    lines.insert(idx, line)
    return "".join(lines)


def process(path, check):
    lib = library_of(path)
    if lib is None or os.path.relpath(path, SRC) == export_header(lib):
        return []
    with open(path, encoding="utf-8") as f:
        text = f.read()
    marks = find_marks(tokens_of(text))
    if not marks:
        return []
    if not check:
        ensure_export_header(lib)
        macro = macro_of(lib)
        for pos, what, _ in sorted(marks, reverse=True):
            text = text[:pos] + macro + " " + text[pos:]
        text = add_include(text, lib)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    return [(path, what, name) for _, what, name in marks]


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    check = "--check" in sys.argv
    headers = args or sorted(os.path.join(d, f) for d, _, fs in os.walk(SRC) for f in fs if f.endswith(".h"))
    found = []
    for h in headers:
        found += process(os.path.abspath(h), check)
    for path, what, name in found:
        print("%s: %s %s" % (os.path.relpath(path, ROOT), what, name))
    return 1 if check and found else 0


if __name__ == "__main__":
    sys.exit(main())
