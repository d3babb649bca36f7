#!/usr/bin/env python3
"""The user guide for Windows: LISEZMOI.md as one HTML page, which Windows opens in its browser by
itself, its pictures beside it in doc/ as the guide names them. Run at build time with Debian's
Python and its python3-markdown.

    GuideHtml.py LISEZMOI.md LISEZMOI.html
"""
import sys

import markdown
from markdown.extensions.toc import TocExtension, slugify_unicode

source, cible = sys.argv[1], sys.argv[2]
with open(source, encoding="utf-8") as f:
    texte = f.read()
# The anchors as the guide's own links write them: accents kept, as its Markdown viewers do.
corps = markdown.markdown(texte, extensions=["tables", "fenced_code",
                                             TocExtension(slugify=slugify_unicode)])
titre = texte.splitlines()[0].lstrip("# ").strip()
page = f"""<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<title>{titre}</title>
<style>
body {{ font-family: "Segoe UI", sans-serif; max-width: 52em; margin: 2em auto; padding: 0 1em;
       line-height: 1.45; color: #222; }}
pre {{ background: #f3f3f3; padding: 0.6em; overflow-x: auto; }}
code {{ font-family: Consolas, monospace; }}
table {{ border-collapse: collapse; }}
th, td {{ border: 1px solid #bbb; padding: 0.25em 0.6em; text-align: left; }}
img {{ max-width: 100%; }}
</style>
</head>
<body>
{corps}
</body>
</html>
"""
# CRLF line ends, as Windows' own editors expect them.
with open(cible, "w", encoding="utf-8", newline="\r\n") as f:
    f.write(page)
